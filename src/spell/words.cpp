#include "spell/words.h"

namespace spell {

namespace {

constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kApostrophe = 0x2019;
constexpr char16_t kCombiningAcute = 0x0301;
// Longest entity name or number worth looking at: &thetasym; &#x1F600;
constexpr qsizetype kMaxEntity = 32;
// Capitals-only words up to this many letters are abbreviations.
constexpr int kMaxAbbreviation = 5;

bool isCyrillic(char16_t c) {
    return (c >= 0x0400 && c <= 0x052F) || (c >= 0x1C80 && c <= 0x1C8F);
}

bool isLatin(QChar c) {
    const char16_t u = c.unicode();
    return c.isLetter() && (u < 0x0250 || (u >= 0x1E00 && u <= 0x1EFF));
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c.unicode() == kSoftHyphen;
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c.unicode() == kApostrophe;
}

// Blanks, line breaks, paragraph and line separators, object marks.
bool isSpace(QChar c) {
    return c.isSpace() || c.unicode() == 0xFFFC || c.unicode() == 0x2028 || c.unicode() == 0x2029;
}

bool startsWithCi(QStringView text, qsizetype at, QLatin1StringView what) {
    return text.size() - at >= what.size() &&
           text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The length of the entity &...; at `at`, or 0 when there is none.
qsizetype entityLength(QStringView text, qsizetype at) {
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#')
        ++i;
    const qsizetype nameStart = i;
    while (i < text.size() && i - at <= kMaxEntity && text[i].unicode() < 128 &&
           text[i].isLetterOrNumber())
        ++i;
    if (i == nameStart || i >= text.size() || text[i] != u';')
        return 0;
    return i + 1 - at;
}

// A stretch of text without blanks that is an address of some kind.
bool isAddress(QStringView chunk) {
    static const QLatin1StringView prefixes[] = {
        QLatin1StringView("www."),    QLatin1StringView("ftp."),     QLatin1StringView("mailto:"),
        QLatin1StringView("http://"), QLatin1StringView("https://"), QLatin1StringView("ftp://"),
        QLatin1StringView("file://"),
    };
    // Leading quotes and brackets belong to the sentence, not the address.
    qsizetype from = 0;
    while (from < chunk.size() && !chunk[from].isLetterOrNumber())
        ++from;
    for (const QLatin1StringView& p : prefixes)
        if (startsWithCi(chunk, from, p))
            return true;
    if (chunk.contains(QLatin1StringView("://")))
        return true;
    // An e-mail address: something on either side of the @.
    const qsizetype at = chunk.indexOf(u'@');
    return at > 0 && at + 1 < chunk.size() && chunk[at - 1].isLetterOrNumber() &&
           chunk[at + 1].isLetterOrNumber();
}

// Appends the words of a blank-free stretch that is not an address.
void wordsOfChunk(QStringView text, qsizetype from, qsizetype to, QList<Word>& out) {
    qsizetype i = from;
    while (i < to) {
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < to) {
            if (isWordChar(text[i])) {
                ++i;
            } else if (isApostrophe(text[i]) && i + 1 < to && text[i + 1].isLetter() &&
                       text[i - 1].isLetter()) {
                ++i;
            } else {
                break;
            }
        }
        bool digit = false, cyrillic = false, other = false, lower = false;
        int letters = 0;
        for (qsizetype k = start; k < i; ++k) {
            const QChar c = text[k];
            if (c.isNumber()) {
                digit = true;
            } else if (c.isLetter()) {
                ++letters;
                if (c.isLower())
                    lower = true;
                if (isCyrillic(c.unicode()))
                    cyrillic = true;
                else if (!isLatin(c))
                    other = true;
            }
        }
        if (digit || other || letters == 0)
            continue;
        if (!lower && letters <= kMaxAbbreviation)
            continue;
        // A word that mixes the alphabets (a Latin "о" in a Russian word)
        // goes to the Russian dictionary, which will not know it.
        out.append({start, i - start, cyrillic ? Script::Cyrillic : Script::Latin});
    }
}

} // namespace

QList<Word> findWords(QStringView text, bool html) {
    QList<Word> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (html && c == u'<') {
            // A "<" that nothing closes is text ("a < b").
            const qsizetype close = text.indexOf(u'>', i + 1);
            i = close < 0 ? i + 1 : close + 1;
            continue;
        }
        if (html && c == u'&') {
            if (const qsizetype len = entityLength(text, i)) {
                i += len;
                continue;
            }
        }
        if (isSpace(c)) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && !isSpace(text[j]) &&
               !(html && (text[j] == u'<' || (text[j] == u'&' && entityLength(text, j)))))
            ++j;
        if (!isAddress(text.mid(i, j - i)))
            wordsOfChunk(text, i, j, out);
        i = j;
    }
    return out;
}

QString dictionaryForm(QStringView word) {
    QString out;
    out.reserve(word.size());
    for (const QChar c : word) {
        if (c.unicode() == kSoftHyphen || c.unicode() == kCombiningAcute)
            continue;
        out += c.unicode() == kApostrophe ? QChar(u'\'') : c;
    }
    return out;
}

} // namespace spell
