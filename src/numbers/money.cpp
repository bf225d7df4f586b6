/*
 * Supplies the currency names and genders for amounts in words, writes doubles as text for the
 * document, and divides an amount by a rate. The four currency functions differ only in what they
 * pass to AmountInWords, whose result they return unchanged.
 */
#include "numbers/money.h"

#include "numbers/words.h"

#include <cmath>
#include <cstdio>

std::optional<QString> RoublesInWords(const Numeric& amount) {
    return AmountInWords(amount, gender::masculine, QStringLiteral("рубль"),
                         QStringLiteral("рубля"), QStringLiteral("рублей"), gender::feminine,
                         QStringLiteral("копейка"), QStringLiteral("копейки"),
                         QStringLiteral("копеек"));
}

std::optional<QString> GrnInWords(const Numeric& amount) {
    // The main unit is feminine here, unlike the rouble, dollar and euro.
    return AmountInWords(amount, gender::feminine, QStringLiteral("гривна"),
                         QStringLiteral("гривни"), QStringLiteral("гривен"), gender::feminine,
                         QStringLiteral("копейка"), QStringLiteral("копейки"),
                         QStringLiteral("копеек"));
}

std::optional<QString> DollarsInWords(const Numeric& amount) {
    return AmountInWords(amount, gender::masculine, QStringLiteral("доллар"),
                         QStringLiteral("доллара"), QStringLiteral("долларов"), gender::masculine,
                         QStringLiteral("цент"), QStringLiteral("цента"), QStringLiteral("центов"));
}

std::optional<QString> EuroInWords(const Numeric& amount) {
    // The word does not decline, so one form serves for all three.
    const QString euro = QStringLiteral("евро");
    return AmountInWords(amount, gender::masculine, euro, euro, euro, gender::masculine,
                         QStringLiteral("цент"), QStringLiteral("цента"), QStringLiteral("центов"));
}

QString doubleText(double value, const QLocale& locale) {
    if (!std::isfinite(value))
        return locale.toString(value);
    // Negative zero compares equal to 0 and is replaced by plain zero.
    if (value == 0)
        value = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString out;
    for (const char* p = buf; *p; ++p) {
        switch (*p) {
        case '.':
            out += locale.decimalPoint();
            break;
        case '-':
            // Only a leading minus takes the locale's sign; the one in an exponent stays a hyphen,
            // as in "1E-05".
            out += out.isEmpty() ? locale.negativeSign() : QStringLiteral("-");
            break;
        case 'e':
            out += u'E';
            break;
        default:
            out += QLatin1Char(*p);
        }
    }
    return out;
}

std::optional<double> convertAmount(double amount, double rate) {
    // Written as a negation so that a NaN rate is refused too; an infinite rate would turn any
    // finite amount into 0.
    if (!(rate > 0) || !std::isfinite(rate))
        return std::nullopt;
    return amount / rate;
}
