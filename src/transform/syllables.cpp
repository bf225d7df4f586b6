#include "transform/syllables.h"

#include "transform/blanks.h"

#include <array>

namespace transform {

namespace {

constexpr QStringView kBreak = u"\r\n";

constexpr QStringView kVowels = u"АЕЁИОУЫЭЮЯаеёиоуыэюя";

// Classes of U+0400..U+045F, where all Russian letters lie.
struct ClassTable {
    std::array<LetterClass, 0x60> cls;
    ClassTable() {
        cls.fill(LetterClass::Other);
        for (char16_t u = u'А'; u <= u'я'; ++u)
            cls[u - 0x400] = LetterClass::Consonant;
        cls[u'Ё' - 0x400] = cls[u'ё' - 0x400] = LetterClass::Consonant;
        for (QChar v : kVowels)
            cls[v.unicode() - 0x400] = LetterClass::Vowel;
    }
};

const ClassTable kClasses;

// The class at 0-based index i of word; past the end is Other.
inline LetterClass at(QStringView word, qsizetype i) {
    return i < word.size() ? letterClass(word[i]) : LetterClass::Other;
}

void splitWord(QStringView word, QString& out) {
    if (glnum(word) < 2) {
        out += word;
        return;
    }
    const qsizetype start = out.size();
    for (qsizetype i = 0; i < word.size(); ++i) {
        out += word[i];
        const LetterClass c0 = at(word, i), c1 = at(word, i + 1), c2 = at(word, i + 2);
        const bool split = (c0 == LetterClass::Vowel && c1 == LetterClass::Vowel) ||
                           (c0 == LetterClass::Vowel && c2 == LetterClass::Vowel) ||
                           (i >= 1 && c0 == LetterClass::Consonant &&
                            c1 == LetterClass::Consonant && c2 == LetterClass::Vowel);
        if (split)
            out += u'=';
    }
    // No syllable starts with a soft or hard sign: "=ь" becomes "ь=", the
    // soft signs first, then the hard ones.
    QChar* d = out.data();
    const qsizetype end = out.size();
    for (const auto& signs : {u"ьЬ", u"ъЪ"}) {
        for (qsizetype i = start; i + 1 < end; ++i) {
            if (d[i] == u'=' && (d[i + 1] == signs[0] || d[i + 1] == signs[1])) {
                std::swap(d[i], d[i + 1]);
                ++i; // the "=" moved on; like a left-to-right replace, go past it
            }
        }
    }
}

// Calls f(line) for each CR LF separated line.
template <typename F> void forEachLine(QStringView text, F&& f) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(kBreak, from);
        if (at < 0) {
            f(text.mid(from), true);
            return;
        }
        f(text.mid(from, at - from), false);
        from = at + kBreak.size();
    }
}

} // namespace

LetterClass letterClass(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x400 && u < 0x460 ? kClasses.cls[u - 0x400] : LetterClass::Other;
}

QString glasnaya(QStringView s) {
    if (s.size() != 1)
        return QStringLiteral("near");
    switch (letterClass(s[0])) {
    case LetterClass::Vowel:
        return QStringLiteral("DA");
    case LetterClass::Consonant:
        return QStringLiteral("NET");
    case LetterClass::Other:
        break;
    }
    return QStringLiteral("near");
}

int glnum(QStringView word) {
    int n = 0;
    for (QChar c : word)
        n += letterClass(c) == LetterClass::Vowel;
    return n;
}

QString poslogam(QStringView text, bool tiePrepositions) {
    // A blank in front of every line, so that a preposition at the start of
    // a line is found like one after a blank, and the last word of a line
    // stays apart from the first word of the next.
    QString lines;
    lines.reserve(text.size() + text.size() / 16 + 1);
    forEachLine(text, [&](QStringView line, bool last) {
        lines += u' ';
        lines += line;
        if (!last)
            lines += kBreak;
    });

    QString words;
    words.reserve(lines.size() + lines.size() / 4);
    forEachBlankPiece(lines, [&](QStringView word, qsizetype index) {
        if (index > 0)
            words += u' ';
        splitWord(word, words);
    });

    if (tiePrepositions) {
        for (const char16_t* from : {u" в ", u" с ", u" В ", u" С ", u" к ", u" К "}) {
            const QString what = QString::fromUtf16(from);
            words.replace(what, what.first(2) + u'_');
        }
    }

    // Blanks (only blanks) off both ends of every line: this also takes
    // away the blank put in front above.
    QString out;
    out.reserve(words.size());
    forEachLine(words, [&](QStringView line, bool last) {
        qsizetype b = 0, e = line.size();
        while (b < e && line[b] == u' ')
            ++b;
        while (e > b && line[e - 1] == u' ')
            --e;
        out += line.mid(b, e - b);
        if (!last)
            out += kBreak;
    });
    return out;
}

} // namespace transform
