#include "text/cp1251.h"
#include "transform/recode.h"

#include <iconv.h>

#include <QSet>

#include <gtest/gtest.h>

using namespace transform;

namespace {

// The character of one byte in a code page, after glibc's published
// mapping; a null QChar when iconv has none.
QChar published(const char* codePage, unsigned char byte) {
    iconv_t cd = iconv_open("UTF-16LE", codePage);
    if (cd == iconv_t(-1))
        return {};
    char in[1] = {char(byte)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &ip, &inLeft, &op, &outLeft);
    iconv_close(cd);
    if (r == size_t(-1) || outLeft != sizeof out - 2)
        return {};
    return QChar(char16_t(uchar(out[0]) | (uchar(out[1]) << 8)));
}

bool isRussianLetter(QChar c) {
    return (c.unicode() >= 0x0410 && c.unicode() <= 0x044F) || c == u'Ё' || c == u'ё';
}

// The document's form of a byte: its Windows-1251 character.
QChar shown(int byte) {
    return cp1251::toUnicode(static_cast<unsigned char>(byte));
}

} // namespace

TEST(Recode, RussianLettersFollowThePublishedMappings) {
    struct Page {
        int number;
        const char* iconvName;
    };
    for (const Page& page : {Page{kDos, "CP866"}, Page{kKoi, "KOI8-R"}, Page{kIso, "ISO-8859-5"}}) {
        int letters = 0;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QChar expected = published(page.iconvName, uchar(b));
            ASSERT_FALSE(expected.isNull()) << page.iconvName << " " << b;
            if (!isRussianLetter(expected))
                continue;
            ++letters;
            EXPECT_EQ(shown(toWinByte(page.number, b)), expected) << page.iconvName << " " << b;
            EXPECT_EQ(Recode(QString(shown(b)), page.number, kWin), QString(expected));
        }
        EXPECT_EQ(letters, 66) << page.iconvName;
    }
}

TEST(Recode, DosAndKoiAreOneToOne) {
    for (int page : {kDos, kKoi}) {
        QSet<int> seen;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const int w = toWinByte(page, b);
            EXPECT_GE(w, 0x80) << page << " " << b;
            seen.insert(w);
        }
        EXPECT_EQ(seen.size(), 128) << page;
    }
}

TEST(Recode, TheArrangementsBeyondTheLetters) {
    // DOS: the runs of box-drawing bytes, in order.
    const QList<std::pair<int, int>> dos = {{0xB0, 0x80}, {0xD7, 0xA7}, {0xD8, 0xBE}, {0xD9, 0xA9},
                                            {0xDF, 0xAF}, {0xF2, 0xB0}, {0xF8, 0xB6}, {0xF9, 0xB7},
                                            {0xFA, 0xBF}, {0xFB, 0xB9}, {0xFF, 0xBD}};
    for (const auto& [from, to] : dos)
        EXPECT_EQ(toWinByte(kDos, from), to) << from;
    const QList<std::pair<int, int>> koi = {{0x80, 0x94}, {0x9A, 0xBA}, {0xA0, 0x9D},
                                            {0xAB, 0x98}, {0xB2, 0x85}, {0xBF, 0xBD}};
    for (const auto& [from, to] : koi)
        EXPECT_EQ(toWinByte(kKoi, from), to) << from;
    // ISO: what Windows-1251 also has comes through; the control range
    // becomes "?".
    for (int b = 0xA0; b <= 0xFF; ++b)
        EXPECT_EQ(shown(toWinByte(kIso, b)), published("ISO-8859-5", uchar(b))) << b;
    EXPECT_EQ(Recode(QString(shown(0x85)) + shown(0x9F), kIso, kWin), QString("??"));
}

TEST(Recode, Examples) {
    // "Привет, мир" in CP866, read as Windows-1251.
    const QString dos = cp1251::decode(QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0"));
    EXPECT_EQ(Recode(dos, kDos, kWin), QString("Привет, мир"));
    const QString koi = cp1251::decode(QByteArray("\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2"));
    EXPECT_EQ(Recode(koi, kKoi, kWin), QString("Привет, мир"));
    const QString iso = cp1251::decode(QByteArray("\xbf\xe0\xd8\xd2\xd5\xe2, \xdc\xd8\xe0"));
    EXPECT_EQ(Recode(iso, kIso, kWin), QString("Привет, мир"));

    // Below 0x80, and characters the code page lacks, pass unchanged.
    const QString ascii = QStringLiteral("abc 123 !?\t\r\n\x01~ ℵ");
    for (int page : {kDos, kKoi, kIso})
        EXPECT_EQ(Recode(ascii, page, kWin), ascii);
    // Correct Windows-1251 text converted "from DOS" is garbled, same length.
    const QString right = QStringLiteral("Привет");
    EXPECT_NE(Recode(right, kDos, kWin), right);
    EXPECT_EQ(Recode(right, kDos, kWin).size(), right.size());
    EXPECT_FALSE(Recode(right, kDos, kWin).contains(u'?'));
    // Same page, from Windows, or a page that does not exist: unchanged.
    EXPECT_EQ(Recode(dos, kDos, kDos), dos);
    EXPECT_EQ(Recode(dos, kWin, kDos), dos);
    EXPECT_EQ(Recode(dos, 4, kWin), dos);
    EXPECT_EQ(Recode(u"", kDos, kWin), QString());
    // Between two source pages, through the letter they share.
    EXPECT_EQ(Recode(dos, kDos, kKoi), koi);
}

TEST(Recode, LooksLikeDos) {
    const QString dos = cp1251::decode(QByteArray("\xae\xa5\xa1\xa2\xa3\xa4\xa7"));
    EXPECT_TRUE(looksLikeDos(dos));
    EXPECT_FALSE(looksLikeDos(u""));
    EXPECT_FALSE(looksLikeDos(u"plain text 123"));
    // Equal counts are not enough.
    EXPECT_FALSE(looksLikeDos(dos + QStringLiteral("обвгдез")));
    EXPECT_TRUE(looksLikeDos(dos + QStringLiteral("обвгде")));
    // Only the first thousand characters count.
    EXPECT_FALSE(looksLikeDos(QString(1000, u'x') + dos));
    EXPECT_TRUE(looksLikeDos(QString(993, u'x') + dos));
    // DOS capitals without any of the seven small letters are not counted.
    const QString capitals = cp1251::decode(QByteArray("\x8f\x90\x88\x82\x85\x92"));
    EXPECT_FALSE(looksLikeDos(capitals));
}
