#include "numbers/words.h"

#include "numbers/rounding.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The word tables. Leading and trailing blanks are part of the words: they
// give the result its spacing, one blank between words.
constexpr QStringView kHundreds[10] = {u"",           u" сто",      u" двести",   u" триста",
                                       u" четыреста", u" пятьсот",  u" шестьсот", u" семьсот",
                                       u" восемьсот", u" девятьсот"};
// Index 1 is never used: a tens digit of 1 takes the teen words.
constexpr QStringView kTens[10] = {u"",
                                   u"",
                                   u" двадцать",
                                   u" тридцать",
                                   u" сорок",
                                   u" пятьдесят",
                                   u" шестьдесят",
                                   u" семьдесят",
                                   u" восемьдесят",
                                   u" девяносто"};
constexpr QStringView kTeens[10] = {u"десять",       u"одиннадцать", u"двенадцать",  u"тринадцать",
                                    u"четырнадцать", u"пятнадцать",  u"шестнадцать", u"семнадцать",
                                    u"восемнадцать", u"девятнадцать"};
// Units 5 to 9 (and the empty 0) are followed by a blank and the form for five.
constexpr QStringView kUnitsFive[10] = {u"",      u"",       u"",      u"",        u"",
                                        u" пять", u" шесть", u" семь", u" восемь", u" девять"};
// By gender; index 0 stands for an unknown code and reads as masculine.
constexpr QStringView kOne[4] = {u" один ", u" один ", u" одна ", u" одно "};
constexpr QStringView kTwo[4] = {u" два ", u" два ", u" две ", u" два "};

struct Scale {
    qint16 gender;
    QStringView one, two, five;
};
// Trillions, milliards, millions, thousands: the first four groups of the
// fifteen digits.
constexpr Scale kScales[4] = {
    {gender::masculine, u"триллион", u"триллиона", u"триллионов"},
    {gender::masculine, u"миллиард", u"миллиарда", u"миллиардов"},
    {gender::masculine, u"миллион", u"миллиона", u"миллионов"},
    {gender::feminine, u"тысяча", u"тысячи", u"тысяч"},
};

constexpr quint64 kTooLarge = 1'000'000'000'000'000ULL; // 10^15: sixteen digits
constexpr QStringView kZero = u"ноль ";
constexpr QStringView kMany = u" <много> ";
constexpr QStringView kMinus = u"минус";

int genderIndex(qint16 g) {
    return (g >= 1 && g <= 3) ? g : 0;
}

// The words are built in a buffer on the stack and copied out once,
// trimmed: this is the hot path of every number in words. The capacity is
// an upper bound of the longest result: five groups of at most 32
// characters with their unit words, and the sign word.
class Builder {
public:
    explicit Builder(qsizetype longestForm) {
        const qsizetype capacity = 5 * (32 + 12) + 16 + longestForm * 2;
        if (capacity > qsizetype(sizeof stack_ / sizeof stack_[0])) {
            heap_ = std::make_unique<char16_t[]>(size_t(capacity));
            begin_ = heap_.get();
        } else {
            begin_ = stack_;
        }
        end_ = begin_;
    }
    void add(QStringView s) {
        if (s.isEmpty())
            return; // an empty unit word may have no data at all
        std::memcpy(end_, s.utf16(), size_t(s.size()) * sizeof(char16_t));
        end_ += s.size();
    }
    void add(char16_t c) { *end_++ = c; }
    QString text() const { return QString(reinterpret_cast<const QChar*>(begin_), end_ - begin_); }
    // The text without blanks at either end.
    QString trimmed() const {
        const char16_t* b = begin_;
        const char16_t* e = end_;
        while (e > b && e[-1] == u' ')
            --e;
        while (b < e && *b == u' ')
            ++b;
        return QString(reinterpret_cast<const QChar*>(b), e - b);
    }

private:
    char16_t stack_[512];
    std::unique_ptr<char16_t[]> heap_;
    char16_t* begin_;
    char16_t* end_;
};

// One group of three digits with its unit word. The all-zero group adds
// nothing.
void appendTriad(Builder& out, int d1, int d2, int d3, qint16 g, QStringView one, QStringView two,
                 QStringView five) {
    if (d1 == 0 && d2 == 0 && d3 == 0)
        return;
    out.add(kHundreds[d1]);
    if (d2 == 1) {
        out.add(u' ');
        out.add(kTeens[d3]);
        out.add(u' ');
        out.add(five);
        return;
    }
    out.add(kTens[d2]);
    switch (d3) {
    case 1:
        out.add(kOne[genderIndex(g)]);
        out.add(one);
        break;
    case 2:
        out.add(kTwo[genderIndex(g)]);
        out.add(two);
        break;
    case 3:
        out.add(u" три ");
        out.add(two);
        break;
    case 4:
        out.add(u" четыре ");
        out.add(two);
        break;
    default:
        out.add(kUnitsFive[d3]);
        out.add(u' ');
        out.add(five);
        break;
    }
}

void appendTriad(Builder& out, int group, qint16 g, QStringView one, QStringView two,
                 QStringView five) {
    appendTriad(out, group / 100, group / 10 % 10, group % 10, g, one, two, five);
}

QString numberWords(bool negative, quint64 n, bool tooLarge, qint16 g, QStringView one,
                    QStringView two, QStringView five) {
    Builder w(std::max({one.size(), two.size(), five.size()}));
    if (!tooLarge && n >= kTooLarge)
        tooLarge = true;
    if (!tooLarge && n == 0) {
        // No sign word for zero, even for a negative value that rounds to it.
        w.add(kZero);
        w.add(five);
        return w.trimmed();
    }
    if (negative)
        w.add(kMinus);
    if (tooLarge) {
        w.add(kMany);
        w.add(five);
    } else {
        const int groups[5] = {int(n / 1'000'000'000'000ULL), int(n / 1'000'000'000ULL % 1000),
                               int(n / 1'000'000ULL % 1000), int(n / 1000ULL % 1000),
                               int(n % 1000)};
        for (int i = 0; i < 4; ++i)
            appendTriad(w, groups[i], kScales[i].gender, kScales[i].one, kScales[i].two,
                        kScales[i].five);
        if (groups[4] == 0) {
            // A whole number of thousands still names its unit: "одна тысяча рублей".
            w.add(u' ');
            w.add(five);
        } else {
            appendTriad(w, groups[4], g, one, two, five);
        }
    }
    return w.trimmed();
}

} // namespace

QString TriadInWords(const QString& group, qint16 g, const QString& one, const QString& two,
                     const QString& five) {
    if (group.size() != 3)
        return QString();
    int d[3];
    for (int i = 0; i < 3; ++i) {
        const QChar c = group.at(i);
        if (c < u'0' || c > u'9')
            return QString();
        d[i] = c.unicode() - u'0';
    }
    Builder out(std::max({one.size(), two.size(), five.size()}));
    appendTriad(out, d[0], d[1], d[2], g, one, two, five);
    return out.text();
}

std::optional<QString> NumberInWords(const Numeric& value, qint16 g, const QString& one,
                                     const QString& two, const QString& five) {
    const std::optional<double> v = value.value();
    if (!v)
        return std::nullopt;
    const double a = std::round(std::fabs(*v)); // halves away from zero
    const bool tooLarge = !(a < double(kTooLarge));
    const quint64 n = tooLarge ? 0 : quint64(a);
    return numberWords(*v < 0, n, tooLarge, g, one, two, five);
}

std::optional<QString> AmountInWords(const Numeric& amount, qint16 wholeGender,
                                     const QString& wholeOne, const QString& wholeTwo,
                                     const QString& wholeFive, qint16 fractionGender,
                                     const QString& fractionOne, const QString& fractionTwo,
                                     const QString& fractionFive) {
    const std::optional<double> v = amount.value();
    if (!v)
        return std::nullopt;
    const Hundredths h = roundToHundredths(*v);
    QString out;
    out.reserve(240);
    // The sign belongs to the amount as rounded, not to its whole part:
    // -0,5 is "минус ноль рублей, пятьдесят копеек". Both parts below are
    // written unsigned, so the sign is never doubled.
    if (h.negative)
        out += u"минус ";
    out += numberWords(false, h.whole, h.tooLarge, wholeGender, wholeOne, wholeTwo, wholeFive);
    out += u", ";
    out += numberWords(false, quint64(h.cents), false, fractionGender, fractionOne, fractionTwo,
                       fractionFive);
    return out;
}

std::optional<QString> IntegerInWords(const Numeric& value) {
    return NumberInWords(value, gender::masculine, QString(), QString(), QString());
}

std::optional<QString> NumInWords(const Numeric& amount) {
    std::optional<QString> s =
        AmountInWords(amount, gender::masculine, QString(), QString(), QString(), gender::feminine,
                      QString(), QString(), QString());
    // A whole number ends in the empty hundredths ", ноль": drop them.
    if (s && s->endsWith(u", ноль"))
        s->chop(6);
    return s;
}

std::optional<QString> TimeInWords(const Numeric& amount) {
    return AmountInWords(amount, gender::masculine, QStringLiteral("час"), QStringLiteral("часа"),
                         QStringLiteral("часов"), gender::feminine, QStringLiteral("минута"),
                         QStringLiteral("минуты"), QStringLiteral("минут"));
}
