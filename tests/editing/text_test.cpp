// The pure text passes: replace all and line sorting.
#include "editing/replace.h"
#include "editing/sortlines.h"

#include <QCollator>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ReplaceAll, IgnoresLetterCaseAndNeverOverlaps) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"Кот и КОТ", "кот", "пёс", "пёс и пёс"},
        {"aaaa", "aa", "a", "aa"},
        {"aaa", "aa", "b", "ba"},
        {"ab", "a", "aa", "aab"}, // the new text is not scanned again
        {"Ёлка ёЛКА", "ЁЛКА", "ель", "ель ель"},
        {"ΣΟΦΟΣ σοφος", "σοφοσ", "x", "x x"}, // final sigma folds like sigma
        {"Straße", "SS", "x", "Straße"},      // folding keeps one letter one letter
        {"line\r\nLINE", "line", "", "\r\n"},
        {"abc", "", "x", "abc"}, // an empty old text replaces nothing
        {"abc", "zz", "x", "abc"},
        {"ab", "abc", "x", "ab"},
        {"", "a", "b", ""},
        {"\xF0\x90\x90\x80 \xF0\x90\x90\xA8", "\xF0\x90\x90\xA8", "d",
         "d d"}, // Deseret, outside the BMP
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replaceAllNoCase(QString::fromUtf8(c.text), QString::fromUtf8(c.from),
                                   QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ReplaceAll, KeepsLonelySurrogatesAsTheyAre) {
    const QString text = QString(QChar(0xD800)) + QStringLiteral("Ab") + QChar(0xDC00);
    EXPECT_EQ(replaceAllNoCase(text, u"aB", u"x"), QString(QChar(0xD800)) + u'x' + QChar(0xDC00));
}

TEST(ReplaceAll, MatchesEveryLetterOfTheBasicPlaneWithItsFoldedForm) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const char32_t f = QChar::toCaseFolded(c);
        if (f == c || QChar::requiresSurrogates(f))
            continue;
        const QString upper{QChar(char16_t(c))}, lower{QChar(char16_t(f))};
        ASSERT_EQ(replaceAllNoCase(upper, lower, u"x"), QStringLiteral("x")) << std::hex << uint(c);
        ASSERT_EQ(replaceAllNoCase(lower, upper, u"x"), QStringLiteral("x")) << std::hex << uint(c);
    }
}

const QLocale ru(QLocale::Russian, QLocale::Russia);

TEST(SortLines, ByTheLocaleWithoutRegardToCase) {
    EXPECT_EQ(sortLines(QStringLiteral("груша\r\nАрбуз\r\nяблоко"), ru),
              QStringLiteral("Арбуз\r\nгруша\r\nяблоко"));
    EXPECT_EQ(sortLines(QStringLiteral("Жук\nёж\nАист"), ru), QStringLiteral("Аист\nёж\nЖук"));
    // The Russian rules put Cyrillic before Latin; English ones the reverse.
    EXPECT_EQ(sortLines(QStringLiteral("b\nя\nA"), ru), QStringLiteral("я\nA\nb"));
    EXPECT_EQ(
        sortLines(QStringLiteral("b\nя\nA"), QLocale(QLocale::English, QLocale::UnitedStates)),
        QStringLiteral("A\nb\nя"));
}

TEST(SortLines, EqualLinesKeepTheirOrder) {
    EXPECT_EQ(sortLines(QStringLiteral("b\nB\na"), ru), QStringLiteral("a\nb\nB"));
    EXPECT_EQ(sortLines(QStringLiteral("B\nb\na"), ru), QStringLiteral("a\nB\nb"));
    EXPECT_EQ(sortLines(QStringLiteral("Яд\nяд\nЯД\nад"), ru), QStringLiteral("ад\nЯд\nяд\nЯД"));
}

TEST(SortLines, LastLineWithoutBreakIsFollowedByABareLineFeed) {
    EXPECT_EQ(sortLines(QStringLiteral("b\r\nc\r\na"), ru), QStringLiteral("a\nb\r\nc\r"));
}

TEST(SortLines, EdgeTexts) {
    EXPECT_EQ(sortLines(QString(), ru), QString());
    EXPECT_EQ(sortLines(QStringLiteral("one"), ru), QStringLiteral("one"));
    // A trailing line break gives an empty last line, which sorts first.
    EXPECT_EQ(sortLines(QStringLiteral("b\r\na\r\n"), ru), QStringLiteral("\na\r\nb\r"));
}

TEST(SortLines, WorksInTheCLocaleToo) {
    EXPECT_EQ(sortLines(QStringLiteral("b\nA\nB\na"), QLocale::c()), QStringLiteral("A\na\nb\nB"));
}

// Lines that share long beginnings, differ late, in case only, by a
// trailing zero unit, or are empty: the fast sort must give the order of a
// plain stable sort with the collator, or with case folding in the C locale.
QStringList awkwardLines(quint32 seed) {
    const QStringList parts = {QStringLiteral("ё"),
                               QStringLiteral("е"),
                               QStringLiteral("Ё"),
                               QStringLiteral("Е"),
                               QStringLiteral("я"),
                               QStringLiteral("a"),
                               QStringLiteral("B"),
                               QStringLiteral("ß"),
                               QStringLiteral("ss"),
                               QStringLiteral(" "),
                               QStringLiteral("-"),
                               QStringLiteral("1"),
                               QStringLiteral("10"),
                               QString(QChar(0)),
                               QStringLiteral("длинное начало строки "),
                               QStringLiteral("\u00e9"),
                               QStringLiteral("e\u0301"),
                               QStringLiteral("\U0001F600"),
                               QStringLiteral("\r")};
    QRandomGenerator rng(seed);
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        QString line;
        const int n = int(rng.bounded(6));
        for (int k = 0; k < n; ++k)
            line += parts[int(rng.bounded(int(parts.size())))];
        lines << line;
    }
    return lines;
}

TEST(SortLines, SameOrderAsAPlainStableSort) {
    for (const QLocale& locale : {ru, QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QStringList given = awkwardLines(7);
        QStringList lines = given;
        // By the collator's keys: its compare() puts an empty line before
        // one of ignorable characters only, where their keys are equal.
        std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
            return collator.sortKey(a).compare(collator.sortKey(b)) < 0;
        });
        EXPECT_EQ(sortLines(given.join(u'\n'), locale), lines.join(u'\n'));
        EXPECT_EQ(sortedNoCase(given, locale), lines);
    }
    // In the C locale by case folding; ß folds to two letters, so the text
    // is folded line by line there.
    QStringList lines = awkwardLines(8);
    const QString text = lines.join(u'\n');
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.toCaseFolded() < b.toCaseFolded();
    });
    EXPECT_EQ(sortLines(text, QLocale::c()), lines.join(u'\n'));
}

// Lines of letters, digits, blanks and punctuation, the kind the sort keys
// itself without ICU: runs long enough for the key's run bytes to repeat,
// ё among е for a weight of its own, both cases, Latin beside Cyrillic.
QStringList plainLines(quint32 seed, int count) {
    const QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБЕЁЙЯ"
                                           "abcdehzABCHZ0129 -,.!?()\r\t\u00e9\u00df\u0301"
                                           "\u03b1\u05d0\u0627\u0e40\u0e01\u30ab\u30fc"
                                           "\u4e00\uac00\ufffe\uffff");
    QRandomGenerator rng(seed);
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line;
        const int n = int(rng.bounded(i % 10 == 0 ? 120 : 12));
        const bool runs = i % 3 == 0; // long runs of one letter
        for (int k = 0; k < n; ++k) {
            const QChar c = letters[int(rng.bounded(int(letters.size())))];
            line += runs ? QString(1 + int(rng.bounded(40)), c) : QString(c);
        }
        lines << line;
    }
    return lines;
}

TEST(SortLines, OwnCollationKeysAreIcusByteForByte) {
    // French in Canada writes its secondary weights backwards; Czech has
    // "ch" for a letter, Thai and Japanese contractions and prefixes.
    for (const QLocale& locale :
         {ru, QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Ukrainian, QLocale::Ukraine), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::French, QLocale::Canada),
          QLocale(QLocale::Czech, QLocale::CzechRepublic),
          QLocale(QLocale::Thai, QLocale::Thailand), QLocale(QLocale::Japanese, QLocale::Japan)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const QStringList lines = plainLines(11, 4000) + awkwardLines(12);
        const std::vector<CollationKeys> keys = collationKeys(lines, locale);
        ASSERT_EQ(keys.size(), size_t(lines.size()));
        int own = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!keys[size_t(i)].own)
                continue;
            ++own;
            EXPECT_EQ(keys[size_t(i)].own->toHex(' '), keys[size_t(i)].icu.toHex(' '))
                << lines[i].toStdString();
        }
        // Most plain lines are keyed without ICU, but in French Canada.
        if (locale.territory() == QLocale::Canada) {
            EXPECT_EQ(own, 0);
        } else {
            EXPECT_GT(own, 1000);
        }
    }
    // Russian prose is; a combining accent or a character outside the
    // basic plane is left to ICU.
    const std::vector<CollationKeys> keys =
        collationKeys({QStringLiteral("Пришёл кот домой, лёг на печи."), QStringLiteral("e\u0301"),
                       QStringLiteral("\U0001F600"), QString()},
                      ru);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_TRUE(keys[0].own);
    EXPECT_FALSE(keys[1].own);
    EXPECT_FALSE(keys[2].own);
}

TEST(SortLines, PlainLinesInTheOrderOfAPlainStableSort) {
    const QStringList given = plainLines(21, 3000);
    for (const QLocale& locale : {ru, QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QStringList lines = given;
        std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
            return collator.sortKey(a).compare(collator.sortKey(b)) < 0;
        });
        EXPECT_EQ(sortLines(given.join(u'\n'), locale), lines.join(u'\n'));
    }
}

// A text as the document holds it, breaks as paragraph separators, sorts
// exactly as the same text with CR LF breaks; a line feed or carriage
// return that the text itself holds stays what it is there too.
TEST(SortLines, ParagraphsSortAsTheirCrLfText) {
    const QString parts[] = {
        QStringLiteral("\u2029"), QStringLiteral("\u2029"), QStringLiteral("\n"),
        QStringLiteral("\r"),     QStringLiteral("ё"),      QStringLiteral("е"),
        QStringLiteral("Я"),      QStringLiteral("b"),      QStringLiteral("B"),
        QStringLiteral(" "),      QStringLiteral("\u00df"), QString(QChar(0))};
    QRandomGenerator rng(41);
    for (const QLocale& locale :
         {ru, QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        for (int round = 0; round < 200; ++round) {
            QString raw;
            const int n = int(rng.bounded(40));
            for (int k = 0; k < n; ++k)
                raw += parts[rng.bounded(int(std::size(parts)))];
            QString crlf = raw;
            crlf.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
            ASSERT_EQ(sortParagraphs(raw, locale), sortLines(crlf, locale))
                << QStringList{raw}.join(QString()).toStdString();
        }
    }
}

// In the C locale, characters from all over the basic plane, among them
// ones that fold to two (ß, ŉ, ΐ) or to another plane's case, and halves
// of surrogate pairs: the order of a stable sort by Qt's folding.
TEST(SortLines, CLocaleFoldsAsQtDoes) {
    QRandomGenerator rng(31);
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        QString line;
        const int n = int(rng.bounded(8));
        for (int k = 0; k < n; ++k)
            line +=
                QChar(char16_t(rng.bounded(4) == 0 ? rng.bounded(0x10000) : rng.bounded(0x600)));
        if (i % 7 == 0)
            line += QStringLiteral("\u00df\u0149\u0390\U00010400");
        lines << line.remove(u'\n');
    }
    const QString text = lines.join(u'\n');
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.toCaseFolded() < b.toCaseFolded();
    });
    EXPECT_EQ(sortLines(text, QLocale::c()), lines.join(u'\n'));
}

} // namespace
