/*
 * Checks the functions that rearrange a selection and those that count and report its text. The
 * rearranging cases go through one table of function, input and expected output, and a failure
 * prints the input. The counting cases compare the fields of countText, whose result
 * statisticsMessage then turns into lines parted by carriage returns.
 */
#include "transform/rearrange.h"
#include "transform/statistics.h"

#include <QList>

#include <gtest/gtest.h>

using namespace transform;

TEST(Rearrange, Table) {
    struct Case {
        QString (*f)(QStringView);
        QString in, out;
    };
    // Each blank parts two pieces, empty ones included, so three blanks make four empty pieces and
    // wordsInColumn writes four carriage returns. The reversing functions put a blank after the
    // last piece too.
    const QList<Case> cases = {
        {wordsInColumn, "один два три", "один\rдва\rтри\r"},
        {wordsReversed, "один два три", "три два один "},
        {lettersReversed, "один два три", "нидо авд ирт "},
        {squeezeBlanks, "один   два три", "один два три "},
        // Only blanks.
        {squeezeBlanks, "   ", ""},
        {wordsInColumn, "   ", "\r\r\r\r"},
        {wordsReversed, "  ", "   "},
        // A line break belongs to its piece.
        {wordsReversed, "а б\r\nв г", "г б\r\nв а "},
        {lettersReversed, "аб\r\nвг", "гв\n\rба "},
        {squeezeBlanks, "  а  \r\n  б", "а \r\n б "},
        // An empty selection has no pieces.
        {wordsInColumn, "", ""},
        {wordsReversed, "", ""},
        {lettersReversed, "", ""},
        {squeezeBlanks, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.in), c.out) << c.in.toStdString();
}

TEST(Rearrange, ReversingKeepsSurrogatePairsWhole) {
    // This character takes two QChars, and reversing unit by unit would swap them into an invalid
    // pair.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(reversed(QStringLiteral("а") + smile + QStringLiteral("б")),
              QStringLiteral("б") + smile + QStringLiteral("а"));
}

TEST(Statistics, Table) {
    struct Case {
        QString text;
        std::uint64_t characters, withoutBlanks, words, paragraphs;
    };
    // The line break counts as two characters and is not a blank. So "один два" with a break has
    // 10 characters, 9 without blanks, and an empty third word and second paragraph after the
    // break.
    const QList<Case> cases = {
        {"", 0, 0, 0, 0},     {"один два", 8, 7, 2, 1}, {"один\r\nдва", 9, 9, 2, 2},
        {"а  б", 4, 2, 3, 1}, {"а ", 2, 1, 2, 1},       {"один два\r\n", 10, 9, 3, 2},
        {"\t", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const TextStats s = countText(c.text);
        EXPECT_EQ(s.characters, c.characters) << c.text.toStdString();
        EXPECT_EQ(s.withoutBlanks, c.withoutBlanks) << c.text.toStdString();
        EXPECT_EQ(s.words, c.words) << c.text.toStdString();
        EXPECT_EQ(s.paragraphs, c.paragraphs) << c.text.toStdString();
    }
}

TEST(Statistics, MessageLinesAndCountsBeyond32Bits) {
    EXPECT_EQ(statisticsMessage(countText(u"один два")),
              QString("Символов - 8\rСимволов(без пробелов) - 7\rСлов - 2\rАбзацев - 1"));
    // Cut to 32 bits, 4294967296 would print as 0 and 4294967297 as 1.
    const TextStats big{5000000000ull, 4294967296ull, 4294967297ull, 3000000000ull};
    EXPECT_EQ(statisticsMessage(big),
              QString("Символов - 5000000000\rСимволов(без пробелов) - 4294967296\r"
                      "Слов - 4294967297\rАбзацев - 3000000000"));
}
