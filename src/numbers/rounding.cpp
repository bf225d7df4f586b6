#include "numbers/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

Hundredths roundToHundredths(double value) {
    Hundredths h;
    const double a = std::fabs(value);
    // From 10^15 on the whole part has sixteen digits or more; a double
    // that large has nothing left below its point either.
    if (!std::isfinite(value) || a >= 1e15) {
        h.tooLarge = true;
        h.negative = value < 0;
        return h;
    }
    // The shortest digits that read back as the value: "d.ddde±x".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific);
    *res.ptr = '\0';
    char digits[24];
    int count = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < 20)
            digits[count++] = *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    // value * 100 has exponent + 3 digits before its point (at most 17 here);
    // take them, then round on the first digit cut off, halves away from zero.
    const int k = exponent + 3;
    quint64 scaled = 0;
    for (int i = 0; i < k; ++i)
        scaled = scaled * 10 + quint64(i < count ? digits[i] - '0' : 0);
    const int next = (k >= 0 && k < count) ? digits[k] - '0' : 0;
    if (next >= 5)
        ++scaled;
    h.cents = int(scaled % 100);
    h.whole = scaled / 100;
    if (h.whole >= 1'000'000'000'000'000ULL)
        h.tooLarge = true; // 999999999999999,995 rounds up into sixteen digits
    h.negative = value < 0 && scaled != 0;
    return h;
}
