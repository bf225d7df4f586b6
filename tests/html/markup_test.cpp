/*
 * Checks the functions that build HTML text from plain values, without a document or a dialog.
 * They separate lines with a single CR, which the text box later turns into paragraph breaks. The
 * table length and the rounding are tested at the edges of the 16-bit range because the commands
 * rely on them to refuse sizes that cannot be built.
 */
#include "html/markup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace html;

// 0x123456 holds blue 12, green 34 and red 56 and is written as #563412. Small values keep their
// leading zeros, so the result has seven characters throughout.
TEST(HtmlColorText, TurnsBlueGreenRedIntoRedGreenBlue) {
    const struct {
        quint32 bgr;
        const char* text;
    } cases[] = {
        {0x0000FF, "#FF0000"}, {0xFF0000, "#0000FF"}, {0x00A0FF, "#FFA000"}, {0, "#000000"},
        {0xFFFFFF, "#FFFFFF"}, {0x123456, "#563412"}, {0x00000A, "#0A0000"}, {0x0A0000, "#00000A"},
    };
    for (const auto& c : cases) {
        const QString t = HtmlColorText(c.bgr);
        EXPECT_EQ(t, QString::fromLatin1(c.text)) << std::hex << c.bgr;
        EXPECT_EQ(t.size(), 7);
    }
}

TEST(PageTemplate, LinesJoinedBySingleCarriageReturns) {
    EXPECT_EQ(pageTemplate(),
              QStringLiteral("<html>\r<head>\r<title>Введите здесь заголовок Вашей страницы</title>"
                             "\r</head>\r\r<body>\r</body>\r</html>"));
    EXPECT_FALSE(pageTemplate().contains(u'\n'));
}

// The number of items is one more than the number of CRs, so a trailing CR adds an empty item and
// a lone CR gives two. Empty input is the exception and gives no item.
TEST(ListItems, OneItemPerCarriageReturnPiece) {
    const struct {
        QString in, out;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("x"), QStringLiteral("<li>x</li>\r")},
        // The line feed of a CR LF stays in the next item.
        {QStringLiteral("a\r\nb"), QStringLiteral("<li>a</li>\r<li>\nb</li>\r")},
        {QStringLiteral("a\r\n"), QStringLiteral("<li>a</li>\r<li>\n</li>\r")},
        {QStringLiteral("a\r"), QStringLiteral("<li>a</li>\r<li></li>\r")},
        {QStringLiteral("\r"), QStringLiteral("<li></li>\r<li></li>\r")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listItems(c.in), c.out) << c.in.toStdString();
}

TEST(TableMarkup, RowsOfEmptyCells) {
    EXPECT_EQ(tableMarkup(2, 3), QStringLiteral("<table>\r"
                                                "<tr>\r<td></td>\r<td></td>\r<td></td>\r</tr>\r\r"
                                                "<tr>\r<td></td>\r<td></td>\r<td></td>\r</tr>\r\r"
                                                "</table>"));
    EXPECT_EQ(tableMarkup(0, 5), QStringLiteral("<table>\r</table>"));
    EXPECT_EQ(tableMarkup(2, 0), QStringLiteral("<table>\r<tr>\r</tr>\r\r<tr>\r</tr>\r\r</table>"));
    // Negative counts are treated as zero, for rows and for columns.
    EXPECT_EQ(tableMarkup(-3, 4), tableMarkup(0, 4));
    EXPECT_EQ(tableMarkup(1, -4), tableMarkup(1, 0));
    // The length is calculated without building the text, so it has to follow each change to the
    // markup. The negative counts check that it limits them in the same way.
    for (int r : {-1, 0, 1, 7})
        for (int c : {-2, 0, 1, 5})
            EXPECT_EQ(tableMarkupLength(r, c), tableMarkup(r, c).size()) << r << "x" << c;
    // The table tags with one CR take 16 characters, a row without cells 12 and a cell 10. The
    // result is above ten thousand million, hence the 64-bit arithmetic.
    EXPECT_EQ(tableMarkupLength(32767, 32767), 16 + 32767LL * (12 + 10LL * 32767));
}

// No blank stands before width or before alt, and the tests compare the tag character by
// character.
TEST(PictureTag, KeepsItsMissingBlanksAndEscapesTheName) {
    EXPECT_EQ(
        pictureTag(QStringLiteral("cat.png"), 210, 360),
        QStringLiteral(
            "<img src=\"cat.png\"width=\"210\" height=\"360\" border=\"0\"alt=\"Комментарий\">"));
    EXPECT_EQ(pictureTag(QString(), 152, 14),
              QStringLiteral(
                  "<img src=\"\"width=\"152\" height=\"14\" border=\"0\"alt=\"Комментарий\">"));
    EXPECT_EQ(
        pictureTag(QStringLiteral("a\"><script>&.png"), 1, 2),
        QStringLiteral("<img src=\"a&quot;&gt;&lt;script&gt;&amp;.png\"width=\"1\" height=\"2\" "
                       "border=\"0\"alt=\"Комментарий\">"));
}

// The range applies to the rounded value. 32767.5 goes to the even 32768 and is refused, while
// -32768.5 goes to -32768 and still fits. NaN and infinity give no value.
TEST(RoundToWhole, HalvesGoToTheEvenNeighbourAndRangeIsChecked) {
    constexpr qint64 lo = std::numeric_limits<qint16>::min(),
                     hi = std::numeric_limits<qint16>::max();
    EXPECT_EQ(roundToWhole(2.5, lo, hi), 2);
    EXPECT_EQ(roundToWhole(3.5, lo, hi), 4);
    EXPECT_EQ(roundToWhole(-2.5, lo, hi), -2);
    EXPECT_EQ(roundToWhole(12.4999, lo, hi), 12);
    EXPECT_EQ(roundToWhole(32767.4, lo, hi), 32767);
    EXPECT_EQ(roundToWhole(32767.5, lo, hi), std::nullopt);
    EXPECT_EQ(roundToWhole(-32768.5, lo, hi), -32768);
    EXPECT_EQ(roundToWhole(-32769, lo, hi), std::nullopt);
    EXPECT_EQ(roundToWhole(std::nan(""), lo, hi), std::nullopt);
    EXPECT_EQ(roundToWhole(HUGE_VAL, lo, hi), std::nullopt);
}
