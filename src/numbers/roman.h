#pragma once
// Roman numerals.
#include "numbers/numeric.h"

#include <QString>

#include <optional>

// The value rounded to a whole number (halves to the even neighbour: 2,5
// gives II, 3,5 gives IV) in Roman numerals; thousands are repeated Ms
// without limit (5000 is MMMMM) and zero is empty text. Nothing for a
// null value, a negative one (Roman numerals have no sign) or one outside
// the 16-bit range the numerals are built in.
std::optional<QString> numtorym(const Numeric& value);
