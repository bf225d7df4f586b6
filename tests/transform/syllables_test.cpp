/*
 * Checks the splitting of Russian words into syllables, from the letter classes up to whole texts.
 * glasnaya sorts a single letter into vowel, consonant or neither, and glnum counts vowels.
 * poslogam puts "=" between syllables, and its second argument also ties one-letter prepositions
 * to the next word with "_".
 */
#include "transform/syllables.h"

#include <QList>

#include <gtest/gtest.h>

using namespace transform;

TEST(Syllables, Glasnaya) {
    for (QChar c : QStringView(u"АЕЁИОУЫЭЮЯаеёиоуыэюя"))
        EXPECT_EQ(glasnaya(QString(c)), "DA") << QString(c).toStdString();
    for (QChar c : QStringView(u"БВГДЖЗЙКЛМНПРСТФХЦЧШЩЪЬбвгджзйклмнпрстфхцчшщъь"))
        EXPECT_EQ(glasnaya(QString(c)), "NET") << QString(c).toStdString();
    // Latin letters, Ukrainian letters, the empty string and anything longer than one letter fall
    // in the third class, even when they hold a vowel.
    for (const QString s : {"", "a", "Z", "1", " ", ",", "\r", "\n", "є", "і", "ал"})
        EXPECT_EQ(glasnaya(s), "near") << s.toStdString();
    EXPECT_EQ(glnum(u"объявление"), 5);
    EXPECT_EQ(glnum(u"стол"), 1);
    EXPECT_EQ(glnum(u"table"), 0);
}

TEST(Syllables, Words) {
    // A soft or hard sign stays with the consonant before it, as in паль=то. An й closes a
    // syllable before a consonant, вой=на, but opens one before a vowel, ма=йор.
    const QList<std::pair<QString, QString>> cases = {
        {"мама", "ма=ма"},
        {"кошка", "кош=ка"},
        {"спина", "спи=на"},
        {"пальто", "паль=то"},
        {"подъезд", "подъ=езд"},
        {"семья", "семь=я"},
        {"война", "вой=на"},
        {"майор", "ма=йор"},
        {"моя", "мо=я"},
        {"программа", "прог=рам=ма"},
        {"учиться", "у=чить=ся"},
        {"объявление", "объ=яв=ле=ни=е"},
        {"аорта", "а=ор=та"},
        {"стол", "стол"},
        {"здравствуйте", "зд=равст=вуй=те"},
        {"СЕМЬЯ", "СЕМЬ=Я"},
        {"мама,", "ма=ма,"},
        {"table", "table"},
        {"12345", "12345"},
        {"мама кошка", "ма=ма кош=ка"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(poslogam(in, false), out) << in.toStdString();
        // Skips any input holding a small в, с or к, even inside a word. СЕМЬЯ still runs, since
        // contains is case-sensitive.
        if (!in.contains(u'в') && !in.contains(u'с') && !in.contains(u'к')) {
            EXPECT_EQ(poslogam(in, true), out) << in.toStdString();
        }
    }
}

TEST(Syllables, LinesAndBlanks) {
    // Blanks at the ends of every line go, blanks between words stay.
    EXPECT_EQ(poslogam(u"  мама   кошка  \r\n стол ", false), QString("ма=ма   кош=ка\r\nстол"));
    EXPECT_EQ(poslogam(u"\r\n\r\n", false), QString("\r\n\r\n"));
    EXPECT_EQ(poslogam(u"мама\tпапа", false), QString("ма=ма\tпа=па"));
    EXPECT_EQ(poslogam(u"   ", true), QString(""));
}

TEST(Syllables, Prepositions) {
    // The order of neighbouring prepositions matters: "в с дом" gets one tie, "с в дом" gets two.
    const QList<std::pair<QString, QString>> cases = {
        {"в дом с котом", "в_дом с_ко=том"},
        {"в с дом", "в_с дом"},
        {"с в дом", "с_в_дом"},
        {"В дом К нам", "В_дом К_нам"},
        // At the end of a line not tied; at the start of every line tied.
        {"дом в\r\nк дому", "дом в\r\nк_до=му"},
        {"он к\r\nс дом", "он к\r\nс_дом"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(poslogam(in, true), out) << in.toStdString();
    EXPECT_EQ(poslogam(u"в дом с котом", false), QString("в дом с ко=том"));
}
