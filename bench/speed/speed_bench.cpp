// Whole-document work as a user meets it, each mark beside a "QtFloor":
// what Qt alone needs to do the same with the same text.
//
// - Start-up: the headless runner as a process on a one-letter document,
//   beside a process that makes a QApplication and a QTextEdit.
// - Load + save, recode from DOS + save, replace all + save, sort + save:
//   a 16 MiB Windows-1251 text file through a runner-like window (scripted
//   dialogs, never shown), beside a QTextEdit that gets the same text, gets
//   a whole new text once more where the command writes one, and gives its
//   plain text back to be written.
// - Typing: one character and one Enter at the start, middle and end of
//   1, 5 and 20 MiB documents in a shown window, beside a shown QTextEdit.
//
// The text is made here on each run; nothing big is kept in the sources.
#include "app/form1.h"
#include "benchend.h"
#include "document/treelayout.h"
#include "editing/sortlines.h"
#include "platform/scriptedservices.h"
#include "text/cp1251.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// Russian prose of `size` characters in lines of 3 to 12 words, CR LF
// between lines: about 330,000 lines in 16 MiB, in no order.
QString prose(qsizetype size) {
    static const char16_t* const words[] = {
        u"кот",     u"Пришёл",   u"домой",   u"и",          u"лёг",       u"на",
        u"печи",    u"В",        u"лесу",    u"родилась",   u"ёлочка",    u"зимой",
        u"летом",   u"стройная", u"зелёная", u"была",       u"Мороз",     u"снег",
        u"Вьюга",   u"пела",     u"ей",      u"песенку",    u"спи",       u"КОТ",
        u"баю-бай", u"трусишка", u"зайка",   u"серенький",  u"под",       u"ёлочкой",
        u"скакал",  u"порою",    u"волк",    u"сердитый",   u"рысцою",    u"пробегал",
        u"Чу",      u"снег",     u"по",      u"лесу",       u"частому",   u"под",
        u"полозом", u"скрипит",  u"лошадка", u"мохноногая", u"торопится", u"бежит"};
    QRandomGenerator rng(16);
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

// The 16 MiB text as a Windows-1251 file, written once per run. Its DOS
// twin holds the same letters in the DOS code page (CP866), for the recode.
struct Files {
    QTemporaryDir dir;
    QString text, dos, out;
};

const Files& files() {
    static const Files made = [] {
        Files f;
        const QString text = prose(16 * kMiB);
        f.text = f.dir.filePath(QStringLiteral("text.txt"));
        f.dos = f.dir.filePath(QStringLiteral("dos.txt"));
        f.out = f.dir.filePath(QStringLiteral("out.txt"));
        QFile a(f.text);
        if (a.open(QIODevice::WriteOnly))
            a.write(cp1251::encode(text));
        // The DOS letters read as Windows-1251: what a DOS file looks like
        // when opened as Windows-1251.
        QStringEncoder toDos("IBM866");
        QFile b(f.dos);
        if (b.open(QIODevice::WriteOnly))
            b.write(QByteArray(toDos(text)));
        return f;
    }();
    return made;
}

// A Windows-1251 file's text, decoded by Qt: what the floors start from.
QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QStringDecoder("windows-1251")(f.readAll()) : QString();
}

// The text file of `mib` MiB: the 16 MiB one, or the beginning of the same
// prose written beside it once per run. The small size keeps a run under
// callgrind short, where instruction counts stay steady on a busy machine.
QString textFile(qsizetype mib) {
    if (mib == 16)
        return files().text;
    const QString path = files().dir.filePath(QStringLiteral("text%1.txt").arg(mib));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(cp1251::encode(prose(mib * kMiB)));
    }
    return path;
}

// A window as the headless runner makes one: scripted dialogs, not shown,
// the document loaded at start-up and all of it selected.
struct Runner {
    ScriptedServices ui;
    Form1 w{ui};
    explicit Runner(const QString& path) {
        Form1::StartOptions o;
        o.documentPath = path;
        o.reportLoadFailure = false;
        if (!w.load(o))
            qFatal("cannot read %s", qPrintable(path));
        w.tb().select(0, w.tb().length());
    }
    void save() {
        ui.files.enqueue(files().out);
        w.runCommand(QStringLiteral("mnufilesave"));
    }
};

// Qt alone: the file decoded, put into a QTextEdit, maybe replaced once
// more, the plain text taken out, encoded and written.
struct QtAlone {
    QTextEdit edit;
    explicit QtAlone(const QString& path) {
        // Quillet keeps its own one-level undo, so Qt's is off here too.
        edit.setUndoRedoEnabled(false);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        QStringDecoder dec("windows-1251");
        // In one edit block, as any careful caller does: the layout is
        // told of the change once.
        QTextCursor c(edit.document());
        c.beginEditBlock();
        c.insertText(dec(f.readAll()));
        c.endEditBlock();
    }
    void replaceAll(const QString& with) {
        QTextCursor c(edit.document());
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.insertText(with);
        c.endEditBlock();
    }
    QString text() const { return edit.toPlainText(); }
    void save() {
        QStringEncoder enc("windows-1251");
        const QString t = text();
        QString crlf;
        crlf.reserve(t.size() + t.size() / 16 + 2);
        for (QChar ch : t) {
            if (ch == u'\n')
                crlf += u'\r';
            crlf += ch;
        }
        crlf += QStringLiteral("\r\n");
        QFile f(files().out);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(enc(crlf)));
    }
};

void wholeText(benchmark::State& st) {
    st.SetBytesProcessed(int64_t(st.iterations()) * 16 * kMiB);
}

void wholeText(benchmark::State& st, qsizetype mib) {
    st.SetBytesProcessed(int64_t(st.iterations()) * mib * kMiB);
    st.SetLabel(QStringLiteral("%1 MiB").arg(mib).toStdString());
}

// Each timed pass is a function of its own, so that callgrind can count
// it alone (--toggle-collect='*loadSaveOnce*').
[[gnu::noinline]] void loadSaveOnce(const QString& path) {
    Runner r(path);
    r.save();
}

[[gnu::noinline]] void loadSaveFloorOnce(const QString& path) {
    QtAlone q(path);
    q.save();
}

// range(0): the size in MiB.
void BM_LoadSave(benchmark::State& st) {
    const QString path = textFile(st.range(0));
    for (auto _ : st)
        loadSaveOnce(path);
    wholeText(st, st.range(0));
}

void BM_LoadSave_QtFloor(benchmark::State& st) {
    const QString path = textFile(st.range(0));
    for (auto _ : st)
        loadSaveFloorOnce(path);
    wholeText(st, st.range(0));
}

void BM_RecodeDosSave(benchmark::State& st) {
    for (auto _ : st) {
        Runner r(files().dos);
        r.w.runCommand(QStringLiteral("formatcodeDOS"));
        r.save();
    }
    wholeText(st);
}

// The recoded text is worked out before the clock runs: the floor is the
// document's share alone.
void BM_RecodeDosSave_QtFloor(benchmark::State& st) {
    const QString recoded = fileText(files().text);
    for (auto _ : st) {
        QtAlone q(files().dos);
        q.replaceAll(recoded);
        q.save();
    }
    wholeText(st);
}

void BM_ReplaceAllSave(benchmark::State& st) {
    for (auto _ : st) {
        Runner r(files().text);
        r.w.tb().select(0, 0);
        r.ui.answers << QStringLiteral("кот") << QStringLiteral("пёс");
        r.w.runCommand(QStringLiteral("editreplace"));
        r.save();
    }
    wholeText(st);
}

void BM_ReplaceAllSave_QtFloor(benchmark::State& st) {
    QString replaced = fileText(files().text);
    replaced.replace(QStringLiteral("кот"), QStringLiteral("пёс"), Qt::CaseInsensitive);
    for (auto _ : st) {
        QtAlone q(files().text);
        q.replaceAll(replaced);
        q.save();
    }
    wholeText(st);
}

[[gnu::noinline]] void sortSaveOnce(const QString& path) {
    Runner r(path);
    r.w.runCommand(QStringLiteral("toolsAZ"));
    r.save();
}

[[gnu::noinline]] void sortSaveFloorOnce(const QString& path, const QString& sorted) {
    QtAlone q(path);
    q.replaceAll(sorted);
    q.save();
}

// range(0): 0 the C locale (case-folded code points), 1 the Russian one
// (collation keys), as the user's locale is set; range(1): the size in MiB.
void BM_SortSave(benchmark::State& st) {
    const QString path = textFile(st.range(1));
    const QLocale before;
    QLocale::setDefault(st.range(0) ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
    for (auto _ : st)
        sortSaveOnce(path);
    QLocale::setDefault(before);
    wholeText(st, st.range(1));
    st.SetLabel((st.range(0) ? "ru_RU " : "C ") + std::to_string(st.range(1)) + " MiB");
}

// The floor of a sort is a load, one whole-text replace and a save: the
// sorted text is worked out before the clock runs. range(0): the size.
void BM_SortSave_QtFloor(benchmark::State& st) {
    const QString path = textFile(st.range(0));
    const QString sorted = sortLines(fileText(path));
    for (auto _ : st)
        sortSaveFloorOnce(path, sorted);
    wholeText(st, st.range(0));
}

// The sort alone on the first half and the whole of the text, through the
// runner-like window, to see how it grows with the lines.
void BM_SortOnly(benchmark::State& st) {
    const QString path = files().dir.filePath(QStringLiteral("part%1.txt").arg(st.range(0)));
    if (!QFile::exists(path)) {
        QFile in(files().text), out(path);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll().left(st.range(0) * kMiB));
    }
    for (auto _ : st) {
        st.PauseTiming();
        auto r = std::make_unique<Runner>(path);
        st.ResumeTiming();
        r->w.runCommand(QStringLiteral("toolsAZ"));
        st.PauseTiming();
        r.reset();
        st.ResumeTiming();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * st.range(0) * kMiB);
}

// The pure sort of the 16 MiB text's lines, in the C locale (case-folded
// code points) and in the Russian one (collation keys).
void BM_SortLinesText(benchmark::State& st) {
    const QString text = prose(16 * kMiB);
    const QLocale locale = st.range(0) ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    for (auto _ : st)
        benchmark::DoNotOptimize(sortLines(text, locale));
    st.SetLabel(st.range(0) ? "ru_RU" : "C");
}

// Opening the 16 MiB file in a shown window, until the window has painted
// it: beside a shown QTextEdit that gets the same text.
void BM_OpenInWindow(benchmark::State& st) {
    ScriptedServices ui;
    Form1 w(ui);
    if (!w.load({}))
        qFatal("the window did not start");
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    for (auto _ : st) {
        ui.files.enqueue(files().text);
        w.runCommand(QStringLiteral("mnufileopen"));
        QApplication::processEvents();
    }
    wholeText(st);
}

void BM_OpenInWindow_QtFloor(benchmark::State& st) {
    QTextEdit edit;
    edit.setUndoRedoEnabled(false);
    edit.resize(800, 560);
    edit.show();
    QApplication::processEvents();
    for (auto _ : st) {
        QFile f(files().text);
        if (!f.open(QIODevice::ReadOnly))
            break;
        edit.document()->clear();
        QTextCursor c(edit.document());
        c.beginEditBlock();
        c.insertText(QStringDecoder("windows-1251")(f.readAll()));
        c.endEditBlock();
        QApplication::processEvents();
    }
    wholeText(st);
}

// --- below the floor ----------------------------------------------------------
// Ways to put a whole new text into the document that might beat the
// plain one, each timed on the 16 MiB text beside it.

struct Editor {
    QTextEdit edit;
    Editor() { edit.setUndoRedoEnabled(false); }
    void put(const QString& text) {
        QTextCursor c(edit.document());
        c.beginEditBlock();
        c.insertText(text);
        c.endEditBlock();
    }
};

// range(0): 0 select all and insert (what a whole-text command does),
// 1 clear the document first, 2 write each changed line into its own block
// (the new text has the same line breaks); 3 as 2 with the sorted lines,
// where nearly every line changes.
void BM_Idea_ReplaceWholeText(benchmark::State& st) {
    QString text = fileText(files().text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString next = text;
    if (st.range(0) == 3)
        next = sortLines(text);
    else
        next.replace(QStringLiteral("кот"), QStringLiteral("пёс"), Qt::CaseInsensitive);
    const QStringList nextLines = next.split(u'\n');
    for (auto _ : st) {
        st.PauseTiming();
        auto e = std::make_unique<Editor>();
        e->put(text);
        st.ResumeTiming();
        QTextDocument* d = e->edit.document();
        if (st.range(0) >= 2) {
            QTextCursor c(d);
            c.beginEditBlock();
            qsizetype i = 0;
            for (QTextBlock b = d->begin(); b.isValid(); b = b.next(), ++i) {
                if (b.text() == nextLines[i])
                    continue;
                c.setPosition(b.position());
                c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
                c.insertText(nextLines[i]);
            }
            c.endEditBlock();
        } else {
            if (st.range(0) == 1)
                d->clear();
            QTextCursor c(d);
            c.beginEditBlock();
            c.select(QTextCursor::Document);
            c.insertText(next);
            c.endEditBlock();
        }
        st.PauseTiming();
        e.reset();
        st.ResumeTiming();
    }
    static const char* const how[] = {"select all, insert", "clear, insert", "line by line",
                                      "line by line, sorted"};
    st.SetLabel(how[st.range(0)]);
}

// range(0): 0 insert into the shown editor's own document, 1 into a new
// document not yet attached, then attached.
void BM_Idea_LoadDetached(benchmark::State& st) {
    const QString text = fileText(files().text);
    QTextEdit edit;
    edit.setUndoRedoEnabled(false);
    edit.resize(800, 560);
    edit.show();
    QApplication::processEvents();
    for (auto _ : st) {
        if (st.range(0) == 0) {
            edit.document()->clear();
            QTextCursor c(edit.document());
            c.beginEditBlock();
            c.insertText(text);
            c.endEditBlock();
        } else {
            auto* d = new QTextDocument(&edit);
            d->setUndoRedoEnabled(false);
            QTextCursor c(d);
            c.beginEditBlock();
            c.insertText(text);
            c.endEditBlock();
            // The editor deletes the document it made itself; ours are ours.
            QTextDocument* old = edit.document();
            const bool ours = old->parent() == &edit;
            edit.setDocument(d);
            if (ours)
                delete old;
        }
        QApplication::processEvents();
    }
    st.SetLabel(st.range(0) ? "detached, then attached" : "into the shown document");
}

// --- start-up ------------------------------------------------------------------

void runProcess(benchmark::State& st, const QString& program, const QStringList& args) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    QFile f(in);
    if (f.open(QIODevice::WriteOnly))
        f.write("a");
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : st) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardInputFile(in);
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            st.SkipWithError("the program did not run");
            return;
        }
    }
}

void BM_Startup(benchmark::State& st) {
    runProcess(st, QStringLiteral(QUILLET_EXE),
               {QStringLiteral("--output"), QStringLiteral("text")});
}

void BM_Startup_QtFloor(benchmark::State& st) {
    runProcess(st, QStringLiteral(QUILLET_STARTFLOOR_EXE), {});
}

// --- typing ----------------------------------------------------------------------

// Quillet with its own document layout, Quillet with Qt's, or a bare
// QTextEdit.
enum class Typist { Quillet, QuilletQtLayout, Bare };

// One shown editor with a document of a given size, kept from one mark to
// the next while the size stays the same.
struct Typing {
    std::unique_ptr<ScriptedServices> ui;
    std::unique_ptr<Form1> window;
    std::unique_ptr<QTextEdit> bare;
    QTextEdit* edit = nullptr;
    qsizetype mib = 0;
    Typist editor = Typist::Bare;
    bool oneLine = false;
};

// oneLine: the prose as one paragraph, its line breaks made blanks, as a
// page saved without breaks is.
Typing& typing(Typist editor, qsizetype mib, bool oneLine = false) {
    static Typing t;
    static const bool released = [] {
        releaseAtEnd([] {
            t.window.reset();
            t.bare.reset();
            t.ui.reset();
            t.edit = nullptr;
        });
        return true;
    }();
    Q_UNUSED(released);
    if (t.edit && t.editor == editor && t.mib == mib && t.oneLine == oneLine)
        return t;
    t.window.reset();
    t.bare.reset();
    t.ui.reset();
    QString text = prose(mib * kMiB);
    if (oneLine)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    if (editor != Typist::Bare) {
        t.ui = std::make_unique<ScriptedServices>();
        t.window = std::make_unique<Form1>(*t.ui);
        installLayout(t.window->tb().document(),
                      editor == Typist::Quillet ? LayoutChoice::Tree : LayoutChoice::Qt);
        Form1::StartOptions o;
        o.documentText = text;
        if (!t.window->load(o))
            qFatal("the window did not start");
        t.window->resize(800, 600);
        t.window->show();
        t.edit = t.window->tb().widget();
    } else {
        t.bare = std::make_unique<QTextEdit>();
        t.bare->setPlainText(text);
        t.bare->resize(800, 560);
        t.bare->show();
        t.edit = t.bare.get();
    }
    t.editor = editor;
    t.mib = mib;
    t.oneLine = oneLine;
    // The whole document laid out, as it is once the user has looked at it.
    QTextDocument* d = t.edit->document();
    d->documentLayout()->blockBoundingRect(d->lastBlock());
    QApplication::processEvents();
    return t;
}

void press(QWidget* w, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
    // The layout catches up and the window repaints.
    QApplication::processEvents();
}

enum Where { Start, Middle, End };
enum Key { Letter, Enter };

// range(0): MiB; range(1): where; range(2): which key.
void typeOne(benchmark::State& st, Typist editor, bool oneLine = false) {
    Typing& t = typing(editor, st.range(0), oneLine);
    QTextCursor c(t.edit->document());
    const int last = t.edit->document()->characterCount() - 1;
    c.setPosition(st.range(1) == Start ? 0 : st.range(1) == Middle ? last / 2 : last);
    t.edit->setTextCursor(c);
    t.edit->setFocus();
    QApplication::processEvents();
    const bool enter = st.range(2) == Enter;
    for (auto _ : st) {
        if (enter)
            press(t.edit, Qt::Key_Return, QStringLiteral("\r"));
        else
            press(t.edit, Qt::Key_A, QStringLiteral("ж"));
        st.PauseTiming();
        press(t.edit, Qt::Key_Backspace, QString());
        st.ResumeTiming();
    }
    static const char* const where[] = {"start", "middle", "end"};
    st.SetLabel(std::string(where[st.range(1)]) + (enter ? " Enter" : " letter"));
}

void BM_Type(benchmark::State& st) {
    typeOne(st, Typist::Quillet);
}
void BM_Type_QtLayout(benchmark::State& st) {
    typeOne(st, Typist::QuilletQtLayout);
}
void BM_Type_QtFloor(benchmark::State& st) {
    typeOne(st, Typist::Bare);
}
// A letter in the middle of a document that is one paragraph of 1, 3 and
// 10 MiB: each key pays for laying out the whole paragraph.
void BM_TypeOneLine(benchmark::State& st) {
    typeOne(st, Typist::Quillet, true);
}

void typingCases(benchmark::internal::Benchmark* b) {
    for (int mib : {1, 5, 20})
        for (int where : {Start, Middle, End})
            for (int key : {Letter, Enter})
                b->Args({mib, where, key});
    b->Unit(benchmark::kMillisecond)->Iterations(5);
}

void wholeTextCase(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_Startup_QtFloor)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_LoadSave)->Arg(16)->Arg(2)->Apply(wholeTextCase);
BENCHMARK(BM_LoadSave_QtFloor)->Arg(16)->Arg(2)->Apply(wholeTextCase);
BENCHMARK(BM_RecodeDosSave)->Apply(wholeTextCase);
BENCHMARK(BM_RecodeDosSave_QtFloor)->Apply(wholeTextCase);
BENCHMARK(BM_ReplaceAllSave)->Apply(wholeTextCase);
BENCHMARK(BM_ReplaceAllSave_QtFloor)->Apply(wholeTextCase);
BENCHMARK(BM_SortSave)
    ->Args({0, 16})
    ->Args({1, 16})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Apply(wholeTextCase);
BENCHMARK(BM_SortSave_QtFloor)->Arg(16)->Arg(2)->Apply(wholeTextCase);
BENCHMARK(BM_SortLinesText)->Arg(0)->Arg(1)->Apply(wholeTextCase);
BENCHMARK(BM_SortOnly)->Arg(4)->Arg(16)->Apply(wholeTextCase);
BENCHMARK(BM_OpenInWindow)->Apply(wholeTextCase);
BENCHMARK(BM_OpenInWindow_QtFloor)->Apply(wholeTextCase);
BENCHMARK(BM_Idea_ReplaceWholeText)->DenseRange(0, 3)->Apply(wholeTextCase);
BENCHMARK(BM_Idea_LoadDetached)->DenseRange(0, 1)->Apply(wholeTextCase);
BENCHMARK(BM_Type)->Apply(typingCases);
BENCHMARK(BM_Type_QtLayout)->Apply(typingCases);
BENCHMARK(BM_Type_QtFloor)->Apply(typingCases);
BENCHMARK(BM_TypeOneLine)
    ->Args({1, Middle, Letter})
    ->Args({3, Middle, Letter})
    ->Args({10, Middle, Letter})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
