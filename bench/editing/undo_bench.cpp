// The one-level Undo on big documents: taking the snapshot (each time the
// document loses the focus), Undo after typing, Undo after a whole new
// text, and Redo, at 5, 50 and 200 MB of text with some bold in it. Each reports its time and the
// memory it takes at its peak beyond what was resident before ("peak").
#include "command/command.h"
#include "editing/undo.h"
#include "fakewindow.h"
#include "memory.h"
#include "platform/scriptedservices.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kMB = 1000 * 1000;

// Lines of 40 to 100 characters; one in ten is bold.
void fill(DocumentControl& tb, qsizetype size) {
    static const QString words = QStringLiteral(
        "В лесу родилась ёлочка, в лесу она росла, зимой и летом стройная, зелёная была. ");
    QString text;
    text.reserve(size + 128);
    int line = 0;
    while (text.size() < size) {
        const int len = 40 + (line * 37) % 60;
        for (int i = 0; i < len; ++i)
            text += words[(line + i) % words.size()];
        text += u'\n';
        ++line;
    }
    text.truncate(size);
    tb.setText(text);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor c(tb.document());
    int n = 0;
    for (QTextBlock b = tb.document()->begin(); b.isValid(); b = b.next(), ++n)
        if (n % 10 == 0) {
            c.setPosition(b.position());
            c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            c.mergeCharFormat(bold);
        }
}

struct Bench {
    DocumentControl tb;
    ScriptedServices ui;
    AppState app;
    FakeWindow window;
    Context ctx{tb, ui, app, window};
    explicit Bench(qsizetype size) { fill(tb, size); }
    void type() {
        QTextCursor c(tb.document());
        c.setPosition(tb.document()->characterCount() / 2);
        c.insertText(QStringLiteral("x"));
    }
};

void BM_UndoSnapshot(benchmark::State& state) {
    Bench b(state.range(0) * kMB);
    benchmem::Peak peak;
    for (auto _ : state) {
        peak.start();
        recordUndoSnapshot(b.ctx);
        state.counters["peak"] = peak.extraBytes();
    }
}

void BM_Undo(benchmark::State& state) {
    Bench b(state.range(0) * kMB);
    benchmem::Peak peak;
    for (auto _ : state) {
        state.PauseTiming();
        recordUndoSnapshot(b.ctx);
        b.type();
        peak.start();
        state.ResumeTiming();
        Editundo(b.ctx);
        state.PauseTiming();
        state.counters["peak"] = peak.extraBytes();
        state.ResumeTiming();
    }
}

void BM_Redo(benchmark::State& state) {
    Bench b(state.range(0) * kMB);
    recordUndoSnapshot(b.ctx);
    b.type();
    Editundo(b.ctx);
    benchmem::Peak peak;
    for (auto _ : state) {
        peak.start();
        editredo(b.ctx);
        state.PauseTiming();
        state.counters["peak"] = peak.extraBytes();
        Editundo(b.ctx);
        state.ResumeTiming();
    }
}

// Undo after a command that put a whole new text in (replace all, a text
// tool): the edit record is gone, and the snapshot comes back from its copy.
void BM_UndoAfterWholeText(benchmark::State& state) {
    Bench b(state.range(0) * kMB);
    const QString other = b.tb.text().replace(u'а', u'о');
    benchmem::Peak peak;
    for (auto _ : state) {
        state.PauseTiming();
        recordUndoSnapshot(b.ctx);
        b.tb.setText(other);
        peak.start();
        state.ResumeTiming();
        Editundo(b.ctx);
        state.PauseTiming();
        state.counters["peak"] = peak.extraBytes();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_UndoAfterWholeText)
    ->Arg(5)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_UndoSnapshot)
    ->Arg(5)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_Undo)
    ->Arg(5)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_Redo)
    ->Arg(5)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
