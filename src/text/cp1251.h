#pragma once
// The Windows-1251 code page: plain-text files, the settings file, the
// cipher, the code-page tools and the symbol table all work in it.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace cp1251 {

// The character of one byte. 0x98, unassigned in the code page, reads as U+0098.
QChar toUnicode(unsigned char byte);

// The byte of one character, or -1 when the code page lacks it.
int fromUnicode(QChar ch);

inline bool contains(QChar ch) {
    return fromUnicode(ch) >= 0;
}

QString decode(QByteArrayView bytes);

// A character the code page lacks becomes '?'; *lossy (when given) tells
// whether that happened.
QByteArray encode(QStringView text, bool* lossy = nullptr);

// True when every character of the text has a byte of its own.
bool canEncode(QStringView text);

} // namespace cp1251
