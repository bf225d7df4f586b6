/*
 * Cuts the text at its blanks and writes the pieces back, each followed by a separator. A text
 * with n blanks has n + 1 pieces, so the result can be one character longer than the text, which
 * is why size + 1 is reserved. Only squeezeBlanks leaves out empty pieces.
 */
#include "transform/rearrange.h"

#include "transform/blanks.h"

namespace transform {

QString reversed(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Keep a pair in its order, or the result would not be valid text.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            // In a text of 5 units a pair at 0 and 1 lands at 3 and 4, high half still first.
            d[n - i - 2] = c;
            d[n - i - 1] = text[i + 1];
            ++i;
            continue;
        }
        d[n - i - 1] = c;
    }
    return out;
}

QString wordsInColumn(QStringView text) {
    QString out;
    out.reserve(text.size() + 1);
    forEachBlankPiece(text, [&](QStringView piece, qsizetype) {
        out += piece;
        out += u'\r';
    });
    return out;
}

QString wordsReversed(QStringView text) {
    const QList<QStringView> pieces = blankPieces(text);
    QString out;
    out.reserve(text.size() + 1);
    // Walks from the end: "ab cd" becomes "cd ab ".
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        out += pieces[i];
        out += u' ';
    }
    return out;
}

QString lettersReversed(QStringView text) {
    QString out;
    out.reserve(text.size() + 1);
    forEachBlankPiece(text, [&](QStringView piece, qsizetype) {
        out += reversed(piece);
        out += u' ';
    });
    return out;
}

QString squeezeBlanks(QStringView text) {
    QString out;
    out.reserve(text.size() + 1);
    forEachBlankPiece(text, [&](QStringView piece, qsizetype) {
        // Two adjacent blanks have an empty piece between them.
        if (piece.isEmpty())
            return;
        out += piece;
        out += u' ';
    });
    return out;
}

} // namespace transform
