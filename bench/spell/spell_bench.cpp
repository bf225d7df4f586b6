// The spelling check at the sizes people meet: the visible part of a 20 MB
// document checked after a scroll, opening a 20 MB document with the check
// on beside off, and a character typed into a 1 MB document, on and off.
// The text is drawn from the Russian dictionary's own stems, with one word
// in forty misspelt, so the checker meets thousands of distinct words.
#include "app/form1.h"
#include "app/spellsupport.h"
#include "platform/scriptedservices.h"
#include "spell/speller.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// Distinct words from the dictionary, Windows-1251 letters only.
const QStringList& vocabulary() {
    static const QStringList words = [] {
        QStringList out;
        QFile f(QStringLiteral("/usr/share/hunspell/ru_RU.dic"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (qsizetype i = 1; i < lines.size(); i += 29) {
            const QString w = lines[i].section(u'/', 0, 0).trimmed();
            if (w.size() > 2 && cp1251::canEncode(w))
                out << w;
        }
        return out;
    }();
    return words;
}

// Sentences of dictionary words, a paragraph every twelve words or so.
QString russianText(qsizetype chars) {
    const QStringList& words = vocabulary();
    QRandomGenerator rng(17);
    QString out;
    out.reserve(chars + 64);
    int n = 0;
    while (out.size() < chars) {
        QString w = words.value(int(rng.bounded(quint32(words.size()))), QStringLiteral("слово"));
        if (++n % 40 == 0 && w.size() > 3)
            std::swap(w[1], w[2]); // a typo
        out += w;
        out += n % 12 == 0 ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    return out;
}

struct Window {
    ScriptedServices ui;
    std::unique_ptr<Form1> form;
    explicit Window(bool check) {
        form = std::make_unique<Form1>(ui);
        Form1::StartOptions o;
        o.speller =
            std::make_shared<spell::Speller>(spell::Speller::standardDictionaryDirs(), QString());
        if (!form->load(o))
            qFatal("the window did not start");
        if (form->isChecked(SpellSupport::kSwitch) != check)
            form->runCommand(SpellSupport::kSwitch);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the window did not show");
        form->spell().speller().load();
    }
};

bool haveDictionary(benchmark::State& state) {
    if (vocabulary().isEmpty()) {
        state.SkipWithError("hunspell-ru is not installed");
        return false;
    }
    return true;
}

const QString& twentyMegabytes() {
    static const QString text = russianText(20 * kMiB);
    return text;
}

// A scroll to a new place, then the check of what is seen there.
void BM_CheckVisibleAfterScroll(benchmark::State& state) {
    if (!haveDictionary(state))
        return;
    Window w(true);
    DocumentControl& tb = w.form->tb();
    tb.setText(twentyMegabytes());
    QScrollBar* bar = tb.widget()->verticalScrollBar();
    QRandomGenerator rng(5);
    qsizetype underlined = 0;
    for (auto _ : state) {
        bar->setValue(int(rng.bounded(quint32(bar->maximum()))));
        w.form->spell().underliner().refresh();
        underlined += w.form->spell().underliner().underlined().size();
    }
    state.counters["underlined"] =
        benchmark::Counter(double(underlined), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckVisibleAfterScroll)->Unit(benchmark::kMillisecond)->Iterations(200);

// Opening a 20 MB file, and the check of the first screen that follows it.
void BM_Open20MB(benchmark::State& state) {
    if (!haveDictionary(state))
        return;
    const bool check = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(cp1251::encode(twentyMegabytes()));
    }
    Window w(check);
    for (auto _ : state) {
        if (!w.form->tb().loadFile(path)) {
            state.SkipWithError("the document cannot be read");
            return;
        }
        w.form->spell().underliner().refresh();
        QCoreApplication::processEvents();
    }
    state.SetLabel(check ? "check on" : "check off");
}
BENCHMARK(BM_Open20MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One character typed into a 1 MB document, as the key reaches the editor.
void BM_Type1MB(benchmark::State& state) {
    if (!haveDictionary(state))
        return;
    const bool check = state.range(0) != 0;
    Window w(check);
    DocumentControl& tb = w.form->tb();
    tb.setText(russianText(kMiB));
    tb.setSelStart(tb.length() / 2);
    w.form->spell().underliner().refresh();
    for (auto _ : state) {
        QTest::keyClick(tb.widget(), Qt::Key_A);
        QCoreApplication::processEvents();
    }
    state.SetLabel(check ? "check on" : "check off");
}
BENCHMARK(BM_Type1MB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
