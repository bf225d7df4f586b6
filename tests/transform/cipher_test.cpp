#include "text/cp1251.h"
#include "transform/cipher.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

using namespace transform;
using namespace Qt::StringLiterals;

namespace {

// Every character of the code page, control characters, tabs, line breaks
// and blanks included.
QString allCharacters() {
    QString s;
    for (int b = 0; b < 256; ++b)
        s += cp1251::toUnicode(static_cast<unsigned char>(b));
    return s;
}

} // namespace

TEST(Cipher, ParametersAreSound) {
    static_assert(kEvenShift > 0 && kOddShift > 0 && kEvenShift != kOddShift);
    const int code = cp1251::fromUnicode(QChar(kBlankSubstitute));
    EXPECT_GT(code, 255 - std::min(kEvenShift, kOddShift));
    EXPECT_GT(kFrameLength, 0);
}

TEST(Cipher, EncryptsIntoFramedTextWithoutBlanks) {
    const QString plain = u"  привет,  мир!\r\n\tконец "_s;
    const QString e = encrypt(plain);
    EXPECT_EQ(e.size(), plain.size() + 2 * kFrameLength);
    EXPECT_FALSE(e.contains(u' '));
    EXPECT_TRUE(isEncrypted(e));
    EXPECT_EQ(e.first(kFrameLength), e.sliced(kFrameLength, kFrameLength));
    EXPECT_EQ(e.last(kFrameLength), e.first(kFrameLength));
    EXPECT_EQ(toggleCipher(plain), e);
    EXPECT_EQ(toggleCipher(e), plain);
}

TEST(Cipher, ShiftsEvenAndOddWordsOfTheReversedText) {
    // "аб вг" reversed is "гв ба": word 0 moves down by the even shift,
    // word 1 by the odd one.
    const QString e = encrypt(u"аб вг");
    const QString body = e.sliced(kFrameLength, e.size() - 2 * kFrameLength);
    EXPECT_EQ(body, QString(QChar(u'г' - kEvenShift)) + QChar(u'в' - kEvenShift) +
                        kBlankSubstitute + QChar(u'б' - kOddShift) + QChar(u'а' - kOddShift));
}

TEST(Cipher, TextCharactersStayInTheCodePage) {
    // What a person types (letters, signs, tabs, line breaks) encrypts to
    // characters a plain-text file can hold, and no bare line break.
    QString typed = u"\t\r\n"_s;
    for (int b = 0x21; b < 256; ++b)
        typed += cp1251::toUnicode(static_cast<unsigned char>(b));
    typed += u' ' + typed;
    const QString e = encrypt(typed);
    EXPECT_TRUE(cp1251::canEncode(e));
    EXPECT_FALSE(e.contains(u'\r'));
    EXPECT_FALSE(e.contains(u'\n'));
}

TEST(Cipher, EveryCharacterOfTheCodePageRoundTrips) {
    const QString all = allCharacters();
    for (const QString& text : {all, all + u' ' + all, u"   "_s + all + u"  "_s}) {
        const QString e = encrypt(text);
        EXPECT_FALSE(e.contains(u' '));
        EXPECT_FALSE(e.contains(u'\r'));
        EXPECT_FALSE(e.contains(u'\n'));
        EXPECT_EQ(toggleCipher(e), text);
    }
}

TEST(Cipher, RandomTextsRoundTrip) {
    QRandomGenerator gen(20240601);
    // Blanks and line breaks weighted up, so that runs and ends occur often.
    const QString frequent = u"  \r\n\tа"_s;
    for (int n = 0; n < 5000; ++n) {
        const int length = kFrameLength + gen.bounded(60);
        QString text;
        for (int i = 0; i < length; ++i) {
            if (gen.bounded(3) == 0)
                text += frequent[gen.bounded(int(frequent.size()))];
            else
                text += cp1251::toUnicode(static_cast<unsigned char>(gen.bounded(256)));
        }
        const QString e = toggleCipher(text);
        if (isEncrypted(text)) {
            continue; // carries the frame by chance: decrypted, not encrypted
        }
        ASSERT_TRUE(isEncrypted(e)) << n;
        ASSERT_EQ(toggleCipher(e), text) << n;
    }
}

TEST(Cipher, EdgeCases) {
    EXPECT_EQ(toggleCipher(u""), QString());
    // Shorter than the frame: three times over, and not taken for encrypted.
    const QString one = encrypt(u"ж");
    EXPECT_EQ(one, QString(3, QChar(u'ж' - kEvenShift)));
    EXPECT_FALSE(isEncrypted(one));
    EXPECT_EQ(toggleCipher(one).size(), 3 + 6);
    // Carries the frame without being encrypted, but is what encryption
    // would write for its decryption: decrypted all the same.
    const QString framed = u"абвабвXYZабв"_s;
    EXPECT_TRUE(hasFrame(framed));
    EXPECT_TRUE(isEncrypted(framed));
    EXPECT_EQ(toggleCipher(framed), decrypt(framed));
    EXPECT_EQ(toggleCipher(framed).size(), 6);
    // The same three characters twice would decrypt to nothing and so
    // lose the text: encrypted instead.
    EXPECT_TRUE(hasFrame(u"абвабв"));
    EXPECT_FALSE(isEncrypted(u"абвабв"));
    EXPECT_EQ(toggleCipher(u"абвабв"), encrypt(u"абвабв"));
    // Two equal characters encrypt to six equal ones; the next run
    // encrypts them again rather than deleting them.
    const QString twice = encrypt(u"аа");
    EXPECT_EQ(twice, QString(6, twice[0]));
    EXPECT_EQ(toggleCipher(twice).size(), 12);
    // Framed text with characters encryption never writes is encrypted.
    EXPECT_FALSE(isEncrypted(u"ююююююю"_s));
    // A character the code page lacks becomes "?".
    EXPECT_EQ(decrypt(encrypt(u"a€ℵb")), QString("a€?b"));
    // Decrypting characters encryption never writes does not fail.
    EXPECT_EQ(decrypt(u"ююююююю"_s).size(), 1);
    EXPECT_EQ(decrypt(u"ωωωωωωω"_s).size(), 1);
}
