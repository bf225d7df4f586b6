// Reads and writes .docx and .odt documents of about 60 pages of formatted
// Cyrillic runs, and times LibreOffice's text conversion of the same files
// beside it: what a user waits for when an office suite opens the file.
#include "office/office.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Paragraphs of runs, each a few words with its own formatting.
void fill(QTextDocument& doc, int paragraphs) {
    static const char* const words[] = {"Привет",  "мир",    "текст", "документ", "слово",
                                        "Quillet", "формат", "и",     "на",       "лка"};
    QTextCursor c(&doc);
    // The seed is fixed, so each call with the same paragraph count builds the same document and
    // runs can be compared.
    unsigned n = 12345;
    auto next = [&n](unsigned m) {
        // Unsigned arithmetic wraps at 2^32, and the low 16 bits are dropped because they repeat
        // with short periods. From 12345 the first step gives 3554416254, shifted to 54236; 54236
        // % 4 is 0, so the first paragraph is centred.
        n = n * 1103515245u + 12345u;
        return (n >> 16) % m;
    };
    for (int p = 0; p < paragraphs; ++p) {
        QTextBlockFormat b;
        b.setAlignment(next(4) == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        // A new document already holds one empty block, so the first paragraph formats that one;
        // inserting there would leave a blank line on top.
        if (p > 0)
            c.insertBlock(b);
        else
            c.setBlockFormat(b);
        for (int run = 0; run < 12; ++run) {
            QTextCharFormat f;
            // One draw picks at most one feature for the run: 0 bold, 1 italic, 2 underline, 3
            // red, 4 larger type, and 5 leaves it plain.
            const unsigned k = next(6);
            f.setFontWeight(k == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(k == 1);
            f.setFontUnderline(k == 2);
            if (k == 3)
                f.setForeground(QColor(200, 0, 0));
            f.setFontPointSize(k == 4 ? 14 : 12);
            QString text;
            // The count, 1 to 3, is drawn once before the words; drawing it in the condition would
            // change the length as the loop runs.
            for (unsigned w = 0, count = 1 + next(3); w < count; ++w)
                text += QString::fromUtf8(words[next(10)]) + u' ';
            c.insertText(text, f);
        }
    }
}

// The first call builds both packages, whichever kind is asked for, and later calls return the
// same bytes. Callers take it before their timed loop, so building is not measured.
const QByteArray& package(office::Kind kind) {
    static const auto make = [](office::Kind k) {
        QTextDocument doc;
        fill(doc, 3000);
        return office::write(doc, k);
    };
    static const QByteArray docx = make(office::Kind::Docx);
    static const QByteArray odt = make(office::Kind::Odt);
    return kind == office::Kind::Docx ? docx : odt;
}

void BM_Read(benchmark::State& state) {
    const auto kind = office::Kind(state.range(0));
    const QByteArray& data = package(kind);
    int chars = 0;
    for (auto _ : state) {
        QTextDocument doc;
        // Without an undo history the insertions are not recorded, so the time and memory for that
        // stay out of the figure.
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        if (!office::read(data, c).ok)
            state.SkipWithError("read failed");
        chars = doc.characterCount();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["doc_chars"] = chars;
    state.counters["package_kb"] = double(data.size()) / 1024.0;
}
BENCHMARK(BM_Read)
    ->Arg(int(office::Kind::Docx))
    ->Arg(int(office::Kind::Odt))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_Write(benchmark::State& state) {
    const auto kind = office::Kind(state.range(0));
    // Filled once outside the loop with the same 3000 paragraphs as the packages, so only writing
    // is timed.
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    fill(doc, 3000);
    for (auto _ : state) {
        const QByteArray out = office::write(doc, kind);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Write)
    ->Arg(int(office::Kind::Docx))
    ->Arg(int(office::Kind::Odt))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The reference: LibreOffice's converter turning the same file into text,
// started afresh each time as a user opening the file would, with a profile
// of its own made once beforehand.
void BM_LibreOfficeText(benchmark::State& state) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice not found: install Debian's libreoffice-writer-nogui");
        return;
    }
    const auto kind = office::Kind(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(kind == office::Kind::Docx ? QStringLiteral("doc.docx")
                                                                 : QStringLiteral("doc.odt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(package(kind)) != package(kind).size()) {
        state.SkipWithError("cannot write the document");
        return;
    }
    // Closing flushes QFile's buffer, so the converter, a separate process, finds the whole
    // package on disk.
    f.close();
    // A separate profile keeps this run apart from a LibreOffice already open under the user's own
    // profile.
    const QStringList args = {QStringLiteral("-env:UserInstallation=file://") +
                                  dir.filePath(QStringLiteral("profile")),
                              QStringLiteral("--headless"),
                              QStringLiteral("--convert-to"),
                              QStringLiteral("txt:Text (encoded):UTF8"),
                              QStringLiteral("--outdir"),
                              dir.path(),
                              path};
    auto run = [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(soffice, args);
        // Waits up to ten minutes. A failed start or a timeout gives false before the exit code is
        // looked at.
        return p.waitForFinished(600000) && p.exitCode() == 0;
    };
    if (!run()) { // the profile's first start is not timed
        state.SkipWithError("soffice failed");
        return;
    }
    for (auto _ : state)
        if (!run())
            state.SkipWithError("soffice failed");
}
// Real time is needed because the work happens in a child process, which this process's own
// processor time would not show.
BENCHMARK(BM_LibreOfficeText)
    ->Arg(int(office::Kind::Docx))
    ->Arg(int(office::Kind::Odt))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
