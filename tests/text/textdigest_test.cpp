// The digest of the saved text: the two readings of one text agree, and
// texts that differ in any way a save would show differ.
#include "text/textdigest.h"

#include <QString>

#include <gtest/gtest.h>

TEST(TextDigest, TheDocumentsTwoReadingsOfATextAgree) {
    const QString crlf = QStringLiteral("один\r\nдва\r\n\r\nтри\r\n");
    QString raw = crlf;
    raw.replace(QStringLiteral("\r\n"), QString(QChar(0x2029)));
    EXPECT_EQ(TextDigest::of(crlf), TextDigest::of(raw));
    EXPECT_EQ(TextDigest::of(raw).length(), crlf.size());
    EXPECT_TRUE(TextDigest::of(QString()).isEmpty());
    EXPECT_EQ(TextDigest::of(QString()), TextDigest());
}

TEST(TextDigest, TextsThatDifferHaveDigestsThatDiffer) {
    const char16_t* const pairs[][2] = {
        {u"text", u"Text"},           // letter case
        {u"ab\r\nc", u"a\r\nbc"},     // a break moved
        {u"", u"\r\n"},               // one empty line
        {u"a\r\n", u"a\r\n\r\n"},     // one more
        {u"a\rb", u"a\r\nb"},         // a lone CR is no break
        {u"abc", u"abd"},             // one character
        {u"\r\n\r\nx", u"\r\nx\r\n"}, // the same parts in another order
        {u"ab", u"a b"},              // a blank added
    };
    for (const auto& p : pairs)
        EXPECT_NE(TextDigest::of(p[0]), TextDigest::of(p[1]))
            << QString::fromUtf16(p[0]).toStdString() << " / "
            << QString::fromUtf16(p[1]).toStdString();
}
