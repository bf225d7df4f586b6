#pragma once
// Whole numbers in other bases. Digits are 0-9 and then A-Z for 10 to 35.
#include <QString>

#include <optional>

// The text read as digits in the base by Horner's rule, after turning it
// to capitals. A character whose Windows-1251 code is above 64 counts as
// that code minus 55 ("A" is 10, "Z" 35); a decimal digit counts as
// itself; anything else (a sign, a blank, a separator) as 0. Digits are not
// checked against the base.
double ToDEC(double base, const QString& text);

// The largest value FromDEC writes exactly: beyond it a double no longer
// holds every whole number.
inline constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53

// The whole, non-negative value written in the base (2 to 36); 0 is "0".
// Nothing for a base outside 2 to 36 or a value that is negative, not
// whole or above kLargestExactWhole.
std::optional<QString> FromDEC(double base, double value);
