#pragma once
// The number test shared by the settings, numbers and money commands.
#include <QLocale>
#include <QString>

#include <optional>

class Services;

// The value of a number written by the locale's rules: digits with an
// optional sign, the locale's decimal and group separators (a blank or a
// no-break space also counts as a group separator where the locale groups
// with one), an exponent. Empty text, or anything else, is no number.
std::optional<double> parseNumber(const QString& text, const QLocale& locale = QLocale());

// True when the value is a number; otherwise shows "Вы выделили не число"
// with the critical icon and returns false.
bool numtest(Services& ui, const QString& value);
