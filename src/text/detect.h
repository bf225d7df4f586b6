#pragma once
// Which 8-bit code page a Russian text file is written in. The bytes are
// read as each code page in turn and scored by how Russian the letters
// come out: the cost of each letter after the one before it (case folded,
// so a text in capitals scores as well as one in small letters), a cost
// for a small letter followed by a capital within a word, and one for each
// character that is not a Russian letter and rarely stands in Russian
// prose (box drawing, control codes, letters of other languages).
#include "text/cyrillic_codecs.h"

#include <QByteArrayView>

#include <array>

namespace cyrillic {

// The costs of reading the bytes as each code page (in the order of
// kCodepages), in eighths of a bit, and the Russian letters each reading
// gives; and how many bytes of 0x80 or more they held.
struct Scores {
    std::array<qint64, kCodepages.size()> cost{};
    std::array<qsizetype, kCodepages.size()> letters{};
    // Each reading's cost, and Windows-1251's, over the bytes the two read
    // differently (and the byte after each).
    std::array<qint64, kCodepages.size()> differing{};
    std::array<qint64, kCodepages.size()> differingWindows{};
    qsizetype highBytes = 0;
};

Scores score(QByteArrayView bytes);

// The first byte of 0x80 or more, eight bytes at a time; the size when
// there is none (all ASCII, which reads alike in every code page).
qsizetype firstHighByte(QByteArrayView bytes);

// The code page of a file's bytes, judged on a sample from its start, its
// middle and its end (and, when those hold only ASCII, from where its
// first byte of 0x80 or more is). Windows-1251 unless another reading is
// clearly better and reads as plausible Russian: bytes that hold nothing
// above ASCII, or no Russian in any code page, stay Windows-1251.
Codepage detectCodepage(QByteArrayView bytes);

// The choice among the scores alone, as detectCodepage makes it.
Codepage choose(const Scores& s);

} // namespace cyrillic
