// The code-page detector: one detection on a 64 KB sample, which must stay
// well under a millisecond (also for random bytes, where the choice does
// not settle early and the whole sample is scored), and on a 100 MB file, which samples it and
// so costs no more; beside it, reading the whole 100 MB file in the
// detected code page, which is linear in its size.
#include "text/cyrillic_codecs.h"
#include "text/detect.h"

#include <benchmark/benchmark.h>

namespace {

using cyrillic::Codepage;

QByteArray russianText(Codepage cp, qsizetype size) {
    const QString line = QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. "
        "Широкая электрификация южных губерний даст мощный толчок подъёму сельского "
        "хозяйства. В чащах юга жил бы цитрус? Да, но фальшивый экземпляр! 1234\r\n");
    const QByteArray bytes = cyrillic::encode(cp, line);
    QByteArray out;
    out.reserve(size + bytes.size());
    while (out.size() < size)
        out += bytes;
    out.truncate(size);
    return out;
}

void detect64k(benchmark::State& state) {
    const auto cp = static_cast<Codepage>(state.range(0));
    const QByteArray bytes = russianText(cp, 64 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(cyrillic::detectCodepage(bytes));
    state.SetLabel(cyrillic::codepageName(cp).toStdString());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(detect64k)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The worst case: 64 KB of random bytes, in which no reading pulls ahead,
// so the whole sample is scored.
void detectGarbage64k(benchmark::State& state) {
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    quint32 seed = 26;
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(cyrillic::detectCodepage(bytes));
}
BENCHMARK(detectGarbage64k)->Unit(benchmark::kMicrosecond);

// Small letters without я and ё read the same in Mac Cyrillic as in
// Windows-1251: the two never pull apart, and must not keep the scoring on.
void detectAlike64k(benchmark::State& state) {
    QString line = QStringLiteral("широкая электрификация южных губерний даст мощный толчок "
                                  "подъёму сельского хозяйства, ");
    line.remove(u'я').replace(u'ё', u'е');
    QByteArray bytes;
    while (bytes.size() < 64 * 1024)
        bytes += cyrillic::encode(Codepage::MacCyrillic, line);
    for (auto _ : state)
        benchmark::DoNotOptimize(cyrillic::detectCodepage(bytes));
}
BENCHMARK(detectAlike64k)->Unit(benchmark::kMicrosecond);

const QByteArray& file100m() {
    static const QByteArray bytes = russianText(Codepage::Koi8r, 100 << 20);
    return bytes;
}

void detect100m(benchmark::State& state) {
    const QByteArray& bytes = file100m();
    for (auto _ : state)
        benchmark::DoNotOptimize(cyrillic::detectCodepage(bytes));
}
BENCHMARK(detect100m)->Unit(benchmark::kMicrosecond);

void detectAndDecode100m(benchmark::State& state) {
    const QByteArray& bytes = file100m();
    for (auto _ : state) {
        const QString text = cyrillic::decode(cyrillic::detectCodepage(bytes), bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(detectAndDecode100m)->Unit(benchmark::kMillisecond);

// A 100 MB file of ASCII with its Russian at 30 MB, away from the start,
// the middle and the end: the search for the first byte of 0x80 or more
// runs through the 30 MB before it.
void detectLateRussian100m(benchmark::State& state) {
    QByteArray bytes(100 << 20, 'a');
    const QByteArray russian = russianText(Codepage::Cp866, 4096);
    bytes.replace(30 << 20, russian.size(), russian);
    for (auto _ : state)
        benchmark::DoNotOptimize(cyrillic::detectCodepage(bytes));
}
BENCHMARK(detectLateRussian100m)->Unit(benchmark::kMillisecond);

} // namespace
