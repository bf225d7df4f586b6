/*
 * Checks the Windows-1251 conversion in both directions: chosen bytes against characters written
 * out by hand, all 256 through decode and encode, and all but 0x98 against iconv. The round trip
 * alone would pass a table with two letters swapped both ways, so the comparison with iconv is
 * what ties a byte to its character.
 */
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <iconv.h>

TEST(Cp1251, KnownBytes) {
    struct Case {
        unsigned char byte;
        char16_t ch;
    } cases[] = {{0x41, u'A'},   {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'},
                 {0xB8, u'ё'},   {0x88, u'€'}, {0xB9, u'№'}, {0x98, 0x0098},
                 {0xA0, 0x00A0}, {0xA5, u'Ґ'}, {0x96, u'–'}, {0x00, 0x0000}};
    for (const Case& c : cases) {
        EXPECT_EQ(cp1251::toUnicode(c.byte).unicode(), c.ch) << int(c.byte);
        EXPECT_EQ(cp1251::fromUnicode(QChar(c.ch)), int(c.byte)) << int(c.byte);
    }
}

TEST(Cp1251, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starts as true, so the check below also proves that encode clears the flag when nothing is
    // lost.
    bool lossy = true;
    EXPECT_EQ(cp1251::encode(cp1251::decode(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(Cp1251, MatchesTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    ASSERT_NE(cd, iconv_t(-1));
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue; // unassigned; the converter refuses it, we keep it as U+0098
        char in = char(b);
        char16_t out = 0;
        char* ip = &in;
        char* op = reinterpret_cast<char*>(&out);
        // iconv moves the pointers and counts down both sizes, so they are set afresh for each
        // byte.
        size_t il = 1, ol = 2;
        ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1)) << b;
        EXPECT_EQ(cp1251::toUnicode(static_cast<unsigned char>(b)).unicode(), out) << b;
    }
    iconv_close(cd);
}

TEST(Cp1251, MissingCharactersBecomeOneQuestionMarkEach) {
    bool lossy = false;
    EXPECT_EQ(cp1251::encode(QStringLiteral("aäb😀c"), &lossy), QByteArray("a?b?c"));
    EXPECT_TRUE(lossy);
    EXPECT_FALSE(cp1251::canEncode(QStringLiteral("ä")));
    EXPECT_TRUE(cp1251::canEncode(QStringLiteral("Съешь же ещё этих мягких булок №1 €")));
}
