// A document of 1,000,000 short paragraphs, 6 MB, read as the window reads
// a file: as RTF (one \par each) and as plain text of the same size, and the
// RTF alone into a document of its own. Each reports the memory it takes at
// its peak beyond what was resident before ("peak").
#include "document/documentcontrol.h"
#include "memory.h"
#include "rtf/rtf.h"

#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphs = 1'000'000;

const QByteArray& rtfDocument() {
    static const QByteArray data = [] {
        QByteArray d = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}\n";
        d.reserve(6 * kParagraphs + 64);
        for (int i = 0; i < kParagraphs; ++i)
            d += "x\\par\n";
        d += "}";
        return d;
    }();
    return data;
}

const QString& plainDocument() {
    static const QString text = [] {
        QString t;
        t.reserve(6 * kParagraphs);
        for (int i = 0; i < kParagraphs; ++i)
            t += QStringLiteral("xxxx\r\n");
        return t;
    }();
    return text;
}

void BM_ManyParagraphsRtf(benchmark::State& state) {
    const QByteArray& data = rtfDocument();
    benchmem::Peak peak;
    for (auto _ : state) {
        DocumentControl tb;
        peak.start();
        const IoResult r = tb.setTextRTF(data);
        state.counters["peak"] = peak.extraBytes();
        if (!r || tb.document()->blockCount() < kParagraphs)
            state.SkipWithError("not read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_ManyParagraphsPlainText(benchmark::State& state) {
    const QString& text = plainDocument();
    benchmem::Peak peak;
    for (auto _ : state) {
        DocumentControl tb;
        peak.start();
        tb.setText(text);
        state.counters["peak"] = peak.extraBytes();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_ManyParagraphsRtfReaderAlone(benchmark::State& state) {
    const QByteArray& data = rtfDocument();
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        benchmark::DoNotOptimize(rtf::read(data, c).ok);
    }
}

} // namespace

BENCHMARK(BM_ManyParagraphsRtf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ManyParagraphsPlainText)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ManyParagraphsRtfReaderAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
