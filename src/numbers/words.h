#pragma once
// Russian cardinal numbers in words, with the unit word that follows them
// in agreement: "один рубль", "две тысячи", "пять минут".
//
// A gender code chooses the words for 1 and 2 in the last place of a group
// of three digits: 1 masculine, 2 feminine, 3 neuter. The three unit forms
// are the one used after 1 ("рубль"), after 2 to 4 ("рубля") and after 0,
// 5 to 9, the teens, zero and the too-large marker ("рублей"); any of them
// may be empty.
#include "numbers/numeric.h"

#include <QString>

#include <optional>

namespace gender {
inline constexpr qint16 masculine = 1;
inline constexpr qint16 feminine = 2;
inline constexpr qint16 neuter = 3;
} // namespace gender

// The words of one group of exactly three decimal digits with its unit word,
// with the blanks of the word tables (a leading one, and a trailing one
// after the words for one to four); empty text for "000" and for anything
// that is not three digits.
QString TriadInWords(const QString& group, qint16 gender, const QString& one, const QString& two,
                     const QString& five);

// The whole number nearest the value (halves away from zero) in words,
// followed by the unit word in agreement, without blanks at either end.
// From 10^15 on the number is written as "<много>". Null for a null value.
std::optional<QString> NumberInWords(const Numeric& value, qint16 gender, const QString& one,
                                     const QString& two, const QString& five);

// The amount rounded to hundredths (halves away from zero, on the decimal
// digits as written): sign word, the whole part in words with its unit,
// ", " and the hundredths in words with theirs. Null for a null amount.
std::optional<QString> AmountInWords(const Numeric& amount, qint16 wholeGender,
                                     const QString& wholeOne, const QString& wholeTwo,
                                     const QString& wholeFive, qint16 fractionGender,
                                     const QString& fractionOne, const QString& fractionTwo,
                                     const QString& fractionFive);

// NumberInWords with masculine words and no unit.
std::optional<QString> IntegerInWords(const Numeric& value);

// The number's words alone, masculine, no unit: "двадцать один", "минус
// пять". A fraction that survives rounding to hundredths follows after a
// comma, in words: 12,5 gives "двенадцать, пятьдесят".
std::optional<QString> NumInWords(const Numeric& amount);

// The whole part counts hours, the two decimals minutes: 14.05 gives
// "четырнадцать часов, пять минут".
std::optional<QString> TimeInWords(const Numeric& amount);
