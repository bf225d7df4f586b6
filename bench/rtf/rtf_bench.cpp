// Reads and writes a 10 MB RTF document of many short formatted runs of
// Cyrillic text, and times `unrtf --text` on the same file for comparison.
// Reads 10 MB of the same runs of Japanese text in Shift_JIS byte pairs, the
// way Word writes it, to compare with the Windows-1251 document.
#include "rtf/rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// The words and the header of a document in one script.
struct Script {
    const char* const* words; // ten of them
    const char* header;
};

const char* const kCyrillic[] = {"\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2",
                                 "\\'ec\\'e8\\'f0",
                                 "\\'f2\\'e5\\'ea\\'f1\\'f2",
                                 "\\'e4\\'ee\\'ea\\'f3\\'ec\\'e5\\'ed\\'f2",
                                 "\\'f1\\'eb\\'ee\\'e2\\'ee",
                                 "Quillet",
                                 "\\'f4\\'ee\\'f0\\'ec\\'e0\\'f2",
                                 "\\'e8",
                                 "\\'ed\\'e0",
                                 "\\u1105?\\'eb\\'ea\\'e0"};

// Shift_JIS: こんにちは 世界 文書 表示 日本語 東京 テキスト 印刷 ソフト, one
// word Unicode with a pair as its fallback.
const char* const kJapanese[] = {"\\'82\\'b1\\'82\\'f1\\'82\\'c9\\'82\\'bf\\'82\\'cd",
                                 "\\'90\\'a2\\'8a\\'45",
                                 "\\'95\\'b6\\'8f\\'91",
                                 "\\'95\\'5c\\'8e\\'a6",
                                 "\\'93\\'fa\\'96\\'7b\\'8c\\'ea",
                                 "Quillet",
                                 "\\'93\\'8c\\'8b\\'9e",
                                 "\\'83\\'65\\'83\\'4c\\'83\\'58\\'83\\'67",
                                 "\\'88\\'f3\\'8d\\'fc",
                                 "\\u12477\\'83\\'5c\\'83\\'74\\'83\\'67"};

const Script kWindows1251 = {
    kCyrillic, "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 "
               "Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}\r\n"};
const Script kShiftJis = {kJapanese,
                          "{\\rtf1\\ansi\\ansicpg932\\uc2\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                          "MS Gothic;}{\\f1\\froman\\fcharset128 MS Mincho;}}\r\n"};

// A document as a word processor would write it: a header with tables, then
// paragraphs of runs, each run a few words with its own formatting.
QByteArray makeDocument(qsizetype size, const Script& script = kWindows1251) {
    const char* const* words = script.words;
    static const char* const formats[] = {"\\b",    "\\i",  "\\ul",     "\\cf1",    "\\cf2\\b",
                                          "\\fs28", "\\f1", "\\strike", "\\i\\cf3", ""};
    QByteArray out = script.header;
    out += "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128"
           "\\blue0;}\r\n";
    out.reserve(size + 4096);
    unsigned n = 12345;
    auto next = [&n](unsigned m) {
        n = n * 1103515245u + 12345u;
        return (n >> 16) % m;
    };
    while (out.size() < size) {
        out += next(4) == 0 ? "\\pard\\qc " : "\\pard\\ql ";
        for (int run = 0; run < 20; ++run) {
            out += '{';
            out += formats[next(10)];
            out += ' ';
            const unsigned count = 1 + next(3);
            for (unsigned w = 0; w < count; ++w) {
                out += words[next(10)];
                out += ' ';
            }
            out += '}';
        }
        out += "\\par\r\n";
    }
    out += '}';
    return out;
}

const QByteArray& document() {
    static const QByteArray doc = makeDocument(10 * 1024 * 1024);
    return doc;
}

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_ReadRtf(benchmark::State& state) {
    const QByteArray& data = document();
    qsizetype chars = 0;
    const long rssBefore = maxRssKb();
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        const rtf::ReadResult r = rtf::read(QByteArrayView(data), c);
        if (!r.ok)
            state.SkipWithError(r.error.toUtf8().constData());
        chars = doc.characterCount();
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
    state.counters["doc_chars"] = double(chars);
    // How far reading raised the peak memory, against the text it made.
    state.counters["peak_rss_growth_mb"] = double(maxRssKb() - rssBefore) / 1024.0;
    state.counters["text_mb_utf16"] = double(chars) * 2 / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same amount of RTF, the text in Shift_JIS pairs: to be read within
// 1.2 times the time of BM_ReadRtf.
void BM_ReadRtfDoubleByte(benchmark::State& state) {
    static const QByteArray data = makeDocument(10 * 1024 * 1024, kShiftJis);
    qsizetype chars = 0;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        const rtf::ReadResult r = rtf::read(QByteArrayView(data), c);
        if (!r.ok)
            state.SkipWithError(r.error.toUtf8().constData());
        chars = doc.characterCount();
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
    state.counters["doc_chars"] = double(chars);
}
BENCHMARK(BM_ReadRtfDoubleByte)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteRtf(benchmark::State& state) {
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    QTextCursor c(&doc);
    if (!rtf::read(QByteArrayView(document()), c)) {
        state.SkipWithError("the document cannot be read");
        return;
    }
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray out = rtf::write(doc);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["rtf_mb"] = double(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: unrtf turning the same file into plain text.
void BM_UnrtfText(benchmark::State& state) {
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        state.SkipWithError("unrtf not found: install Debian's unrtf");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(document()) != document().size()) {
        state.SkipWithError("cannot write the document");
        return;
    }
    f.close();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(unrtf, {QStringLiteral("--text"), path});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            state.SkipWithError("unrtf failed");
    }
    state.SetBytesProcessed(state.iterations() * document().size());
}
BENCHMARK(BM_UnrtfText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
