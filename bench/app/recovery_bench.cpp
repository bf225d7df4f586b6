// The recovery copy of a 1 MB and a 20 MB document: how long a copy takes
// to reach the disk, and how long the window's thread is held by it (the
// longest slice, which typing waits for at worst, and all slices together).
#include "app/recovery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Russian prose in paragraphs of ten runs, every third run bold, the
// characters counted in megabytes of text.
std::unique_ptr<QTextDocument> makeDocument(int megabytes) {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    QTextCharFormat plain, bold, italic;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    const QString words =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. ");
    const qsizetype size = qsizetype(megabytes) << 20;
    for (int i = 0; doc->characterCount() < size; ++i) {
        c.insertText(words, i % 3 == 0 ? bold : i % 7 == 0 ? italic : plain);
        if (i % 10 == 9)
            c.insertBlock();
    }
    return doc;
}

QTextDocument& document(int megabytes) {
    static std::unique_ptr<QTextDocument> one = makeDocument(1);
    static std::unique_ptr<QTextDocument> twenty;
    if (megabytes == 1)
        return *one;
    if (!twenty)
        twenty = makeDocument(20);
    return *twenty;
}

void BM_RecoveryWrite(benchmark::State& st) {
    QTextDocument& doc = document(int(st.range(0)));
    QTemporaryDir dir;
    Recovery recovery(doc, dir.path(), {});
    qint64 longest = 0, total = 0;
    for (auto _ : st) {
        recovery.resetTimes();
        recovery.writeSoon();
        while (recovery.pending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        longest = std::max(longest, recovery.longestSliceNs());
        total += recovery.totalSliceNs();
    }
    st.counters["blocked_longest_ms"] = double(longest) / 1e6;
    st.counters["blocked_total_ms"] = double(total) / 1e6 / double(st.iterations());
    st.counters["chars"] = double(doc.characterCount());
}

} // namespace

BENCHMARK(BM_RecoveryWrite)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
