/*
 * Drives the editor from the command line with queued answers in place of dialogs.
 * parseRunnerArguments checks the arguments and sorts them into RunnerOptions. runHeadless fills
 * the queues of a ScriptedServices, loads the document into a Form1, lets runSteps carry out the
 * steps in order, then prints the outcome and picks the exit status. The later stages use option
 * values without checking them again, so options built in another way must satisfy the parser's
 * checks.
 */
#include "app/runner.h"

#include "app/form1.h"
#include "app/recentfiles.h"
#include "platform/scriptedservices.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace {

// Must be kept in step with the branches of parseRunnerArguments. An option missing here is
// refused as unknown before its branch is reached; one listed here without a branch would be
// accepted and its value dropped.
bool takesValue(const QString& opt) {
    static const QStringList withValue = {
        QStringLiteral("--run"),        QStringLiteral("--select"),
        QStringLiteral("--type"),       QStringLiteral("--answer"),
        QStringLiteral("--button"),     QStringLiteral("--pick-file"),
        QStringLiteral("--pick-color"), QStringLiteral("--pick-printer"),
        QStringLiteral("--settings"),   QStringLiteral("--locale"),
        QStringLiteral("--output"),     QStringLiteral("--size-box"),
        QStringLiteral("--font-box")};
    return withValue.contains(opt);
}

// The size is passed explicitly, so zero bytes in the output do not cut it short.
void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void writeErr(const QString& text) {
    const QByteArray b = (QStringLiteral("quillet: ") + text + u'\n').toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

// Only these lower-case words match; for others the empty result lets the parser refuse the
// option.
std::optional<MsgResult> buttonOf(const QString& s) {
    if (s == QLatin1String("yes"))
        return MsgResult::Yes;
    if (s == QLatin1String("no"))
        return MsgResult::No;
    if (s == QLatin1String("cancel"))
        return MsgResult::Cancel;
    if (s == QLatin1String("ok"))
        return MsgResult::Ok;
    return std::nullopt;
}

// Hexadecimal needs the 0x prefix; without it the digits are read as decimal. "0x0000FF" and "255"
// both give 255, full red in BBGGRR order, while "FF0000" is refused for its letters and
// "0x1000000" for exceeding 24 bits.
std::optional<quint32> colorOf(const QString& s) {
    bool ok = false;
    const qulonglong v = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                             ? s.mid(2).toULongLong(&ok, 16)
                             : s.toULongLong(&ok, 10);
    if (!ok || v > 0xFFFFFF)
        return std::nullopt;
    return quint32(v);
}

// Spaces around the numbers are allowed: "3, 5" gives start 3 and length 5. "3" and "3,-1" are
// refused. The length of the document is not known yet, so there is no upper limit here.
bool parseSelect(const QString& v, qsizetype& start, qsizetype& len) {
    const QStringList parts = v.split(u',');
    if (parts.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    start = parts[0].trimmed().toLongLong(&ok1);
    len = parts[1].trimmed().toLongLong(&ok2);
    return ok1 && ok2 && start >= 0 && len >= 0;
}

// Returns 0 when the steps are done or one of them closed the window, and 2 at the first menu item
// that cannot be run. A ScriptExhausted thrown during a step is not caught here but passes to
// runHeadless.
int runSteps(Form1& w, ScriptedServices& ui, const QList<RunnerStep>& steps) {
    DocumentControl& tb = w.tb();
    for (const RunnerStep& step : steps) {
        ui.newStep();
        if (step.kind == RunnerStep::Run) {
            // A command that exists but has no run function is reported as unknown too. This test
            // comes before canRun so that a misspelt name is not reported as disabled.
            if (!w.command(step.value) || !w.command(step.value)->run) {
                writeErr(QStringLiteral("unknown menu item %1").arg(step.value));
                return 2;
            }
            // Keeps a script from running what is disabled in the window's present state, which
            // earlier steps may have changed.
            if (!w.canRun(step.value)) {
                writeErr(QStringLiteral("menu item %1 is disabled").arg(step.value));
                return 2;
            }
            w.runCommand(step.value);
            // Asked after each command, because any of them may close the window. If the close was
            // called off, the remaining steps still run.
            if (w.isClosed())
                break;
        } else if (step.kind == RunnerStep::SizeBox) {
            w.setSizeComboText(step.value);
        } else if (step.kind == RunnerStep::FontBox) {
            w.setFontComboText(step.value);
        } else if (step.kind == RunnerStep::Select) {
            // Both parts exist and are numbers, because the parser let the step through only after
            // parseSelect accepted the same text.
            const QStringList parts = step.value.split(u',');
            tb.select(parts[0].trimmed().toLongLong(), parts[1].trimmed().toLongLong());
        } else {
            // The scope needs a name: a temporary would end before setSelText runs. This last
            // branch also takes any kind not tested above, so a new kind of step needs a branch of
            // its own.
            const CommandScope scope(tb);
            tb.setSelText(step.value);
        }
    }

    return 0;
}

} // namespace

QString runnerUsage() {
    return QStringLiteral(
        "Usage: quillet [FILE]                 start the editor, optionally with FILE\n"
        "       quillet [FILE] [OPTIONS]       run menu items without a window\n"
        "\n"
        "Steps, taken in order:\n"
        "  --run NAME            run the menu item or bar control NAME (e.g. formatregup,\n"
        "                        mnufilesave, Command13)\n"
        "  --select START,LENGTH select in the text (0-based; a line break counts two)\n"
        "  --type TEXT           replace the selection as typing would\n"
        "  --size-box TEXT       put TEXT in the font size box (then, e.g., --run Combo1enter)\n"
        "  --font-box NAME       choose NAME in the font name box (then --run Combo3choice)\n"
        "Answers queued for the dialogs and boxes:\n"
        "  --answer TEXT         the next input box, confirmed with OK (none left: Cancel)\n"
        "  --button yes|no|cancel|ok  the next message box that has that button\n"
        "                        (others, and all once none is left: their default)\n"
        "  --pick-file PATH      the next open or save dialog (none left: Cancel)\n"
        "  --pick-color 0xBBGGRR the next colour dialog (none left: Cancel)\n"
        "  --pick-printer FILE.pdf  the next printer dialog prints to a PDF file\n"
        "Other options:\n"
        "  --settings PATH       read this settings file at start (no other is read), and\n"
        "                        write it when a step closes the window\n"
        "  --locale NAME         the locale numbers and dates are read in (e.g. ru_RU)\n"
        "  --output text|rtf|selection|clipboard  what to print at the end (text)\n"
        "  --json                print one JSON object instead: text, selStart, selLength,\n"
        "                        selText, title, htmlMode, encoding, lineBreaks (what the\n"
        "                        next plain-text save writes), clipboard, closed, boxes\n"
        "                        (kind, title, text, icon, answer; input boxes also\n"
        "                        cancelled), launches (kind, target) and recentFiles (the\n"
        "                        paths of the recent files, newest first)\n"
        "  --list-commands       print every menu item and bar control, one a line:\n"
        "                        name, parent, caption, shortcut, separated by tabs\n"
        "  --help                this text\n"
        "\n"
        "Without FILE the document is standard input, read as UTF-8 without its one final\n"
        "line feed. The whole document is selected before the first step. Output is UTF-8,\n"
        "followed by one line feed. The closing sequence (the save question, the settings\n"
        "file) runs only when a step closes the window (--run mnufileexit); the steps\n"
        "after a close that took effect are not run. New, New HTML and Open first ask\n"
        "whether to save a changed document (the standard input counts as changed):\n"
        "answer with --button no to go on without saving. A question that keeps coming\n"
        "back with no answer left ends the run.\n"
        "Exit status: 0; 1 when a box with the error icon was shown; 2 for a bad option,\n"
        "an unknown or disabled menu item, a file that cannot be read, or a run ended\n"
        "for want of answers.\n");
}

// The first bad argument ends the parse with its message. --help and --list-commands only set a
// flag and parsing goes on, so a bad option after them is still a failure.
Result<RunnerOptions> parseRunnerArguments(const QStringList& args) {
    using Parsed = Result<RunnerOptions>;
    RunnerOptions o;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        if (a == QLatin1String("--list-commands")) {
            o.listCommands = true;
            continue;
        }
        if (a == QLatin1String("--json")) {
            o.json = o.headless = true;
            continue;
        }
        // A single dash does not make an option: apart from -h, an argument such as "-x" counts as
        // part of the document's name.
        if (!a.startsWith(QLatin1String("--"))) {
            positional << a;
            continue;
        }
        if (!takesValue(a))
            return Parsed::failure(QStringLiteral("unknown option %1").arg(a));
        if (i + 1 >= args.size())
            return Parsed::failure(QStringLiteral("%1 needs a value").arg(a));
        // The next argument is taken whatever it looks like, so "--type --json" types the text
        // "--json" and does not ask for JSON.
        const QString& v = args[++i];
        if (a == QLatin1String("--settings")) {
            o.settingsPath = v;
            continue;
        }
        if (a == QLatin1String("--locale")) {
            // An unknown name would quietly read numbers the C way.
            const bool cName = v == QLatin1String("C") || v == QLatin1String("POSIX");
            if (!cName && QLocale(v).language() == QLocale::C)
                return Parsed::failure(QStringLiteral("unknown locale %1").arg(v));
            o.locale = v;
            continue;
        }
        // Reached by the options that make sense only in a run without a window. --settings and
        // --locale have continued above, so that alone they leave headless as it was.
        o.headless = true;
        if (a == QLatin1String("--run")) {
            o.steps.append({RunnerStep::Run, v});
        } else if (a == QLatin1String("--select")) {
            // The numbers serve only as a check; the step keeps the text, and runSteps splits it
            // again.
            qsizetype s = 0, l = 0;
            if (!parseSelect(v, s, l))
                return Parsed::failure(
                    QStringLiteral("--select takes START,LENGTH, not %1").arg(v));
            o.steps.append({RunnerStep::Select, v});
        } else if (a == QLatin1String("--type")) {
            o.steps.append({RunnerStep::Type, v});
        } else if (a == QLatin1String("--size-box")) {
            o.steps.append({RunnerStep::SizeBox, v});
        } else if (a == QLatin1String("--font-box")) {
            o.steps.append({RunnerStep::FontBox, v});
        } else if (a == QLatin1String("--answer")) {
            // Answers, buttons, files, colours and printers each gather in a list of their own, in
            // the order given. How they are mixed with the steps on the command line makes no
            // difference.
            o.answers << v;
        } else if (a == QLatin1String("--button")) {
            // runHeadless dereferences the result of buttonOf, and likewise of colorOf, without a
            // test, so a bad word has to be stopped here.
            if (!buttonOf(v))
                return Parsed::failure(
                    QStringLiteral("--button takes yes, no, cancel or ok, not %1").arg(v));
            o.buttons << v;
        } else if (a == QLatin1String("--pick-file")) {
            o.files << v;
        } else if (a == QLatin1String("--pick-color")) {
            if (!colorOf(v))
                return Parsed::failure(
                    QStringLiteral("--pick-color takes 0xBBGGRR, not %1").arg(v));
            o.colors << v;
        } else if (a == QLatin1String("--pick-printer")) {
            o.printers << v;
        } else if (a == QLatin1String("--output")) {
            static const QStringList kinds = {QStringLiteral("text"), QStringLiteral("rtf"),
                                              QStringLiteral("selection"),
                                              QStringLiteral("clipboard")};
            if (!kinds.contains(v))
                return Parsed::failure(
                    QStringLiteral("--output takes text, rtf, selection or clipboard, not %1")
                        .arg(v));
            // A repeated --output replaces the earlier one, as with --settings and --locale.
            o.output = v;
        }
    }
    // Lets a path with spaces be given without quotes: the arguments my and letter.txt become "my
    // letter.txt". For the same reason two file names are read as one path.
    o.document = positional.join(u' ');
    return Parsed::success(std::move(o));
}

// Every line has three tabs even when a field is empty, so a reader can split by position.
// PortableText keeps the shortcuts the same on every platform.
QString commandListing(const QList<Command>& commands) {
    QString out;
    for (const Command& c : commands) {
        // A caption holds no tab or line break; the access key's & stays.
        out += c.name + u'\t' + c.parent + u'\t' + c.caption + u'\t' +
               c.shortcut.toString(QKeySequence::PortableText) + u'\n';
    }
    return out;
}

// The commands are taken from a Form1 on which load is not called, so the listing needs no
// document.
int listCommands() {
    ScriptedServices ui;
    const Form1 w(ui);
    writeOut(commandListing(w.commands()).toUtf8());
    return 0;
}

// Returns 2 when the document cannot be loaded or the steps break off, and then prints nothing on
// standard output. Otherwise the result is printed first and the status is 1 or 0.
int runHeadless(const RunnerOptions& o) {
    // Comes before the window is built, since a QLocale made without a name takes the default of
    // that moment and does not follow later changes.
    if (!o.locale.isEmpty())
        QLocale::setDefault(QLocale(o.locale));

    // Declared before the window that is given it, so that it is destroyed after the window.
    ScriptedServices ui;
    for (const QString& a : o.answers)
        ui.answers.enqueue(a);
    for (const QString& b : o.buttons)
        ui.buttons.enqueue(*buttonOf(b));
    for (const QString& f : o.files)
        ui.files.enqueue(f);
    for (const QString& c : o.colors)
        ui.colors.enqueue(*colorOf(c));
    for (const QString& p : o.printers)
        ui.printers.enqueue(p);

    Form1 w(ui);
    Form1::StartOptions start;
    start.settingsPath = o.settingsPath;
    start.documentPath = o.document;
    // The failure is written to standard error below, so it need not be shown in a box as well.
    start.reportLoadFailure = false;
    // Standard input stands for the command-line document, so it is in
    // place before start-up ends (and its recode runs).
    if (o.document.isEmpty() && !isatty(STDIN_FILENO)) {
        // Not reached when standard input is a terminal, where reading would wait for someone to
        // type; the run then starts without a given text.
        QFile in;
        if (in.open(stdin, QIODevice::ReadOnly)) {
            QByteArray data = in.readAll();
            // Only one line feed goes: "a\n\n" becomes "a\n", and "a\r\n" keeps its carriage
            // return. Bytes that are not valid UTF-8 turn into replacement characters.
            if (data.endsWith('\n'))
                data.chop(1);
            start.documentText = QString::fromUtf8(data);
        }
    }
    const IoResult loaded = w.load(start);
    if (!loaded) {
        writeErr(loaded.error);
        return 2;
    }
    DocumentControl& tb = w.tb();
    // A --type as the first step therefore replaces the whole text, and --output selection without
    // steps prints all of it.
    tb.select(0, tb.length());

    try {
        // What the steps did before the failure, such as saving a file, is not undone.
        if (const int status = runSteps(w, ui, o.steps); status != 0)
            return status;
    } catch (const ScriptExhausted& e) {
        writeErr(QString::fromUtf8(e.what()));
        return 2;
    }

    if (o.json) {
        QJsonObject obj;
        obj.insert(QStringLiteral("text"), tb.text());
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far beyond the
        // length of a text.
        obj.insert(QStringLiteral("selStart"), double(tb.selStart()));
        obj.insert(QStringLiteral("selLength"), double(tb.selLength()));
        obj.insert(QStringLiteral("selText"), tb.selText());
        obj.insert(QStringLiteral("title"), w.title());
        obj.insert(QStringLiteral("htmlMode"), w.state().htmlMode);
        obj.insert(QStringLiteral("encoding"), textfile::encodingName(tb.textFormat()));
        obj.insert(QStringLiteral("lineBreaks"),
                   textfile::lineBreakName(tb.textFormat().lineBreak));
        obj.insert(QStringLiteral("clipboard"), ui.clipboard);
        obj.insert(QStringLiteral("closed"), w.isClosed());
        QJsonArray boxes;
        for (const BoxRecord& b : ui.boxes) {
            QJsonObject bo;
            bo.insert(QStringLiteral("kind"), b.kind);
            bo.insert(QStringLiteral("title"), b.title);
            bo.insert(QStringLiteral("text"), b.text);
            bo.insert(QStringLiteral("icon"), msgIconName(b.icon));
            bo.insert(QStringLiteral("answer"), b.answer);
            // Left out for the other kinds, so a reader must not expect the key in every box.
            if (b.kind == QLatin1String("input"))
                bo.insert(QStringLiteral("cancelled"), b.cancelled);
            boxes.append(bo);
        }
        obj.insert(QStringLiteral("boxes"), boxes);
        QJsonArray launches;
        for (const LaunchRecord& l : ui.launches) {
            QJsonObject lo;
            lo.insert(QStringLiteral("kind"), l.kind);
            lo.insert(QStringLiteral("target"), l.target);
            launches.append(lo);
        }
        obj.insert(QStringLiteral("launches"), launches);
        QJsonArray recentFiles;
        for (const RecentFile& f : w.recentFiles().list())
            recentFiles.append(f.path);
        obj.insert(QStringLiteral("recentFiles"), recentFiles);
        // The compact form escapes line breaks within strings, so the object takes exactly one
        // line however many the document has.
        writeOut(QJsonDocument(obj).toJson(QJsonDocument::Compact) + '\n');
    } else if (o.output == QLatin1String("rtf")) {
        // The line feed is added only when missing. The plain outputs below always get one more,
        // so a text that ends in a line feed is printed with two.
        QByteArray r = tb.textRTF();
        writeOut(r.endsWith('\n') ? r : r + '\n');
    } else {
        // Any value other than rtf, selection or clipboard prints the text.
        const QString out = o.output == QLatin1String("selection")   ? tb.selText()
                            : o.output == QLatin1String("clipboard") ? ui.clipboard
                                                                     : tb.text();
        writeOut(out.toUtf8() + '\n');
    }

    // Looked at after printing, so a caller that gets status 1 still has the full output. One such
    // box is enough, even if later steps went well.
    for (const BoxRecord& b : ui.boxes)
        if (b.icon == MsgIcon::Critical)
            return 1;
    return 0;
}
