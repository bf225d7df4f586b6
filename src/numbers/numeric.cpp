/*
 * Gives the held number or the parsed text as an optional double, with null and NaN both coming
 * out as nothing.
 */
#include "numbers/numeric.h"

#include "platform/numtest.h"

#include <cmath>

std::optional<double> Numeric::value() const {
    switch (kind_) {
    case Kind::Null:
        return std::nullopt;
    case Kind::Number:
        if (std::isnan(number_))
            return std::nullopt;
        return number_;
    case Kind::Text:
        return value(QLocale());
    }
    return std::nullopt;
}

std::optional<double> Numeric::value(const QLocale& locale) const {
    // Only text depends on a locale; the other kinds go to the plain overload, which never calls
    // back for them.
    if (kind_ != Kind::Text)
        return value();
    const std::optional<double> v = parseNumber(text_, locale);
    if (v && std::isnan(*v))
        return std::nullopt; // "nan" is no amount to write out
    return v;
}
