#include "text/detect.h"

#include <gtest/gtest.h>

#include <random>

using cyrillic::Codepage;

namespace {

const QString kShort = QStringLiteral("Вечером мы пошли гулять к реке.");
const QString kLong = QStringLiteral(
    "Старый дом стоял на краю деревни, у самого леса. Летом в нём жили дачники, а зимой "
    "только сторож с собакой топил печь и слушал, как ветер гудит в трубе. Однажды в "
    "метель к нему постучался незнакомый человек: «Пустите погреться, я заблудился». "
    "Сторож открыл дверь — и узнал в госте своего давнего приятеля.");

std::string nameOf(Codepage cp) {
    return cyrillic::codepageName(cp).toStdString();
}

} // namespace

// Each code page, in a short and a long passage, as written and in
// capitals, with Latin mixed in, and as a single word.
TEST(DetectCodepage, ReadsRussianInEachCodepage) {
    const QString texts[] = {
        kShort,
        kShort.toUpper(),
        kLong,
        kLong.toUpper(),
        QStringLiteral("Сборка: cmake --build build, затем ctest; проверка прошла успешно (OK)."),
        QStringLiteral("Здравствуйте"),
        QStringLiteral("ЗДРАВСТВУЙТЕ"),
    };
    for (const Codepage cp : cyrillic::kCodepages)
        for (const QString& text : texts) {
            const QByteArray bytes = cyrillic::encode(cp, text);
            // Mac Cyrillic and Windows-1251 read small letters (but я and ё)
            // alike, as Mac Cyrillic and CP866 read capitals: either answer
            // then gives the same text back.
            // (A sign the code page lacks was written as '?'.)
            EXPECT_EQ(cyrillic::decode(cyrillic::detectCodepage(bytes), bytes).toStdString(),
                      cyrillic::decode(cp, bytes).toStdString())
                << nameOf(cp);
        }
}

TEST(DetectCodepage, TellsCodepagesApartWhereTheyDiffer) {
    for (const Codepage cp : cyrillic::kCodepages) {
        EXPECT_EQ(cyrillic::detectCodepage(cyrillic::encode(cp, kLong)), cp) << nameOf(cp);
        EXPECT_EQ(cyrillic::detectCodepage(cyrillic::encode(cp, kShort)), cp) << nameOf(cp);
    }
}

// A sample from the start, the middle and the end; and when those are
// all ASCII, the Russian wherever it starts.
TEST(DetectCodepage, JudgesAFileByItsRussianWhereverItIs) {
    const QByteArray russian = cyrillic::encode(Codepage::Koi8r, kLong);
    const QByteArray ascii(10 * 1024, 'x');
    EXPECT_EQ(cyrillic::detectCodepage(ascii + "\n" + russian), Codepage::Koi8r);
    QByteArray big(200 * 1024, ' ');
    big.replace(70 * 1024, russian.size(), russian);
    EXPECT_EQ(cyrillic::detectCodepage(big), Codepage::Koi8r);
    QByteArray tail(200 * 1024, 'a');
    tail += cyrillic::encode(Codepage::Cp866, kShort);
    EXPECT_EQ(cyrillic::detectCodepage(tail), Codepage::Cp866);
}

TEST(DetectCodepage, StaysWithWindows1251WhenNothingIsClearlyBetter) {
    std::mt19937 rng(26);
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    for (char& c : garbage)
        c = char(rng());
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(char(b));
    const QByteArray cases[] = {
        {},
        "plain ASCII text, nothing else",
        garbage,
        garbage.first(37),
        every,
        QByteArray(5000, char(0xB0)),
        // Windows-1251 with its typographic signs: « » — … “ ” №
        cyrillic::encode(Codepage::Windows1251, u"«Ёлка» — это… “ель” № 5"),
        cyrillic::encode(Codepage::Windows1251, u"Я"),
        cyrillic::encode(Codepage::Windows1251, u"ЮЛЯ"),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(cyrillic::detectCodepage(bytes), Codepage::Windows1251)
            << bytes.left(40).toHex().toStdString();
}
