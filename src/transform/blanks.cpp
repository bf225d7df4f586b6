/*
 * Both cutters collect what forEachBlankPiece hands them, and both joiners share one template, so
 * views and copies follow the same rules.
 */
#include "transform/blanks.h"

namespace transform {

QList<QStringView> blankPieces(QStringView text) {
    QList<QStringView> pieces;
    forEachBlankPiece(text, [&](QStringView piece, qsizetype) { pieces.append(piece); });
    return pieces;
}

QStringList splitAtBlanks(QStringView text) {
    QStringList pieces;
    forEachBlankPiece(text, [&](QStringView piece, qsizetype) { pieces.append(piece.toString()); });
    return pieces;
}

namespace {
template <typename List> QString join(const List& pieces) {
    // One blank fewer than pieces, with the empty list set apart so the sum cannot start at -1.
    // For "a", "", "b" it is 2 + 2 = 4.
    qsizetype size = pieces.isEmpty() ? 0 : pieces.size() - 1;
    for (const auto& p : pieces)
        size += p.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            out += u' ';
        out += pieces[i];
    }
    return out;
}
} // namespace

QString joinWithBlanks(const QList<QStringView>& pieces) {
    return join(pieces);
}
QString joinWithBlanks(const QStringList& pieces) {
    return join(pieces);
}

} // namespace transform
