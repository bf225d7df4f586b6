// A million numbers in words, ours and ICU's, in one run.
#include "numbers/words.h"

#include <QRandomGenerator>
#include <QVector>

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Spells the same million pseudo-random integers through three routes: the program's number
// function, ICU's Russian rules and the program's amount function. The list is built on first use
// and shared, so all three see equal input. Each loop adds up the lengths of the strings and hands
// the sum to the benchmark library, which keeps the compiler from dropping the work.
constexpr int kCount = 1'000'000;

// Every magnitude from one digit to fifteen, in equal shares, fixed seed.
const QVector<qint64>& numbers() {
    static const QVector<qint64> list = [] {
        QVector<qint64> v;
        v.reserve(kCount);
        QRandomGenerator rng(1234567);
        for (int i = 0; i < kCount; ++i) {
            // The inner loop multiplies i % 15 times: i = 0 leaves top at 10, i = 14 brings it to
            // 10^15. The draw lies below top, so a class may also hold shorter numbers. All values
            // stay under 2^53, so their later conversion to double is exact.
            qint64 top = 10;
            for (int d = 1; d < 1 + i % 15; ++d)
                top *= 10;
            v << qint64(rng.bounded(double(top)));
        }
        return v;
    }();
    return list;
}

void NumberInWordsMillion(benchmark::State& state) {
    const QVector<qint64>& list = numbers();
    // Russian needs three noun forms: one for 1, one for 2 to 4 and one for 5 and up, with the
    // teens taking the last.
    const QString one = QStringLiteral("рубль"), two = QStringLiteral("рубля"),
                  five = QStringLiteral("рублей");
    for (auto _ : state) {
        qsizetype chars = 0;
        for (qint64 n : list)
            chars += NumberInWords(double(n), 1, one, two, five)->size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void IcuSpellOutMillion(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    // Built once outside the loop, so parsing the rules is not timed. It spells the number alone,
    // while the program's function is also given a noun.
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale("ru"), status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU has no Russian spell-out rules");
        return;
    }
    const QVector<qint64>& list = numbers();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (qint64 n : list) {
            // format() appends to its argument, so each number needs an empty string; a shared one
            // would keep growing and its length would be counted again and again.
            icu::UnicodeString out;
            format.format(static_cast<int64_t>(n), out);
            chars += out.length();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void AmountInWordsMillion(benchmark::State& state) {
    const QVector<qint64>& list = numbers();
    for (auto _ : state) {
        qsizetype chars = 0;
        // The remainder keeps the last eight digits, and the cast before the division keeps the
        // kopecks: 123456789012 gives 56789012, then 567890.12. The largest amount is 999999.99.
        for (qint64 n : list)
            chars += AmountInWords(double(n % 100'000'000) / 100, 1, QStringLiteral("рубль"),
                                   QStringLiteral("рубля"), QStringLiteral("рублей"), 2,
                                   QStringLiteral("копейка"), QStringLiteral("копейки"),
                                   QStringLiteral("копеек"))
                         ->size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

} // namespace

BENCHMARK(NumberInWordsMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuSpellOutMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(AmountInWordsMillion)->Unit(benchmark::kMillisecond);
