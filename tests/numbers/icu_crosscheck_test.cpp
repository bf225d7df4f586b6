// Our number words against a second, independent source: ICU's rule-based
// spell-out for Russian and its plural rules. Every number where the two
// disagree must be explained by one of the differences we keep on purpose,
// and each of those must actually show up, so the list stays honest.
#include "numbers/words.h"
#include "qtprinters.h"

#include <QList>
#include <QRandomGenerator>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString fromIcu(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

class IcuSpellOut {
public:
    IcuSpellOut() {
        UErrorCode status = U_ZERO_ERROR;
        format_ = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                               icu::Locale("ru"), status);
        ok_ = U_SUCCESS(status);
        status = U_ZERO_ERROR;
        plural_.reset(icu::PluralRules::forLocale(icu::Locale("ru"), status));
        ok_ = ok_ && U_SUCCESS(status);
    }
    bool ok() const { return ok_; }

    // "%spellout-cardinal-masculine", "-feminine" or "-neuter".
    QString words(qint64 n, const char* ruleSet) {
        UErrorCode status = U_ZERO_ERROR;
        format_->setDefaultRuleSet(icu::UnicodeString(ruleSet), status);
        icu::UnicodeString out;
        format_->format(static_cast<int64_t>(n), out);
        return U_SUCCESS(status) ? fromIcu(out) : QString();
    }
    // "one", "few", "many" or "other".
    QString plural(qint64 n) { return fromIcu(plural_->select(static_cast<int32_t>(n % 1000000))); }

private:
    std::unique_ptr<icu::RuleBasedNumberFormat> format_;
    std::unique_ptr<icu::PluralRules> plural_;
    bool ok_ = false;
};

// 0 to 1100, then a few hundred larger numbers: powers of ten and their
// neighbours, repeated digit patterns that exercise every group, and a
// fixed pseudo-random sample of every magnitude up to 10^17.
QList<qint64> numbersToCheck() {
    QList<qint64> list;
    for (qint64 n = 0; n <= 1100; ++n)
        list << n;
    for (qint64 p = 1000; p <= 100'000'000'000'000'000LL; p *= 10)
        for (qint64 k : {1, 2, 5, 11, 21, 99})
            list << (k > 9 ? p / 10 * k : p * k) << p - 1 << p + 1 << p + 12;
    for (qint64 pattern : {1001001001001LL, 2002002002002LL, 11011011011011LL, 21021021021021LL,
                           512512512512512LL, 999999999999999LL, 123456789012345LL})
        list << pattern << -pattern;
    QRandomGenerator rng(20261220);
    for (int digits = 4; digits <= 17; ++digits) {
        qint64 top = 1;
        for (int i = 0; i < digits; ++i)
            top *= 10;
        for (int i = 0; i < 25; ++i)
            list << qint64(rng.bounded(double(top)));
    }
    for (qint64 n : {-1, -2, -5, -21, -1000, -1100})
        list << n;
    return list;
}

struct ByDesign {
    const char* why;
    std::function<bool(qint64 n, const QString& ours, const QString& icu)> covers;
    int seen = 0;
};

TEST(IcuCrossCheck, WordsAgreeExceptWhereWeDifferOnPurpose) {
    IcuSpellOut icu;
    ASSERT_TRUE(icu.ok());
    constexpr qint64 kLimit = 1'000'000'000'000'000LL;
    QList<ByDesign> byDesign = {
        {"from 10^15 on we write the marker <много>; ICU goes on to квадриллион",
         [](qint64 n, const QString& ours, const QString&) {
             return (n >= kLimit || n <= -kLimit) &&
                    ours == (n < 0 ? QStringLiteral("минус <много>") : QStringLiteral("<много>"));
         }},
    };
    struct RuleSet {
        qint16 gender;
        const char* icuName;
    } ruleSets[] = {{gender::masculine, "%spellout-cardinal-masculine"},
                    {gender::feminine, "%spellout-cardinal-feminine"},
                    {gender::neuter, "%spellout-cardinal-neuter"}};

    int compared = 0;
    QStringList unexplained;
    for (qint64 n : numbersToCheck()) {
        for (const RuleSet& rs : ruleSets) {
            const QString ours = *NumberInWords(double(n), rs.gender, {}, {}, {});
            const QString theirs = icu.words(n, rs.icuName);
            ++compared;
            if (ours == theirs)
                continue;
            bool explained = false;
            for (ByDesign& d : byDesign)
                if (d.covers(n, ours, theirs)) {
                    ++d.seen;
                    explained = true;
                    break;
                }
            if (!explained)
                unexplained << QStringLiteral("%1 (%2): ours «%3», ICU «%4»")
                                   .arg(n)
                                   .arg(QLatin1String(rs.icuName), ours, theirs);
        }
    }
    EXPECT_GT(compared, 3 * 1400);
    EXPECT_TRUE(unexplained.isEmpty()) << unexplained.join(u'\n').toStdString();
    for (const ByDesign& d : byDesign)
        EXPECT_GT(d.seen, 0) << "difference listed but never seen: " << d.why;
}

TEST(IcuCrossCheck, UnitWordAgreesWithPluralRules) {
    IcuSpellOut icu;
    ASSERT_TRUE(icu.ok());
    for (qint64 n : numbersToCheck()) {
        if (n < 0 || n >= 1'000'000'000'000'000LL)
            continue; // the marker always takes the form for five, by design
        const QString words = *NumberInWords(double(n), gender::masculine, QStringLiteral("one"),
                                             QStringLiteral("few"), QStringLiteral("many"));
        EXPECT_EQ(words.section(u' ', -1), icu.plural(n)) << n << ": " << words.toStdString();
    }
}

} // namespace
