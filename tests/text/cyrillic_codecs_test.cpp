#include "text/cyrillic_codecs.h"

#include <gtest/gtest.h>

#include <iconv.h>

using cyrillic::Codepage;

namespace {

// The system converter's name of each code page.
const char* iconvName(Codepage cp) {
    switch (cp) {
    case Codepage::Windows1251:
        return "CP1251";
    case Codepage::Koi8r:
        return "KOI8-R";
    case Codepage::Cp866:
        return "CP866";
    case Codepage::Iso88595:
        return "ISO-8859-5";
    case Codepage::MacCyrillic:
        break;
    }
    return "MACCYRILLIC";
}

QByteArray everyByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    return all;
}

} // namespace

TEST(CyrillicCodecs, EveryByteRoundTripsInEveryCodepage) {
    for (const Codepage cp : cyrillic::kCodepages) {
        const QString text = cyrillic::decode(cp, everyByte());
        ASSERT_EQ(text.size(), 256);
        bool lossy = true;
        EXPECT_EQ(cyrillic::encode(cp, text, &lossy), everyByte())
            << cyrillic::codepageName(cp).toStdString();
        EXPECT_FALSE(lossy);
        EXPECT_TRUE(cyrillic::canEncode(cp, text));
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(cyrillic::fromUnicode(cp, text[b]), b);
    }
}

// Our tables agree with the system's converter byte for byte, but where
// the published mappings moved on: Windows-1251 keeps its unassigned 0x98
// as U+0098, and Mac Cyrillic has had the euro at 0xFF since the currency
// sign left it.
TEST(CyrillicCodecs, MatchTheSystemConverter) {
    for (const Codepage cp : cyrillic::kCodepages) {
        iconv_t cd = iconv_open("UTF-16LE", iconvName(cp));
        ASSERT_NE(cd, iconv_t(-1));
        for (int b = 0x80; b < 256; ++b) {
            if ((cp == Codepage::Windows1251 && b == 0x98) ||
                (cp == Codepage::MacCyrillic && b == 0xFF))
                continue;
            char in = char(b);
            char16_t out = 0;
            char* ip = &in;
            char* op = reinterpret_cast<char*>(&out);
            size_t il = 1, ol = 2;
            ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1)) << b;
            EXPECT_EQ(cyrillic::toUnicode(cp, static_cast<unsigned char>(b)).unicode(), out)
                << iconvName(cp) << " " << b;
        }
        iconv_close(cd);
    }
    EXPECT_EQ(cyrillic::toUnicode(Codepage::MacCyrillic, 0xFF), QChar(0x20AC));
}

TEST(CyrillicCodecs, RussianLettersWhereTheStandardsPutThem) {
    struct Case {
        Codepage cp;
        unsigned char a, ya, bigA, bigYa, yo;
    } cases[] = {
        {Codepage::Windows1251, 0xE0, 0xFF, 0xC0, 0xDF, 0xB8},
        {Codepage::Koi8r, 0xC1, 0xD1, 0xE1, 0xF1, 0xA3},
        {Codepage::Cp866, 0xA0, 0xEF, 0x80, 0x9F, 0xF1},
        {Codepage::Iso88595, 0xD0, 0xEF, 0xB0, 0xCF, 0xF1},
        {Codepage::MacCyrillic, 0xE0, 0xDF, 0x80, 0x9F, 0xDE},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = cyrillic::encode(c.cp, u"аяАЯё");
        const char expected[] = {char(c.a), char(c.ya), char(c.bigA), char(c.bigYa), char(c.yo)};
        EXPECT_EQ(bytes, QByteArray(expected, sizeof expected))
            << cyrillic::codepageName(c.cp).toStdString();
    }
}

TEST(CyrillicCodecs, WhatACodepageLacksBecomesOneQuestionMark) {
    // The em dash is missing from KOI8-R, CP866 and ISO-8859-5; a character
    // beyond the BMP is missing from all and is one mark, not two.
    const QString text = QStringLiteral("а—б") + QString::fromUcs4(U"\U0001F600") + u'в';
    for (const Codepage cp : {Codepage::Koi8r, Codepage::Cp866, Codepage::Iso88595}) {
        bool lossy = false;
        const QByteArray bytes = cyrillic::encode(cp, text, &lossy);
        EXPECT_TRUE(lossy);
        EXPECT_EQ(cyrillic::decode(cp, bytes), QStringLiteral("а?б?в"));
        EXPECT_FALSE(cyrillic::canEncode(cp, text));
    }
    bool lossy = true;
    cyrillic::encode(Codepage::MacCyrillic, u"а—б", &lossy);
    EXPECT_FALSE(lossy);
}
