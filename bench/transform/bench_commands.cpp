// Commands through the document control, at growing sizes: the whole cost
// a user waits for, reading the selection and writing the result back.
#include "command/command.h"
#include "fakewindow.h"
#include "platform/scriptedservices.h"
#include "transform/commands.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Times text commands that are looked up by name in transformCommands(). Each BM_ function hands
// one name to runCommand, which builds the text and the command's context once, then refills and
// selects the document off the clock before each timed run. The registrations at the end give the
// sizes in MiB, so one command's times can be set against each other.
constexpr qsizetype kMiB = 1024 * 1024;

QString prose(qsizetype size) {
    const QString chunk =
        QStringLiteral("Мороз и солнце; день чудесный! Ещё ты дремлешь, друг прелестный,  пора, "
                       "красавица, проснись: подъезд, объявление, программа.\r\n");
    QString s;
    s.reserve(size + chunk.size());
    while (s.size() < size)
        s += chunk;
    s.truncate(size);
    return s;
}

// Runs the named command over the whole document of range(0) MiB.
void runCommand(benchmark::State& state, const char* name) {
    const QString text = prose(state.range(0) * kMiB);
    DocumentControl tb;
    ScriptedServices ui;
    AppState app;
    FakeWindow window;
    window.checked.insert(QStringLiteral("settingbit"));
    Context ctx{tb, ui, app, window};
    Handler run;
    for (const Command& c : transformCommands())
        if (c.name == QLatin1String(name))
            run = c.run;
    for (auto _ : state) {
        // A command may have rewritten the document, so each pass puts the same text back and
        // selects it all. Without this a second pass would work on the first one's output.
        state.PauseTiming();
        tb.setText(text);
        tb.select(0, tb.length());
        state.ResumeTiming();
        // Made and destroyed inside the timed part, so its own cost counts; it outlives the call
        // to run.
        const CommandScope scope(tb);
        run(ctx);
    }
    // size() counts UTF-16 units, not stored bytes: an argument of 2 reports 2,097,152 a pass,
    // though the QString holds twice as many bytes.
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_formatdrob(benchmark::State& s) {
    runCommand(s, "formatdrob");
}
void BM_formatselrev2(benchmark::State& s) {
    runCommand(s, "formatselrev2");
}
void BM_formatfichishifr(benchmark::State& s) {
    runCommand(s, "formatfichishifr");
}
void BM_formatstat(benchmark::State& s) {
    runCommand(s, "formatstat");
}
void BM_formatcodeDOS(benchmark::State& s) {
    runCommand(s, "formatcodeDOS");
}

} // namespace

BENCHMARK(BM_formatdrob)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_formatselrev2)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_formatfichishifr)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_formatstat)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_formatcodeDOS)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
