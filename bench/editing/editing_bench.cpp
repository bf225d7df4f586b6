// Replace all, line sorting and the status line at the sizes people meet
// in large documents. Sorting is measured next to GNU sort -f on the same
// lines, in the same run.
#include "app/layout.h"
#include "command/command.h"
#include "editing/find.h"
#include "editing/replace.h"
#include "editing/sortlines.h"
#include "fakewindow.h"
#include "platform/scriptedservices.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times case-blind replacement, Russian line sorting and status text building over inputs built
// once, on first use, and then shared. Each benchmark fetches or prepares its input before its
// timed loop, so building the text stays out of the figures. The sort is paired with an external
// process that gets the same lines from a file. The command benchmark goes through a document
// control and scripted answers instead of calling the replacing function directly, and so also
// bears the cost of moving the text in and out.
const QLocale ru(QLocale::Russian, QLocale::Russia);

// 20 million characters holding the word in mixed case 1,000,000 times.
const QString& bigDocument() {
    static const QString text = [] {
        const QString units[] = {
            QStringLiteral("Кот пришёл домой.\r\n"), // 19 characters each
            QStringLiteral("Там КОТ, и мышь!\r\n "),
            QStringLiteral("Спит кОт на печи\r\n "),
            QStringLiteral("The cat and кот. \r\n"),
        };
        // A unit of 19 characters and the space added after it make 20, so a million units fill
        // the reserved 20,000,000 exactly and the string never grows while it is built.
        QString s;
        s.reserve(20'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            s += units[i % 4] + u' ';
        return s;
    }();
    return text;
}

void BM_ReplaceAll20MB(benchmark::State& state) {
    const QString& text = bigDocument();
    // Both words have three letters, so a correct replacement leaves "result" equal to "chars"; a
    // difference between the counters points to a wrong result, not to a slower one.
    qsizetype size = 0;
    for (auto _ : state) {
        QString out = replaceAllNoCase(text, u"кот", u"пёс");
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["chars"] = double(text.size());
    state.counters["result"] = double(size);
    // The size counts UTF-16 units of two bytes each, hence the factor of 2.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ReplaceAll20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The searched word occurs in none of the four units, so this is the cost of scanning alone, to
// set against the run with a million matches.
void BM_ReplaceAllNoMatch20MB(benchmark::State& state) {
    const QString& text = bigDocument();
    for (auto _ : state) {
        QString out = replaceAllNoCase(text, u"собака", u"пёс");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReplaceAllNoMatch20MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200,000 lines of one to four words, Cyrillic and Latin, mixed case.
const QStringList& lines() {
    static const QStringList list = [] {
        const QString letters =
            QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz");
        // The fixed seed gives the same lines in every run, which keeps timings comparable.
        // Changing the seed, or the order of the calls to rng, changes the data.
        QRandomGenerator rng(20261220);
        QStringList out;
        out.reserve(200'000);
        for (int i = 0; i < 200'000; ++i) {
            QString line;
            const int words = 1 + int(rng.bounded(4));
            for (int w = 0; w < words; ++w) {
                if (w)
                    line += u' ';
                // bounded(9) yields 0 to 8, so a word has 2 to 10 letters; with one to four words,
                // a line runs from 2 to 43 characters, spaces included.
                const int len = 2 + int(rng.bounded(9));
                for (int k = 0; k < len; ++k) {
                    QChar c = letters[int(rng.bounded(int(letters.size())))];
                    // About one letter in three becomes a capital, so lines often differ in case
                    // at the same place and the comparison has to deal with it.
                    line += rng.bounded(3) == 0 ? c.toUpper() : c;
                }
            }
            out << line;
        }
        return out;
    }();
    return list;
}

void BM_SortLines200k(benchmark::State& state) {
    const QString text = lines().join(QStringLiteral("\r\n"));
    for (auto _ : state) {
        QString out = sortLines(text, ru);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["lines"] = double(lines().size());
}
BENCHMARK(BM_SortLines200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lines through GNU sort -f, the process start included. The
// collation is the one of this run's environment (LC_ALL, LANG).
void BM_GnuSortF200k(benchmark::State& state) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("lines.txt"));
    {
        // The inner block destroys f, which flushes and closes the file before sort opens it.
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the lines");
            return;
        }
        // Breaks are LF here, not the CRLF of the in-process benchmark, since sort would take a CR
        // as part of the line. The separate write below ends the last line.
        f.write(lines().join(u'\n').toUtf8());
        f.write("\n");
    }
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(dir.filePath(QStringLiteral("sorted.txt")));
        p.start(QStringLiteral("sort"), {QStringLiteral("-f"), in});
        // A missing program, a timeout of 60 seconds or a nonzero exit code ends the benchmark
        // with an error, so a failed run is not reported as a fast one.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("sort -f did not run");
            return;
        }
    }
    state.SetLabel(qEnvironmentVariable("LC_ALL", qEnvironmentVariable("LANG", QStringLiteral("C")))
                       .toStdString());
}
// The work happens in a child process, whose CPU time is not in this thread's figure, so wall time
// is the one to compare.
BENCHMARK(BM_GnuSortF200k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole command on a document of 100,000 lines (2 MB): the text read
// from the control, replaced and set back.
void BM_ReplaceAllCommand2MB(benchmark::State& state) {
    // 2,000,000 characters are exactly 100,000 units of 20, so the cut falls between units and
    // leaves 100,000 matches.
    const QString text = bigDocument().left(2'000'000);
    DocumentControl tb;
    ScriptedServices ui;
    AppState app;
    FakeWindow window;
    Context ctx{tb, ui, app, window};
    for (auto _ : state) {
        // The command changes the document and takes scripted answers, so each pass restores the
        // text, puts the cursor at the start and queues the word and its replacement again, off
        // the clock.
        state.PauseTiming();
        tb.setText(text);
        tb.select(0, 0);
        ui.answers << QStringLiteral("кот") << QStringLiteral("пёс");
        state.ResumeTiming();
        // Created after the clock resumes and destroyed at the end of the pass, so both opening
        // and closing the scope are timed.
        const CommandScope scope(tb);
        editreplace(ctx);
    }
}
BENCHMARK(BM_ReplaceAllCommand2MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatusText(benchmark::State& state) {
    // Read once, so that asking the system for the time is not measured; the geometry is worked
    // out anew in each pass and is.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const layout::ResizeGeometry g = layout::resizeGeometry(10815, 6570);
        QString s = layout::statusText(g.documentWidth, *g.documentHeight, g.gap, now, ru);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StatusText);

} // namespace
