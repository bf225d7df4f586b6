#include "numbers/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

Hundredths roundToHundredths(double value) {
    Hundredths h;
    if (!std::isfinite(value)) {
        h.tooLarge = true;
        h.negative = value < 0;
        return h;
    }
    // The shortest digits that read back as the value: "d.ddde±x".
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *res.ptr = '\0';
    std::string digits;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = (p < res.ptr) ? std::atoi(p + 1) : 0;

    // value * 100 has exponent + 3 digits before its point.
    const int k = exponent + 3;
    std::string scaled; // the digits of value * 100, truncated
    int next = 0;       // the first digit cut off
    if (k <= 0) {
        scaled = "0";
        next = (k == 0 && !digits.empty()) ? digits[0] - '0' : 0;
    } else {
        scaled = digits.substr(0, std::min<size_t>(digits.size(), size_t(k)));
        scaled.append(size_t(k) - scaled.size(), '0');
        next = size_t(k) < digits.size() ? digits[size_t(k)] - '0' : 0;
    }
    if (next >= 5) {
        int i = int(scaled.size()) - 1;
        for (; i >= 0 && scaled[size_t(i)] == '9'; --i)
            scaled[size_t(i)] = '0';
        if (i < 0)
            scaled.insert(scaled.begin(), '1');
        else
            ++scaled[size_t(i)];
    }
    if (scaled.size() < 3)
        scaled.insert(0, 3 - scaled.size(), '0');
    h.cents = (scaled[scaled.size() - 2] - '0') * 10 + (scaled.back() - '0');
    std::string whole = scaled.substr(0, scaled.size() - 2);
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    if (whole.size() > 15) {
        h.tooLarge = true;
    } else {
        for (char c : whole)
            h.whole = h.whole * 10 + quint64(c - '0');
    }
    h.negative = value < 0 && (h.tooLarge || h.whole != 0 || h.cents != 0);
    return h;
}
