#include "editing/replace.h"

#include <QStringMatcher>

namespace {

// Case folding one code point at a time keeps every character at its place,
// so a match in the folded copy is a match at the same index of the text.
// A code point whose folded form would need a different number of UTF-16
// units (none does in current Unicode) is kept as it is.
QString foldInPlace(QStringView s) {
    QString out(s.size(), Qt::Uninitialized);
    QChar* d = out.data();
    const QChar* p = s.data();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80) {
            d[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else if (c >= 0x400 && c < 0x460) {
            // The Russian letters, the bulk of our documents: capitals fold
            // to the small letters 32 (А..Я) or 80 (Ѐ..Џ, Ё among them)
            // places on.
            d[i] = QChar(c < 0x410 ? char16_t(c + 0x50) : c < 0x430 ? char16_t(c + 0x20) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, p[i + 1].unicode());
            const char32_t f = QChar::toCaseFolded(cp);
            if (QChar::requiresSurrogates(f)) {
                d[i] = QChar(QChar::highSurrogate(f));
                d[i + 1] = QChar(QChar::lowSurrogate(f));
            } else {
                d[i] = p[i];
                d[i + 1] = p[i + 1];
            }
            ++i;
        } else if (QChar::isSurrogate(c)) {
            d[i] = p[i];
        } else {
            const char32_t f = QChar::toCaseFolded(char32_t(c));
            d[i] = QChar::requiresSurrogates(f) ? p[i] : QChar(char16_t(f));
        }
    }
    return out;
}

} // namespace

QString replaceAllNoCase(QStringView text, QStringView from, QStringView to) {
    if (from.isEmpty() || from.size() > text.size())
        return text.toString();
    const QString hay = foldInPlace(text);
    const QString needle = foldInPlace(from);
    const QStringMatcher matcher(needle, Qt::CaseSensitive);

    QString out;
    qsizetype pos = 0;
    qsizetype hit = matcher.indexIn(hay, 0);
    if (hit < 0)
        return text.toString();
    // Room for a result of the same size; a growing one reallocates
    // geometrically, which keeps the pass linear.
    out.reserve(text.size());
    while (hit >= 0) {
        out.append(text.mid(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
        hit = matcher.indexIn(hay, pos);
    }
    out.append(text.mid(pos));
    out.squeeze();
    return out;
}
