/*
 * Translates the numbering style names of .docx and .odt into one enum and writes numbers in those
 * styles. Since both mappings end in the same enum, formatNumber() does not depend on which format
 * a list came from. Letters and Roman numerals are built by two helpers, which fall back to plain
 * digits for a number they cannot write.
 */
#include "office/labels.h"

namespace office {

// Names are matched exactly, case included. Ordinals and numbers in words are reduced to digits,
// and an unknown name also ends as Decimal, so its list still shows numbers.
NumberStyle numberStyleFromDocx(QStringView n) {
    if (n == u"decimal" || n == u"decimalEnclosedFullstop" || n == u"decimalEnclosedParen" ||
        n == u"ordinal" || n == u"cardinalText" || n == u"ordinalText")
        return NumberStyle::Decimal;
    if (n == u"decimalZero")
        return NumberStyle::DecimalZero;
    if (n == u"lowerLetter")
        return NumberStyle::LowerLetter;
    if (n == u"upperLetter")
        return NumberStyle::UpperLetter;
    if (n == u"lowerRoman")
        return NumberStyle::LowerRoman;
    if (n == u"upperRoman")
        return NumberStyle::UpperRoman;
    if (n == u"russianLower")
        return NumberStyle::LowerCyrillic;
    if (n == u"russianUpper")
        return NumberStyle::UpperCyrillic;
    if (n == u"bullet")
        return NumberStyle::Bullet;
    if (n == u"none")
        return NumberStyle::None;
    return NumberStyle::Decimal;
}

NumberStyle numberStyleFromOdf(QStringView n) {
    if (n.isEmpty())
        return NumberStyle::None;
    if (n == u"a")
        return NumberStyle::LowerLetter;
    if (n == u"A")
        return NumberStyle::UpperLetter;
    if (n == u"i")
        return NumberStyle::LowerRoman;
    if (n == u"I")
        return NumberStyle::UpperRoman;
    // Cyrillic а (U+0430) looks like Latin a but is another character, hence the escape. Testing
    // the prefix also accepts longer values that begin with this letter.
    if (n.startsWith(u"\u0430"))
        return NumberStyle::LowerCyrillic;
    if (n.startsWith(u"\u0410"))
        return NumberStyle::UpperCyrillic;
    // "1" lands here, and so does a value not matched above.
    return NumberStyle::Decimal;
}

namespace {

QString roman(int n) {
    static const struct {
        int value;
        const char* digits;
    } table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                 {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                 {5, "v"},    {4, "iv"},   {1, "i"}};
    // Zero and negative numbers have no Roman form, and from 4000 on the m's would only pile up.
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    QString out;
    // Taking the largest value first works because the table descends and lists the subtractive
    // pairs: 1994 gives m, cm, xc, iv. Keep that order when changing the table.
    for (const auto& t : table)
        while (n >= t.value) {
            out += QLatin1String(t.digits);
            n -= t.value;
        }
    return out;
}

// a..z, then aa..zz, as word processors letter lists.
QString letters(int n, QStringView alphabet) {
    if (n <= 0)
        return QString::number(n);
    const int size = int(alphabet.size());
    // With 26 letters, 28 gives repeat 27 / 26 + 1 = 2 and index 27 % 26 = 1, so "bb".
    const int repeat = (n - 1) / size + 1;
    // The cap keeps a huge number from making a huge label: 1665 would need 65 letters and gets
    // 64.
    return QString(qMin(repeat, 64), alphabet[(n - 1) % size]);
}

} // namespace

QString formatNumber(int n, NumberStyle style) {
    switch (style) {
    case NumberStyle::Decimal:
        return QString::number(n);
    case NumberStyle::DecimalZero:
        // 7 becomes "07"; 10 and negative numbers stay as they are.
        return n < 10 && n >= 0 ? QStringLiteral("0%1").arg(n) : QString::number(n);
    case NumberStyle::LowerLetter:
        return letters(n, u"abcdefghijklmnopqrstuvwxyz");
    case NumberStyle::UpperLetter:
        return letters(n, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case NumberStyle::LowerRoman:
        return roman(n);
    case NumberStyle::UpperRoman:
        // The digits used as a fallback pass through toUpper() unchanged.
        return roman(n).toUpper();
    case NumberStyle::LowerCyrillic:
        // The alphabet has 28 letters, without ё, й, ъ, ы and ь, so 29 is written "аа".
        return letters(n, u"абвгдежзиклмнопрстуфхцчшщэюя");
    case NumberStyle::UpperCyrillic:
        return letters(n, u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    case NumberStyle::Bullet:
        return QStringLiteral("\u2022");
    case NumberStyle::None:
        return {};
    }
    return {};
}

} // namespace office
