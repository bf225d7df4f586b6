/*
 * Checks the spelling of Russian text in Latin characters in three styles. A table fixes single
 * words for each style, then the whole alphabet is run through all three to show that nothing
 * Cyrillic is left over.
 */
#include "transform/translit.h"

#include <QList>

#include <gtest/gtest.h>

using namespace transform;

TEST(Translit, Examples) {
    struct Case {
        LatinStyle style;
        QString in, out;
    };
    // Sms keeps the case of letters, while Fich gives ПРИВЕТ and привет the same result. A hard
    // sign yields nothing in Sms, so "Ъ ъ" shrinks to its blank.
    const QList<Case> cases = {
        {LatinStyle::Sms, "Привет, мир!", "Privet, mir!"},
        {LatinStyle::Sms, "Щука", "SH'uka"},
        {LatinStyle::Sms, "съел", "sel"},
        {LatinStyle::Sms, "Ёжик", "YOgik"},
        {LatinStyle::Gamer, "Жук", "}|{yk"},
        {LatinStyle::Gamer, "Мир", "MuP"},
        {LatinStyle::Gamer, "Привет", "/7PuBeT"},
        {LatinStyle::Gamer, "пять", "nRTb"},
        {LatinStyle::Gamer, "Лыжи", "/\\bI]|[u"},
        {LatinStyle::Fich, "Хорошо", "}{0R060"},
        {LatinStyle::Fich, "ПРИВЕТ", "/7RuVET"},
        {LatinStyle::Fich, "привет", "/7RuVET"},
        {LatinStyle::Fich, "Щёлк", "LII.yOJIk"},
        // Everything else passes, blanks in runs and at the ends included.
        {LatinStyle::Sms, "  abc 123,\t.\r\n  ", "  abc 123,\t.\r\n  "},
        {LatinStyle::Sms, "Ъ ъ", " "},
        {LatinStyle::Gamer, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transliterate(c.in, c.style), c.out) << c.in.toStdString();
}

TEST(Translit, WholeAlphabetOnceOnlyAndIdempotent) {
    const QString alphabet =
        QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    // The result can't be turned back reliably: Г and Ж both become G.
    EXPECT_EQ(transliterate(alphabet, LatinStyle::Sms),
              QString("ABVGDEYOGZIJKLMNOPRSTUFHCCHSHSH'I'EYUYA"
                      "abvgdeyogzijklmnoprstufhcchshsh'i'eyuya"));
    for (LatinStyle style : {LatinStyle::Sms, LatinStyle::Gamer, LatinStyle::Fich}) {
        const QString once = transliterate(alphabet, style);
        for (QChar c : once)
            EXPECT_LT(c.unicode(), 0x80);
        // A second pass must find nothing to replace in its own output.
        EXPECT_EQ(transliterate(once, style), once);
    }
}
