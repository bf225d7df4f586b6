#pragma once
// Cutting text at blanks, the way the word commands see words: the blank
// (U+0020) is the only separator, so tabs, line breaks and punctuation stay
// inside the pieces. Two adjacent blanks give an empty piece between them,
// a blank at either end an empty piece there, and joining the pieces with
// one blank gives the text back. An empty text has no pieces at all.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace transform {

// Views into text; they live as long as the text does.
QList<QStringView> blankPieces(QStringView text);

// The same pieces as copies.
QStringList splitAtBlanks(QStringView text);

// Calls f(piece, index) for each piece, first to last, without building a
// list: the fast path for long texts. Returns the number of pieces.
template <typename F> qsizetype forEachBlankPiece(QStringView text, F&& f) {
    if (text.isEmpty())
        return 0;
    qsizetype index = 0, from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(u' ', from);
        if (at < 0) {
            f(text.mid(from), index++);
            return index;
        }
        f(text.mid(from, at - from), index++);
        from = at + 1;
    }
}

QString joinWithBlanks(const QList<QStringView>& pieces);
QString joinWithBlanks(const QStringList& pieces);

} // namespace transform
