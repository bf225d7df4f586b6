// Currency words, the conversion text, Roman numerals and bases.
#include "numbers/bases.h"
#include "numbers/money.h"
#include "numbers/roman.h"
#include "qtprinters.h"

#include "russianlocale.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The locale_ member is built before a test body runs and destroyed after it, so whatever it sets
// up lasts for one test. The texts below with a decimal comma depend on it; the tests that pass
// plain numbers use TEST without a fixture.
class Russian : public ::testing::Test {
    RussianLocale locale_;
};

using Currency = Russian;

// Rows pair a function with a text, so one loop covers the four currencies. The QString made from
// amount turns into the Numeric parameter at the call. A negative amount below one still gets its
// sign word: "-0,5" has whole part 0, yet 50 hundredths remain to be negative.
TEST_F(Currency, AmountsInWords) {
    using Method = std::optional<QString> (*)(const Numeric&);
    struct Case {
        Method method;
        const char* amount;
        const char* words;
    } cases[] = {
        {RoublesInWords, "1234,56",
         "одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"},
        {GrnInWords, "2,02", "две гривни, две копейки"},
        {DollarsInWords, "21,21", "двадцать один доллар, двадцать один цент"},
        {EuroInWords, "5", "пять евро, ноль центов"},
        {RoublesInWords, "0", "ноль рублей, ноль копеек"},
        {RoublesInWords, "0,5", "ноль рублей, пятьдесят копеек"},
        {RoublesInWords, "-3", "минус три рубля, ноль копеек"},
        {RoublesInWords, "-0,5", "минус ноль рублей, пятьдесят копеек"},
        {RoublesInWords, "1,01", "один рубль, одна копейка"},
        {GrnInWords, "1,01", "одна гривна, одна копейка"},
        {DollarsInWords, "1,01", "один доллар, один цент"},
        {EuroInWords, "1,01", "один евро, один цент"},
        {GrnInWords, "22,22", "двадцать две гривни, двадцать две копейки"},
        {EuroInWords, "22,22", "двадцать два евро, двадцать два цента"},
        {DollarsInWords, "11,11", "одиннадцать долларов, одиннадцать центов"},
        {RoublesInWords, "1000000000000000", "<много> рублей, ноль копеек"},
        {GrnInWords, "5,55", "пять гривен, пятьдесят пять копеек"},
        {RoublesInWords, "1 234,56",
         "одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"},
        {RoublesInWords, "1\u00a0234,56",
         "одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"},
    };
    // The result is an optional; comparing it with a QString fails cleanly when it is empty, so a
    // row whose text is refused is reported with its amount.
    for (const Case& c : cases)
        EXPECT_EQ(c.method(QString::fromUtf8(c.amount)), QString::fromUtf8(c.words)) << c.amount;
    // A point is not the Russian decimal sign, so the text is refused outright instead of being
    // read as 12 or 125.
    EXPECT_EQ(RoublesInWords(QStringLiteral("12.5")), std::nullopt);
    EXPECT_EQ(RoublesInWords(Numeric()), std::nullopt);
}

TEST_F(Currency, ConversionText) {
    // A default-constructed QLocale takes the current default locale, which the fixture has to
    // have made Russian for the commas below.
    const QLocale ru;
    EXPECT_EQ(doubleText(*convertAmount(57, 28.5), ru), QStringLiteral("2"));
    // 100 / 28.5 is cut to 15 significant digits: one before the comma and 14 after it.
    EXPECT_EQ(doubleText(*convertAmount(100, 28.5), ru), QStringLiteral("3,50877192982456"));
    EXPECT_EQ(doubleText(-1.25, ru), QStringLiteral("-1,25"));
    // Numbers too large or too small for plain digits get an exponent with a sign and at least two
    // digits, so 1.5e-7 ends in E-07.
    EXPECT_EQ(doubleText(1e20, ru), QStringLiteral("1E+20"));
    EXPECT_EQ(doubleText(1.5e-7, ru), QStringLiteral("1,5E-07"));
    EXPECT_EQ(doubleText(123456789012345.0, ru), QStringLiteral("123456789012345"));
    EXPECT_EQ(doubleText(-0.0, ru), QStringLiteral("0"));
    // The sum is 0.30000000000000004 as a double; at 15 significant digits the tail vanishes.
    EXPECT_EQ(doubleText(0.1 + 0.2, ru), QStringLiteral("0,3"));
    EXPECT_EQ(doubleText(2.5, QLocale::c()), QStringLiteral("2.5"));
    // A rate of zero or below gives no result, so callers must test the optional before using it.
    EXPECT_EQ(convertAmount(10, 0), std::nullopt);
    EXPECT_EQ(convertAmount(100, -28.5), std::nullopt);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give II, 3.5 gives IV and 0.5 gives the empty
// text of zero. The words functions differ here, as they round halves away from zero. Above 3999
// the M simply repeats.
TEST(Roman, Numerals) {
    struct Case {
        double value;
        const char* roman;
    } cases[] = {
        {1, "I"},       {4, "IV"},       {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
        {4000, "MMMM"}, {5000, "MMMMM"}, {0, ""},           {2.5, "II"},
        {3.5, "IV"},    {0.5, ""},       {-0.4, ""},        {40, "XL"},
        {90, "XC"},     {444, "CDXLIV"}, {9, "IX"},         {1.5, "II"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numtorym(c.value), QString::fromUtf8(c.roman)) << c.value;
    EXPECT_EQ(numtorym(-1), std::nullopt);
    // The sign counts after rounding: -1.5 becomes -2 and is refused, while -0.4 in the table
    // becomes zero and is an empty text.
    EXPECT_EQ(numtorym(-1.5), std::nullopt);
    EXPECT_EQ(numtorym(40000), std::nullopt);
    EXPECT_EQ(numtorym(Numeric()), std::nullopt);
}

TEST_F(Russian, RomanReadsTextByTheLocale) {
    EXPECT_EQ(numtorym(QStringLiteral("2,5")), QStringLiteral("II"));
    EXPECT_EQ(numtorym(QStringLiteral("3,5")), QStringLiteral("IV"));
}

// A character without a digit value adds 0 but still takes up a place: "12,5" is 1*1000 + 2*100 +
// 0*10 + 5 = 1205.
TEST(Bases, ToDecimal) {
    struct Case {
        double base;
        const char* text;
        double value;
    } cases[] = {
        {10, "255", 255},
        {2, "101", 5},
        {16, "ff", 255},
        {16, "FF", 255},
        {36, "Z", 35},
        {10, "12,5", 1205},
        {10, "-5", 5},
        {10, "0", 0},
        {2, "12", 4}, // a digit above the base
                      // still adds its value
        {10, "", 0},
        {10, " 7", 7},
        {8, "777", 511},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToDEC(c.base, QString::fromUtf8(c.text)), c.value) << c.text;
    // Letters beyond Z count by their Windows-1251 code, a Cyrillic "А" (192) too.
    EXPECT_EQ(ToDEC(10, QStringLiteral("а")), 192 - 55);
    // The shift of 55 is the one that makes "A" (65) count 10. The small "а" above is 224 in the
    // code page, so getting 192 - 55 shows that letters are capitalised first.
    EXPECT_EQ(ToDEC(10, QStringLiteral("€")), 0x88 - 55);
    EXPECT_EQ(ToDEC(10, QStringLiteral("ダ")), 0); // not in the code page: "?" counts 0
}

// Zero must give the digit "0" and not an empty text. The last row is 2^53, up to which a double
// holds each whole number exactly: a 1 and 53 zeros.
TEST(Bases, FromDecimal) {
    struct Case {
        double base;
        double value;
        const char* text;
    } cases[] = {
        {16, 255, "FF"},
        {2, 255, "11111111"},
        {10, 5, "5"},
        {2, 0, "0"},
        {36, 0, "0"},
        {36, 35, "Z"},
        {36, 36, "10"},
        {10, 1205, "1205"},
        {16, 4294967295.0, "FFFFFFFF"},
        {2, 9007199254740992.0, "100000000000000000000000000000000000000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromDEC(c.base, c.value), QString::fromUtf8(c.text)) << c.value;
    for (int base = 2; base <= 36; ++base) {
        EXPECT_EQ(FromDEC(base, 0), QStringLiteral("0")) << base;
        // "101" in base b is b*b + 1, so 5 for base 2 and 1297 for base 36, and must come back as
        // the same digits.
        EXPECT_EQ(FromDEC(base, ToDEC(base, QStringLiteral("101"))), QStringLiteral("101")) << base;
    }
    // Bases outside 2 to 36, negative values, values too large and fractions give no result;
    // nothing is rounded or clamped.
    EXPECT_EQ(FromDEC(1, 5), std::nullopt);
    EXPECT_EQ(FromDEC(37, 5), std::nullopt);
    EXPECT_EQ(FromDEC(10, -1), std::nullopt);
    EXPECT_EQ(FromDEC(10, 1e300), std::nullopt);
    EXPECT_EQ(FromDEC(10, 2.5), std::nullopt);
}

} // namespace
