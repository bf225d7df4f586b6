// Numbers, amounts and times in words: every documented example, and the
// corners of rounding, signs and the too-large marker.
#include "numbers/words.h"
#include "qtprinters.h"

#include "russianlocale.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The aliases further down reuse this fixture under other suite names. The TriadInWords test does
// without it, as its input is a group of digits that no locale has to read.
class RussianLocaleTest : public ::testing::Test {
    RussianLocale locale_;
};

// The forms go with one, with two to four, and with five and more. Calls pass them in this order,
// and swapping two would still compile.
const QString rub1 = QStringLiteral("рубль"), rub2 = QStringLiteral("рубля"),
              rub5 = QStringLiteral("рублей");
const QString kop1 = QStringLiteral("копейка"), kop2 = QStringLiteral("копейки"),
              kop5 = QStringLiteral("копеек");

// Both texts are UTF-8 and go through QString::fromUtf8 in the loops; a no-break space in an input
// would be garbled if read as Latin-1.
struct Case {
    const char* input; // as the user would select it
    const char* words;
};

using NumInWordsTest = RussianLocaleTest;

// Groups of three digits are worded separately and empty ones are skipped: 1000001000 has no
// millions and no units, so only the milliard and the thousand speak. "Тысяча" is feminine (одна,
// две) while the larger group names are masculine (один, два). 999999999999999 is the last number
// in words; one more gives the marker, which still takes a minus.
TEST_F(NumInWordsTest, WholeNumbers) {
    const Case cases[] = {
        {"0", "ноль"},
        {"1", "один"},
        {"2", "два"},
        {"21", "двадцать один"},
        {"100", "сто"},
        {"110", "сто десять"},
        {"115", "сто пятнадцать"},
        {"1000", "одна тысяча"},
        {"2001", "две тысячи один"},
        {"11000", "одиннадцать тысяч"},
        {"5000000", "пять миллионов"},
        {"1000000000", "один миллиард"},
        {"999999999999999",
         "девятьсот девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот "
         "девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять"},
        {"1000000000000000", "<много>"},
        {"-5", "минус пять"},
        {"1000001000", "один миллиард одна тысяча"},
        {"2000000000000", "два триллиона"},
        {"-1000000000000000", "минус <много>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumInWords(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;
}

// The part after the comma is a count of hundredths, not the digits as typed: "12,5" is 50
// hundredths and reads the same as "12,50". The sign is decided after rounding, so "-0,5" keeps
// its minus though its whole part is zero, and "-0,001" loses it.
TEST_F(NumInWordsTest, FractionsKeepTheirHundredthsInWords) {
    const Case cases[] = {
        {"12,5", "двенадцать, пятьдесят"},
        {"12,50", "двенадцать, пятьдесят"},
        {"0,01", "ноль, одна"}, // the hundredths are counted in the feminine
        {"-0,5", "минус ноль, пятьдесят"},
        {"7,001", "семь"},  // rounds to a whole number: nothing after the comma
        {"-0,001", "ноль"}, // rounds to zero: no sign word
        {"1 234,56", "одна тысяча двести тридцать четыре, пятьдесят шесть"},
        {"1\u00a0234,56", "одна тысяча двести тридцать четыре, пятьдесят шесть"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumInWords(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;
}

// Null and unreadable input travel as an empty optional through each of these functions, so a
// caller can tell them from zero, which has words of its own.
TEST_F(NumInWordsTest, NullAndNonNumbersGiveNothing) {
    EXPECT_EQ(NumInWords(Numeric()), std::nullopt);
    EXPECT_EQ(NumInWords(QStringLiteral("12.5")), std::nullopt); // not a number in Russian
    EXPECT_EQ(NumInWords(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(NumInWords(QString()), std::nullopt);
    // Given unit words must not leak into the result when there is no number: the answer is empty,
    // not a bare "рублей".
    EXPECT_EQ(NumberInWords(Numeric(), 1, rub1, rub2, rub5), std::nullopt);
    EXPECT_EQ(AmountInWords(Numeric(), 1, rub1, rub2, rub5, 2, kop1, kop2, kop5), std::nullopt);
    EXPECT_EQ(IntegerInWords(Numeric()), std::nullopt);
    EXPECT_EQ(TimeInWords(Numeric()), std::nullopt);
}

// A non-empty result starts with a blank, so groups can be joined by plain concatenation. "000"
// gives nothing at all, not even the unit word; otherwise a million would read "один миллион
// тысяч".
TEST(TriadInWords, GroupsWithTheirBlanks) {
    const QString t1 = QStringLiteral("тысяча"), t2 = QStringLiteral("тысячи"),
                  t5 = QStringLiteral("тысяч");
    // Gender 1 is masculine, 2 feminine and 3 neuter. It changes only the words for one and two,
    // and for two the neuter equals the masculine: два, две, два.
    struct TriadCase {
        const char* group;
        qint16 gender;
        const char* words;
    } cases[] = {
        {"000", 2, ""},
        {"001", 2, " одна тысяча"},
        {"011", 2, " одиннадцать тысяч"}, // the teen words bring the leading blank
        {"002", 1, " два тысячи"},
        {"002", 2, " две тысячи"},
        {"002", 3, " два тысячи"},
        {"001", 3, " одно тысяча"},
        {"105", 2, " сто пять тысяч"},
        {"340", 2, " триста сорок тысяч"},
        {"999", 2, " девятьсот девяносто девять тысяч"},
        {"224", 2, " двести двадцать четыре тысячи"},
        {"110", 2, " сто десять тысяч"},
        {"12", 2, ""},  // not three digits
        {"1a2", 2, ""}, // not digits
    };
    // Malformed groups are expected to give an empty text, the same as "000", so the result alone
    // does not tell the two apart.
    for (const TriadCase& c : cases)
        EXPECT_EQ(TriadInWords(QString::fromUtf8(c.group), c.gender, t1, t2, t5),
                  QString::fromUtf8(c.words))
            << c.group << " gender " << c.gender;
    // Empty unit words leave the blank after the words for one to four.
    EXPECT_EQ(TriadInWords(QStringLiteral("021"), 1, {}, {}, {}),
              QStringLiteral(" двадцать один "));
    // A group ending in two zeros keeps the trailing blank too, so a caller passing empty unit
    // words has to trim.
    EXPECT_EQ(TriadInWords(QStringLiteral("100"), 1, {}, {}, {}), QStringLiteral(" сто "));
}

using NumberInWordsTest = RussianLocaleTest;

// The last two digits choose the form. 11 to 14 take the form for five although they end in 1 to
// 4, hence 111 gives "рублей" but 21 gives "рубль". 1000 ends in 00 and takes it as well, as do
// zero and the marker.
TEST_F(NumberInWordsTest, UnitWordsAgree) {
    struct UnitCase {
        double value;
        const char* words;
    } cases[] = {
        {1234, "одна тысяча двести тридцать четыре рубля"},
        {1000, "одна тысяча рублей"},
        {1001, "одна тысяча один рубль"},
        {2000000, "два миллиона рублей"},
        {0, "ноль рублей"},
        {11, "одиннадцать рублей"},
        {12, "двенадцать рублей"},
        {14, "четырнадцать рублей"},
        {21, "двадцать один рубль"},
        {22, "двадцать два рубля"},
        {25, "двадцать пять рублей"},
        {111, "сто одиннадцать рублей"},
        {1e15, "<много> рублей"},
        {-1, "минус один рубль"},
        {-0.4, "ноль рублей"}, // rounds to zero: no sign word
        {2.5, "три рубля"},    // halves away from zero
        {-2.5, "минус три рубля"},
        {1.49, "один рубль"},
    };
    for (const UnitCase& c : cases)
        EXPECT_EQ(NumberInWords(c.value, 1, rub1, rub2, rub5), QString::fromUtf8(c.words))
            << c.value;
}

// Text is rounded to a whole number just as a double is: "1234,4" becomes 1234, whose last digit 4
// picks "рубля".
TEST_F(NumberInWordsTest, TextIsReadByTheLocale) {
    EXPECT_EQ(NumberInWords(QStringLiteral("1234,4"), 1, rub1, rub2, rub5),
              QStringLiteral("одна тысяча двести тридцать четыре рубля"));
    EXPECT_EQ(NumberInWords(QStringLiteral("12.5"), 1, rub1, rub2, rub5), std::nullopt);
    // IntegerInWords adds no unit word and, as these rows show, no blank after the number.
    EXPECT_EQ(IntegerInWords(QStringLiteral("-21")), QStringLiteral("минус двадцать один"));
    EXPECT_EQ(IntegerInWords(42), QStringLiteral("сорок два"));
}

// Only a final one or two shows the gender: neuter 31 ends in "одно", while neuter 22 ends in the
// same "два" as the masculine.
TEST_F(NumberInWordsTest, GenderOfTheUnit) {
    EXPECT_EQ(NumberInWords(1, gender::feminine, QStringLiteral("гривна"), QStringLiteral("гривни"),
                            QStringLiteral("гривен")),
              QStringLiteral("одна гривна"));
    EXPECT_EQ(NumberInWords(22, gender::neuter, QStringLiteral("окно"), QStringLiteral("окна"),
                            QStringLiteral("окон")),
              QStringLiteral("двадцать два окна"));
    EXPECT_EQ(NumberInWords(31, gender::neuter, QStringLiteral("окно"), QStringLiteral("окна"),
                            QStringLiteral("окон")),
              QStringLiteral("тридцать одно окно"));
}

using AmountInWordsTest = RussianLocaleTest;

// The amount is rounded to hundredths before it is split, so a carry reaches the whole part:
// "9,995" becomes 10,00 and reads as ten roubles. The same carry lifts "999999999999999,995" to
// 10^15 and so to the marker, with no hundredths left over.
TEST_F(AmountInWordsTest, RoublesAndKopecks) {
    // The amount is a Numeric so that one table can hold doubles, whole numbers and texts. 2.675
    // stands in it both ways because the nearest double lies slightly below it, at 2.67499..., and
    // rounding that binary value would give 67 kopecks instead of 68.
    struct AmountCase {
        Numeric amount;
        const char* words;
    } cases[] = {
        {1.01, "один рубль, одна копейка"},
        {-3, "минус три рубля, ноль копеек"},
        {-0.5, "минус ноль рублей, пятьдесят копеек"},
        {5, "пять рублей, ноль копеек"},
        {QStringLiteral("1234,56"),
         "одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"},
        {QStringLiteral("-0,5"), "минус ноль рублей, пятьдесят копеек"},
        {0.05, "ноль рублей, пять копеек"},
        {1e15, "<много> рублей, ноль копеек"},
        {-1e16, "минус <много> рублей, ноль копеек"},
        // Rounding to hundredths goes by the decimal digits as written.
        {QStringLiteral("2,675"), "два рубля, шестьдесят восемь копеек"},
        {2.675, "два рубля, шестьдесят восемь копеек"},
        {QStringLiteral("0,125"), "ноль рублей, тринадцать копеек"},
        {QStringLiteral("0,004"), "ноль рублей, ноль копеек"},
        {QStringLiteral("-0,004"), "ноль рублей, ноль копеек"}, // no "минус" for nothing
        {QStringLiteral("9,995"), "десять рублей, ноль копеек"},
        {QStringLiteral("999999999999999,995"), "<много> рублей, ноль копеек"},
        {QStringLiteral("1e3"), "одна тысяча рублей, ноль копеек"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(AmountInWords(c.amount, 1, rub1, rub2, rub5, 2, kop1, kop2, kop5),
                  QString::fromUtf8(c.words))
            << c.words;
}

using TimeInWordsTest = RussianLocaleTest;

// The value holds hours before the point and minutes as hundredths after it, not as a fraction of
// an hour: 14.05 is five minutes past, and 0.3 is thirty minutes, not three or eighteen.
TEST_F(TimeInWordsTest, HoursAndMinutes) {
    struct TimeCase {
        double value;
        const char* words;
    } cases[] = {
        {14.05, "четырнадцать часов, пять минут"},
        {0.3, "ноль часов, тридцать минут"},
        {21.22, "двадцать один час, двадцать две минуты"},
        {12.10, "двенадцать часов, десять минут"},
        {2.03, "два часа, три минуты"},
        {0, "ноль часов, ноль минут"},
        {1.01, "один час, одна минута"},
        {23.59, "двадцать три часа, пятьдесят девять минут"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(TimeInWords(c.value), QString::fromUtf8(c.words)) << c.value;
    // Every minute of the day, as the time insert builds its value: the
    // hundredths must come out as the minute, never one off.
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; ++m) {
            // The expected text comes from NumberInWords with masculine hours and feminine
            // minutes, so this loop checks how the value is split; the words themselves are pinned
            // by the table above.
            const QString expected =
                *NumberInWords(h, 1, QStringLiteral("час"), QStringLiteral("часа"),
                               QStringLiteral("часов")) +
                QStringLiteral(", ") +
                *NumberInWords(m, 2, QStringLiteral("минута"), QStringLiteral("минуты"),
                               QStringLiteral("минут"));
            // h + m / 100.0 is seldom exact in binary. 0.29 * 100 comes to 28.999999999999996, so
            // cutting off the fraction would say 28 minutes; the hundredths have to be rounded.
            EXPECT_EQ(TimeInWords(h + m / 100.0), expected) << h << ":" << m;
        }
}

} // namespace
