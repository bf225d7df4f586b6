/*
 * Changes letter case through one primitive, mapAt, which appends a mapped character or surrogate
 * pair and moves the caller's index past it, so the loops have no increment of their own. The word
 * functions cut the text through perWord, map one part of each piece and copy the other;
 * randomCase picks a direction before each mapAt call.
 */
#include "transform/case.h"

#include "platform/random.h"
#include "transform/blanks.h"

namespace transform {
namespace {

enum class Case { Upper, Lower };

// Maps the character (or surrogate pair) at text[i] into out, advancing i.
// Simple one-to-one case mapping, so the length never changes; a pair whose
// mapping would not be a pair again stays as it is.
inline void mapAt(QStringView text, qsizetype& i, Case to, QString& out) {
    const QChar c = text[i];
    // A surrogate without its partner, even at the end of the text, goes to the single-character
    // mapping below and advances by one.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        const char32_t cp = QChar::surrogateToUcs4(c, text[i + 1]);
        const char32_t m = to == Case::Upper ? QChar::toUpper(cp) : QChar::toLower(cp);
        if (QChar::requiresSurrogates(m)) {
            out += QChar(QChar::highSurrogate(m));
            out += QChar(QChar::lowSurrogate(m));
        } else {
            out += c;
            out += text[i + 1];
        }
        i += 2;
        return;
    }
    out += to == Case::Upper ? c.toUpper() : c.toLower();
    ++i;
}

void mapRange(QStringView text, Case to, QString& out) {
    for (qsizetype i = 0; i < text.size();)
        mapAt(text, i, to, out);
}

QString mapAll(QStringView text, Case to) {
    QString out;
    out.reserve(text.size());
    mapRange(text, to, out);
    return out;
}

// One word's first character (a whole surrogate pair counts as one).
qsizetype firstLength(QStringView piece) {
    if (piece.size() >= 2 && piece[0].isHighSurrogate() && piece[1].isLowSurrogate())
        return 2;
    return piece.isEmpty() ? 0 : 1;
}

template <typename F> QString perWord(QStringView text, F&& word) {
    QString out;
    out.reserve(text.size());
    forEachBlankPiece(text, [&](QStringView piece, qsizetype index) {
        // The blank goes before each piece but the first, so empty pieces keep theirs: "a", "",
        // "b" come out with two blanks again.
        if (index > 0)
            out += u' ';
        word(piece, out);
    });
    return out;
}

} // namespace

QString upperCase(QStringView text) {
    return mapAll(text, Case::Upper);
}
QString lowerCase(QStringView text) {
    return mapAll(text, Case::Lower);
}

QString firstLettersUp(QStringView text) {
    return perWord(text, [](QStringView piece, QString& out) {
        // For the empty piece between adjacent blanks n is 0, and neither part adds anything.
        const qsizetype n = firstLength(piece);
        mapRange(piece.first(n), Case::Upper, out);
        out += piece.mid(n);
    });
}

QString restOfWordsDown(QStringView text) {
    return perWord(text, [](QStringView piece, QString& out) {
        const qsizetype n = firstLength(piece);
        out += piece.first(n);
        mapRange(piece.mid(n), Case::Lower, out);
    });
}

QString randomCase(QStringView text, Random& random) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // One draw serves a whole surrogate pair, and characters without case use one too, so the
        // text alone decides how many are taken.
        const int r = random.below(50) + 1;
        mapAt(text, i, r <= 25 ? Case::Lower : Case::Upper, out);
    }
    return out;
}

} // namespace transform
