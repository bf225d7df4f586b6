// Alphabets, random digits and characters, date and time.
#include "inserts/commands.h"
#include "inserts/generated.h"
#include "qtprinters.h"
#include "text/cp1251.h"

#include "commandfixture.h"

#include "russianlocale.h"

#include <QLocale>

namespace {

class GeneratedInserts : public CommandFixture {
protected:
    void answer(const QStringList& answers) {
        for (const QString& a : answers)
            ui.answers.enqueue(a);
    }

private:
    // Part of the fixture so that it lasts for the whole test; the counts below need the decimal
    // comma, as in "2,5".
    RussianLocale locale_;
};

TEST(Alphabets, Letters) {
    EXPECT_EQ(englishAlphabet(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(russianAlphabet(), QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
    // size counts UTF-16 units. It equals the number of letters because Ё and Й are single
    // characters here, not a letter plus a mark.
    EXPECT_EQ(russianAlphabet().size(), 33);
    // The real Ukrainian alphabet: with Ю, and І, Ї before Й.
    EXPECT_EQ(ukrainianAlphabet(), QStringLiteral("АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ"));
    EXPECT_EQ(ukrainianAlphabet().size(), 33);
}

TEST_F(GeneratedInserts, AlphabetsReplaceTheSelection) {
    setDocument(QStringLiteral("[x]"), 1, 1);
    run(pastesymbolabetkaua);
    EXPECT_EQ(tb.text(), QStringLiteral("[АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ]"));
}

TEST(RandomInserts, DrawFromTheGivenGenerator) {
    // Two generators built the same way must yield the same digits. Only the first is used after
    // that, so the later draws continue its sequence.
    Random a, b;
    const QString digits = randomDigits(a, 1000);
    EXPECT_EQ(digits, randomDigits(b, 1000)); // unseeded: the same at every start
    ASSERT_EQ(digits.size(), 1000);
    for (QChar c : digits)
        ASSERT_TRUE(c >= u'0' && c <= u'9');
    // Both ends of the range must turn up, which a limit off by one would miss.
    EXPECT_EQ(digits.count(u'0') > 0 && digits.count(u'9') > 0, true);
    EXPECT_TRUE(randomDigits(a, 0).isEmpty());
    EXPECT_TRUE(randomDigits(a, -4).isEmpty());

    // Codes 14 to 255 are 242 values, so 20000 draws give about 80 of each, enough to expect both
    // ends among them.
    const QString chars = randomCharacters(a, 20000);
    ASSERT_EQ(chars.size(), 20000);
    int low = 255, high = 0;
    for (QChar c : chars) {
        const int code = cp1251::fromUnicode(c);
        ASSERT_GE(code, 14);
        ASSERT_LE(code, 255);
        low = std::min(low, code);
        high = std::max(high, code);
    }
    EXPECT_EQ(low, 14);
    EXPECT_EQ(high, 255);
}

TEST_F(GeneratedInserts, RandomDigitsCount) {
    setDocument(QStringLiteral("a-b"), 1, 1);
    answer({QStringLiteral("5")});
    run(pastesymbolrndnum);
    const QString t = tb.text();
    ASSERT_EQ(t.size(), 7);
    EXPECT_TRUE(t.startsWith(u'a') && t.endsWith(u'b'));
    for (QChar c : t.mid(1, 5))
        EXPECT_TRUE(c.isDigit());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Введите кол-во цифр"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quillet"));
}

TEST_F(GeneratedInserts, CountZeroDeletesTheSelection) {
    setDocument(QStringLiteral("a-b"), 1, 1);
    // Zero passes as a count: the selected dash is replaced by nothing, which leaves "ab".
    answer({QStringLiteral("0")});
    run(pastesymbolrndsymbol);
    EXPECT_EQ(tb.text(), QStringLiteral("ab"));
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Введите кол-во символов"));
}

TEST_F(GeneratedInserts, BadCountsAreAskedAgain) {
    setDocument(QString());
    // Five refusals and one accepted answer in a single run. The first four do not count as whole
    // numbers in range, the empty answer among them; 100001 is one above the limit for digits and
    // gets a message of its own.
    answer({QStringLiteral("abc"), QString(), QStringLiteral("3000000000"), QStringLiteral("12.5"),
            QStringLiteral("100001"), QStringLiteral("2,5")});
    run(pastesymbolrndnum);
    EXPECT_EQ(tb.text().size(), 2); // 2,5 rounds to the even 2
    const QString notWhole = QStringLiteral("Вы должны вводить целые числа");
    EXPECT_EQ(messages(), (QStringList{notWhole, notWhole, notWhole, notWhole,
                                       QStringLiteral("Можно вставить не больше 100000 цифр")}));
    for (const BoxRecord& b : ui.boxes) {
        if (b.kind == u"message") {
            EXPECT_EQ(b.icon, MsgIcon::Critical);
        }
    }
}

TEST_F(GeneratedInserts, TheLargestCountsAreBuilt) {
    setDocument(QString());
    // Both limits are inclusive, 100000 digits and 10000000 characters, and blanks between groups
    // of digits are accepted. The characters start at code 14, above line feed and carriage
    // return, so none of them is a break that could change the length.
    answer({QStringLiteral("100 000")});
    run(pastesymbolrndnum);
    EXPECT_EQ(tb.length(), 100'000);

    setDocument(QString());
    answer({QStringLiteral("10000001"), QStringLiteral("10 000 000")});
    run(pastesymbolrndsymbol);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Можно вставить не больше 10000000 символов")});
    EXPECT_EQ(tb.length(), 10'000'000);
}

TEST(DateAndTime, RussianForms) {
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(dateText(QDate(2026, 12, 18), ru), QStringLiteral("18.12.2026"));
    EXPECT_EQ(timeText(QTime(21, 5, 33), ru), QStringLiteral("21:05:33"));
    EXPECT_EQ(timeText(QTime(7, 0, 0), ru), QStringLiteral("07:00:00"));
    // The letter t stands for the time zone in Qt's time formats.
    EXPECT_FALSE(
        longTimeFormatWithoutZone(QLocale(QLocale::English, QLocale::UnitedStates)).contains(u't'));
}

TEST(DateAndTime, TimeInWords) {
    // The cases cover the Russian number forms: 1 and 21 take the singular, 2, 3 and 22 the form
    // for a few, 5, 12 and 14 the plural, and minutes need the feminine одна and две.
    struct Case {
        int h, m;
        const char* words;
    } cases[] = {
        {14, 5, "четырнадцать часов, пять минут"},
        {21, 22, "двадцать один час, двадцать две минуты"},
        {0, 0, "ноль часов, ноль минут"},
        {1, 1, "один час, одна минута"},
        {12, 10, "двенадцать часов, десять минут"},
        {2, 3, "два часа, три минуты"},
    };
    // The seconds are 59 to show that they are dropped and not rounded up to the next minute.
    for (const Case& c : cases)
        EXPECT_EQ(timeInWordsText(QTime(c.h, c.m, 59)), QString::fromUtf8(c.words));
}

TEST_F(GeneratedInserts, DateAndTimeCommandsInsertTheCurrentValues) {
    setDocument(QString());
    // Read before the command runs, so a change of date at midnight in between still matches one
    // of the two sides.
    const QDate before = QDate::currentDate();
    run(pastenowdate);
    const QString date = tb.text();
    EXPECT_TRUE(date == dateText(before) || date == dateText(QDate::currentDate()));
    setDocument(QString());
    run(pastenowtimr);
    EXPECT_TRUE(QTime::fromString(tb.text(), QStringLiteral("HH:mm:ss")).isValid())
        << tb.text().toStdString();
    setDocument(QString());
    run(pastenowtimeletter);
    EXPECT_TRUE(tb.text().contains(QStringLiteral(", "))) << tb.text().toStdString();
    // The stem shared by минута, минуты and минут, since the current minute is not known
    // beforehand.
    EXPECT_TRUE(tb.text().contains(QStringLiteral("мину"))) << tb.text().toStdString();
}

} // namespace
