#pragma once
// Money amounts in words and the conversion of local money into dollars
// and euro at the user's rates.
#include "numbers/numeric.h"

#include <QLocale>
#include <QString>

#include <optional>

std::optional<QString> RoublesInWords(const Numeric& amount);
std::optional<QString> GrnInWords(const Numeric& amount);
std::optional<QString> DollarsInWords(const Numeric& amount);
std::optional<QString> EuroInWords(const Numeric& amount);

// A double as the platform writes one: up to 15 significant digits, the
// locale's decimal separator, no group separators, no trailing zeros, and
// the exponent form ("1,5E+20", "1E-05") only for very large or very small
// values.
QString doubleText(double value, const QLocale& locale = QLocale());

// The amount in the foreign currency, or nothing when the rate is not set
// (zero or less, or not a usable number): there is nothing to divide by.
std::optional<double> convertAmount(double amount, double rate);
