/*
 * Writes a number in Roman numerals by taking away the largest fitting value again and again.
 */
#include "numbers/roman.h"

#include <cmath>

namespace {
struct RomanPair {
    int value;
    const char* numeral;
};
// Must stay in falling order, with the subtractive pairs in place: 1994 gives M, CM, XC, IV.
constexpr RomanPair kRoman[13] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                  {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                  {5, "V"},    {4, "IV"},   {1, "I"}};
} // namespace

std::optional<QString> numtorym(const Numeric& value) {
    const std::optional<double> v = value.value();
    if (!v)
        return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4. Zero passes the range test and gives an empty text.
    const double r = std::nearbyint(*v); // halves to even, the default rounding mode
    if (r < 0 || r > 32767)
        return std::nullopt;
    int n = int(r);
    QString out;
    for (const RomanPair& p : kRoman) {
        while (n >= p.value) {
            out += QLatin1String(p.numeral);
            n -= p.value;
        }
        if (n == 0)
            break;
    }
    return out;
}
