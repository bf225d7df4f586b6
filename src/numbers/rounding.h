#pragma once
// Rounding an amount to hundredths as a person reads it: on the decimal
// digits of the shortest text that gives the value back, halves away from
// zero. So 2,675 rounds to 2,68 and 0,125 to 0,13, though neither is exact
// in binary.
#include <QtGlobal>

struct Hundredths {
    bool negative = false; // only when the rounded amount is not zero
    bool tooLarge = false; // a whole part of sixteen digits or more
    quint64 whole = 0;     // valid unless tooLarge
    int cents = 0;         // 0 to 99
};

Hundredths roundToHundredths(double value);
