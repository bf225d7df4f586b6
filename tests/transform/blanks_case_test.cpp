#include "platform/random.h"
#include "transform/blanks.h"
#include "transform/case.h"

#include <QList>

#include <gtest/gtest.h>

using namespace transform;

TEST(Blanks, CutAtEveryBlankAndNothingElse) {
    struct Case {
        QString text;
        QStringList pieces;
    };
    const QList<Case> cases = {
        {"", {}},
        {"один", {"один"}},
        {"один два", {"один", "два"}},
        {"а  б", {"а", "", "б"}},
        {" а ", {"", "а", ""}},
        {" ", {"", ""}},
        {"а\tб\r\nв,г", {"а\tб\r\nв,г"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitAtBlanks(c.text), c.pieces) << c.text.toStdString();
        EXPECT_EQ(joinWithBlanks(splitAtBlanks(c.text)), c.text);
        EXPECT_EQ(joinWithBlanks(blankPieces(c.text)), c.text);
    }
}

TEST(Case, Table) {
    struct Case {
        QString (*f)(QStringView);
        QString in, out;
    };
    const QList<Case> cases = {
        {upperCase, "привет, Мир! ёлка Straße", "ПРИВЕТ, МИР! ЁЛКА STRAßE"},
        {lowerCase, "ПРИВЕТ, Мир! ЁЛКА ABC", "привет, мир! ёлка abc"},
        {firstLettersUp, "привет мир", "Привет Мир"},
        {restOfWordsDown, "ПРИВЕТ МИР", "Привет Мир"},
        // A line break or tab is not a word start.
        {firstLettersUp, "один\r\nдва", "Один\r\nдва"},
        {firstLettersUp, "один\tдва", "Один\tдва"},
        {firstLettersUp, "«слово»", "«слово»"},
        {restOfWordsDown, "«СЛОВО»", "«слово»"},
        // Blanks in runs and at the ends stay where they were.
        {firstLettersUp, "  а  б ", "  А  Б "},
        {restOfWordsDown, " АБ   ВГ  ", " Аб   Вг  "},
        {upperCase, "", ""},
        {firstLettersUp, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.in), c.out) << c.in.toStdString();
}

TEST(Case, UpperCaseKeepsLengthWhereFullMappingWouldGrow) {
    // ß has no one-character capital: it stays, and the length never changes.
    EXPECT_EQ(upperCase(u"ß"), QStringLiteral("ß"));
    // A letter outside the BMP is mapped as a whole pair.
    const QString deseret = QString::fromUcs4(U"\U00010428");
    EXPECT_EQ(upperCase(deseret), QString::fromUcs4(U"\U00010400"));
    EXPECT_EQ(firstLettersUp(deseret + QStringLiteral("а")),
              QString::fromUcs4(U"\U00010400") + QStringLiteral("а"));
}

TEST(Case, RandomChangesOnlyLettersAndGivesBothCasesEvenly) {
    Random random;
    random.seedFromClock();
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += i % 2 ? u'ж' : u'Q';
    text += QStringLiteral(" 123,.!\t\r\n");
    const QString out = randomCase(text, random);
    ASSERT_EQ(out.size(), text.size());
    int upper = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i].toLower(), text[i].toLower()) << i;
        if (text[i].isLetter())
            upper += out[i].isUpper();
        else
            EXPECT_EQ(out[i], text[i]);
    }
    // 20000 fair draws: far more than 6 standard deviations inside.
    EXPECT_GT(upper, 9500);
    EXPECT_LT(upper, 10500);
    // Neighbours are independent: runs of one case are short on average.
    int changes = 0;
    for (qsizetype i = 1; i < 20000; ++i)
        changes += out[i].isUpper() != out[i - 1].isUpper();
    EXPECT_GT(changes, 9500);
    EXPECT_LT(changes, 10500);
}
