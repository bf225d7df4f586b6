// Big files as a user meets them, in a shown window with scripted dialogs:
//
// - Open: the open command on a 20 MiB text (Windows-1251 and UTF-8) and a
//   100 MiB one, until the window has painted its first screen.
// - Keys: a letter and Backspace at the top, middle and end of a 20 MiB
//   document, each key timed alone, with its median and 99th percentile;
//   Page Down and Page Up the same way.
// - Memory: what the shown window holds once the file is in it (the
//   runner's peak is a whole-process figure, taken from outside with
//   /usr/bin/time -v or the like).
// - Load + save at 1, 10 and 100 MiB, to see that it grows with the size.
//
// The texts are made here on each run; nothing big is kept in the sources.
#include "app/form1.h"
#include "benchend.h"
#include "platform/scriptedservices.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// Russian prose of `size` characters in lines of 3 to 12 words, CR LF
// between lines.
QString prose(qsizetype size) {
    static const char16_t* const words[] = {
        u"кот",     u"Пришёл", u"домой",    u"и",        u"лёг",   u"на",        u"печи",
        u"В",       u"лесу",   u"родилась", u"ёлочка",   u"зимой", u"летом",     u"стройная",
        u"зелёная", u"была",   u"Мороз",    u"снег",     u"Вьюга", u"пела",      u"ей",
        u"песенку", u"спи",    u"баю-бай",  u"трусишка", u"зайка", u"серенький", u"под"};
    QRandomGenerator rng(29);
    QString out;
    out.reserve(size + 256);
    while (out.size() < size) {
        const int n = 3 + int(rng.bounded(10));
        for (int w = 0; w < n; ++w) {
            if (w)
                out += u' ';
            out += QStringView(words[rng.bounded(int(std::size(words)))]);
        }
        out += u"\r\n";
    }
    out.truncate(size);
    return out;
}

enum class Enc { Cp1251, Utf8 };

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// A file of `mib` MiB of prose in the encoding, written once per run.
QString textFile(qsizetype mib, Enc enc) {
    const QString path = scratch().filePath(
        QStringLiteral("%1-%2.txt").arg(mib).arg(enc == Enc::Utf8 ? "utf8" : "cp1251"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        if (enc == Enc::Utf8) {
            // Cyrillic takes two bytes a letter: half as many characters.
            QByteArray bytes = prose(mib * kMiB * 6 / 10).toUtf8();
            bytes.truncate(mib * kMiB);
            while (!bytes.isEmpty() && (uchar(bytes.back()) & 0xC0) == 0x80)
                bytes.chop(1);
            if (!bytes.isEmpty() && uchar(bytes.back()) >= 0xC0)
                bytes.chop(1);
            f.write(bytes);
        } else {
            f.write(cp1251::encode(prose(mib * kMiB)));
        }
    }
    return path;
}

// VmRSS of this process in MiB, after what the allocator can hand back.
double residentMiB() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// One shown window, as a person has it on the screen.
struct Window {
    ScriptedServices ui;
    Form1 w{ui};
    Window() {
        if (!w.load({}))
            qFatal("the window did not start");
        w.resize(800, 600);
        w.show();
        QApplication::processEvents();
    }
    QWidget* edit() { return w.tb().widget(); }
    void open(const QString& path) {
        ui.files.enqueue(path);
        w.runCommand(QStringLiteral("mnufileopen"));
        // The first screen painted.
        QApplication::processEvents();
    }
    // The rest of a big text in, as the window's event loop puts it in.
    void loadRest() {
        while (w.tb().isLoading())
            QApplication::processEvents();
    }
};

void label(benchmark::State& st, qsizetype mib, Enc enc) {
    st.SetLabel(std::to_string(mib) + " MiB " + (enc == Enc::Utf8 ? "UTF-8" : "Windows-1251"));
    st.SetBytesProcessed(int64_t(st.iterations()) * mib * kMiB);
}

// range(0): MiB; range(1): 0 Windows-1251, 1 UTF-8.
void BM_OpenToFirstPaint(benchmark::State& st) {
    const Enc enc = st.range(1) ? Enc::Utf8 : Enc::Cp1251;
    const QString path = textFile(st.range(0), enc);
    double held = 0;
    for (auto _ : st) {
        // A fresh window each time: letting go of the last file is not
        // part of opening this one.
        st.PauseTiming();
        auto win = std::make_unique<Window>();
        const double before = residentMiB();
        st.ResumeTiming();
        win->open(path);
        st.PauseTiming();
        // What the window holds with the file in it.
        held = residentMiB() - before;
        win.reset();
        st.ResumeTiming();
    }
    st.counters["window_MiB"] = held;
    label(st, st.range(0), enc);
}

// The same until the whole text is in and the window can be edited.
void BM_OpenToEditable(benchmark::State& st) {
    const Enc enc = st.range(1) ? Enc::Utf8 : Enc::Cp1251;
    const QString path = textFile(st.range(0), enc);
    double held = 0;
    for (auto _ : st) {
        st.PauseTiming();
        auto win = std::make_unique<Window>();
        const double before = residentMiB();
        st.ResumeTiming();
        win->open(path);
        win->loadRest();
        st.PauseTiming();
        held = residentMiB() - before;
        win.reset();
        st.ResumeTiming();
    }
    st.counters["window_MiB"] = held;
    label(st, st.range(0), enc);
}

// This thread's processor time in milliseconds: on a shared machine the
// wall clock of one key also holds the time other programs had the
// processor, which this leaves out.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct KeyTime {
    double wall = 0, cpu = 0;
};

// Each key pressed and let go, the layout caught up and the window painted.
KeyTime press(QWidget* w, int key, const QString& text) {
    QElapsedTimer t;
    t.start();
    const double cpu = threadMs();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
    QApplication::processEvents();
    return {double(t.nsecsElapsed()) / 1e6, threadMs() - cpu};
}

void percentiles(benchmark::State& st, const std::string& name, const std::vector<KeyTime>& keys) {
    if (keys.empty())
        return;
    std::vector<double> wall, cpu;
    for (const KeyTime& k : keys) {
        wall.push_back(k.wall);
        cpu.push_back(k.cpu);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    const size_t p99 = std::min(keys.size() - 1, keys.size() * 99 / 100);
    st.counters[name + "_p50_ms"] = wall[keys.size() / 2];
    st.counters[name + "_p99_ms"] = wall[p99];
    st.counters[name + "_p99_cpu_ms"] = cpu[p99];
}

// One window with the 20 MiB document, kept from one mark to the next.
Window& bigWindow() {
    static Window* win = [] {
        auto* w = new Window;
        w->open(textFile(20, Enc::Cp1251));
        w->loadRest();
        releaseAtEnd([w] { delete w; });
        return w;
    }();
    return *win;
}

enum Where { Top, Middle, End };

void placeCaret(Window& win, int where) {
    DocumentControl& tb = win.w.tb();
    const qsizetype n = tb.length();
    tb.select(where == Top ? 0 : where == Middle ? n / 2 : n, 0);
    tb.widget()->ensureCursorVisible();
    tb.widget()->setFocus();
    QApplication::processEvents();
}

// range(0): where. Each iteration types one letter and takes it back.
void BM_KeysOnBigDocument(benchmark::State& st) {
    Window& win = bigWindow();
    placeCaret(win, int(st.range(0)));
    std::vector<KeyTime> letters, backs;
    for (auto _ : st) {
        letters.push_back(press(win.edit(), Qt::Key_A, QStringLiteral("ж")));
        backs.push_back(press(win.edit(), Qt::Key_Backspace, QString()));
    }
    percentiles(st, "letter", letters);
    percentiles(st, "backspace", backs);
    static const char* const where[] = {"top", "middle", "end"};
    st.SetLabel(std::string("20 MiB, ") + where[st.range(0)]);
}

// Page Down from the top, then Page Up back, each page timed.
void BM_PageScrollOnBigDocument(benchmark::State& st) {
    Window& win = bigWindow();
    placeCaret(win, Top);
    std::vector<KeyTime> down, up;
    for (auto _ : st)
        down.push_back(press(win.edit(), Qt::Key_PageDown, QString()));
    for (size_t i = 0; i < down.size(); ++i)
        up.push_back(press(win.edit(), Qt::Key_PageUp, QString()));
    percentiles(st, "pagedown", down);
    percentiles(st, "pageup", up);
    st.SetLabel("20 MiB");
}

// Load and save through a window that is not shown, as the runner has it.
void BM_LoadSaveBySize(benchmark::State& st) {
    const QString path = textFile(st.range(0), Enc::Cp1251);
    const QString out = scratch().filePath(QStringLiteral("out.txt"));
    for (auto _ : st) {
        ScriptedServices ui;
        Form1 w(ui);
        Form1::StartOptions o;
        o.documentPath = path;
        o.reportLoadFailure = false;
        if (!w.load(o))
            qFatal("cannot read %s", qPrintable(path));
        w.tb().select(0, 0);
        ui.files.enqueue(out);
        w.runCommand(QStringLiteral("mnufilesave"));
    }
    label(st, st.range(0), Enc::Cp1251);
}

// Sorting the whole text at each size, through the same window.
void BM_SortBySize(benchmark::State& st) {
    const QString path = textFile(st.range(0), Enc::Cp1251);
    for (auto _ : st) {
        st.PauseTiming();
        auto ui = std::make_unique<ScriptedServices>();
        auto w = std::make_unique<Form1>(*ui);
        Form1::StartOptions o;
        o.documentPath = path;
        if (!w->load(o))
            qFatal("cannot read %s", qPrintable(path));
        w->tb().select(0, w->tb().length());
        st.ResumeTiming();
        w->runCommand(QStringLiteral("toolsAZ"));
        st.PauseTiming();
        w.reset();
        ui.reset();
        st.ResumeTiming();
    }
    label(st, st.range(0), Enc::Cp1251);
}

void once(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

} // namespace

BENCHMARK(BM_OpenToFirstPaint)->Args({20, 0})->Args({20, 1})->Args({100, 0})->Apply(once);
BENCHMARK(BM_OpenToEditable)->Args({20, 0})->Args({20, 1})->Args({100, 0})->Apply(once);
BENCHMARK(BM_KeysOnBigDocument)
    ->DenseRange(Top, End)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseRealTime();
BENCHMARK(BM_PageScrollOnBigDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->UseRealTime();
BENCHMARK(BM_LoadSaveBySize)->Arg(1)->Arg(10)->Arg(100)->Apply(once);
BENCHMARK(BM_SortBySize)->Arg(1)->Arg(10)->Arg(100)->Apply(once);
