/*
 * Converts numbers between digit text in a given base and double, reading from the first digit and
 * writing from the last.
 */
#include "numbers/bases.h"

#include "text/cp1251.h"

#include <cmath>

double ToDEC(double base, const QString& text) {
    const QString upper = text.toUpper();
    double d = 0;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const QChar c = upper.at(i);
        int code = cp1251::fromUnicode(c);
        // Code 63 matches neither digit range below, so the character adds zero but still holds a
        // place.
        if (code < 0)
            code = '?'; // what the code page writes for a character it lacks
        int digit = 0;
        if (code > 64)
            digit = code - 55;
        else if (code >= '0' && code <= '9')
            digit = code - '0';
        d += digit;
        if (i + 1 < upper.size())
            d *= base;
    }
    return d;
}

std::optional<QString> FromDEC(double base, double value) {
    // The negated range test also turns away NaN.
    if (!(base >= 2 && base <= 36) || base != std::floor(base))
        return std::nullopt;
    if (!(value >= 0 && value <= kLargestExactWhole) || value != std::floor(value))
        return std::nullopt;
    QString out;
    // Runs at least once, so 0 gives "0"; 26 in base 16 yields A, then 1: "1A".
    do {
        const double r = std::fmod(value, base);
        value = (value - r) / base;
        const int digit = int(r);
        out.prepend(QChar(digit < 10 ? u'0' + digit : u'A' + digit - 10));
    } while (value != 0);
    return out;
}
