// Plain-text files of 20 MB: the Windows-1251 codec beside the system's
// iconv, loading, reading the text back and saving.
#include "app/form1.h"
#include "documents/files.h"
#include "platform/scriptedservices.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "iconvpass.h"

namespace {

// Runs the Windows-1251 codec, the document control and the window over one 20 MB block of prose,
// then times start-up with a few words of text. The block is built on first use and kept, and a
// temporary file written from it serves the load, read and save marks, so their rates rest on the
// same bytes. A mark whose load or window start fails reports it through SkipWithError and
// returns.
QByteArray sample(qsizetype size) {
    // Russian prose with Latin words and line breaks, in Windows-1251.
    const QByteArray line = cp1251::encode(QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. The quick fox 123.\r\n"));
    QByteArray out;
    out.reserve(size);
    while (out.size() < size)
        out += line;
    out.truncate(size);
    return out;
}

const QByteArray& file20() {
    static const QByteArray data = sample(20 << 20);
    return data;
}

void BM_Cp1251Decode(benchmark::State& st) {
    const QByteArray& data = file20();
    for (auto _ : st)
        benchmark::DoNotOptimize(cp1251::decode(data));
    st.SetBytesProcessed(st.iterations() * data.size());
}

void BM_IconvReference(benchmark::State& st) {
    const QByteArray& data = file20();
    // Two bytes of room for one of input: a Russian letter takes one byte in Windows-1251 and two
    // in UTF-8, while Latin letters and digits stay at one. Allocated before the loop, so the
    // timing leaves it out.
    QByteArray out(data.size() * 2, Qt::Uninitialized);
    for (auto _ : st)
        iconvPass("UTF-8", "CP1251", data, out);
    st.SetBytesProcessed(st.iterations() * data.size());
}

void BM_Cp1251Encode(benchmark::State& st) {
    const QString text = cp1251::decode(file20());
    for (auto _ : st)
        benchmark::DoNotOptimize(cp1251::encode(text));
    // The size counts UTF-16 units, and here one unit becomes one byte, so the rate compares
    // directly with decoding.
    st.SetBytesProcessed(st.iterations() * text.size());
}

struct Files {
    QTemporaryDir dir;
    // Must stay declared after dir: members are initialized in order of declaration, and this path
    // is made from the folder.
    QString plain = dir.filePath(QStringLiteral("big.txt"));
    Files() {
        QFile f(plain);
        f.open(QIODevice::WriteOnly);
        f.write(file20());
    }
};

Files& files() {
    static Files f;
    return f;
}

void BM_LoadFile(benchmark::State& st) {
    DocumentControl tb;
    for (auto _ : st) {
        if (!tb.loadFile(files().plain)) {
            st.SkipWithError("the document cannot be read");
            return;
        }
    }
    st.SetBytesProcessed(st.iterations() * file20().size());
}

void BM_Text(benchmark::State& st) {
    DocumentControl tb;
    if (!tb.loadFile(files().plain)) {
        st.SkipWithError("the document cannot be read");
        return;
    }
    for (auto _ : st)
        benchmark::DoNotOptimize(tb.text());
    st.SetBytesProcessed(st.iterations() * file20().size());
}

void BM_SavePlain(benchmark::State& st) {
    ScriptedServices ui;
    Form1 w(ui);
    if (!w.tb().loadFile(files().plain)) {
        st.SkipWithError("the document cannot be read");
        return;
    }
    const QString out = files().dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : st) {
        // The name is queued afresh before the command, one for one save.
        ui.files.enqueue(out);
        w.runCommand(QStringLiteral("mnufilesave"));
    }
    st.SetBytesProcessed(st.iterations() * file20().size());
}

void BM_RunnerSmallDocument(benchmark::State& st) {
    for (auto _ : st) {
        // Built inside the loop on purpose: making and tearing down the services and the window is
        // part of the time. The services come first, so they outlive the window built on them.
        ScriptedServices ui;
        Form1 w(ui);
        if (!w.load({})) {
            st.SkipWithError("the window did not start");
            return;
        }
        w.tb().setText(QStringLiteral("небольшой документ"));
        w.runCommand(QStringLiteral("mnufilenew"));
    }
}

// The whole program as a script runs it: start, one command, output.
void BM_RunnerProcess(benchmark::State& st) {
    for (auto _ : st) {
        QProcess p;
        p.start(QStringLiteral(QUILLET_EXE),
                {QStringLiteral("--run"), QStringLiteral("mnufilenew")});
        p.write("небольшой документ");
        // Closing the channel gives the child its end of input; a program reading to the end would
        // otherwise wait on.
        p.closeWriteChannel();
        p.waitForFinished();
        benchmark::DoNotOptimize(p.exitCode());
    }
}

} // namespace

BENCHMARK(BM_Cp1251Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp1251Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerSmallDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerProcess)->Unit(benchmark::kMillisecond);
