// Plain-text files by encoding: telling UTF-8 from Windows-1251 beside the
// system's iconv, and a 20 MB file read into the document and written back
// in UTF-8 and in Windows-1251. The encoding step should not be where the
// time goes.
#include "document/documentcontrol.h"
#include "text/filewrite.h"
#include "text/textfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "iconvpass.h"

namespace {

// Russian prose with Latin words and digits, LF breaks, as a Linux text.
QString prose(qsizetype utf8Bytes) {
    const QString line = QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. The quick fox 123.\n");
    const qsizetype perLine = line.toUtf8().size();
    QString out;
    out.reserve(utf8Bytes / perLine * line.size() + line.size());
    for (qsizetype n = 0; n + perLine <= utf8Bytes; n += perLine)
        out += line;
    return out;
}

const QString& text20() {
    static const QString t = prose(20 << 20);
    return t;
}

textfile::Format formatOf(textfile::Encoding e) {
    textfile::Format f;
    f.encoding = e;
    f.lineBreak = textfile::LineBreak::Lf;
    f.finalBreak = false;
    return f;
}

const QByteArray& bytes20(textfile::Encoding e) {
    static const QByteArray utf8 = text20().toUtf8();
    static const QByteArray cp = textfile::encode(text20(), formatOf(textfile::Encoding::Cp1251));
    return e == textfile::Encoding::Utf8 ? utf8 : cp;
}

void BM_DetectUtf8(benchmark::State& st) {
    const QByteArray& data = bytes20(textfile::Encoding::Utf8);
    for (auto _ : st)
        benchmark::DoNotOptimize(textfile::detectEncoding(data));
    st.SetBytesProcessed(st.iterations() * data.size());
}

// What `iconv -f utf-8 -t utf-16le` does with the same bytes.
void BM_IconvFromUtf8(benchmark::State& st) {
    const QByteArray& data = bytes20(textfile::Encoding::Utf8);
    QByteArray out(data.size() * 2, Qt::Uninitialized);
    for (auto _ : st)
        iconvPass("UTF-16LE", "UTF-8", data, out);
    st.SetBytesProcessed(st.iterations() * data.size());
}

void BM_Decode(benchmark::State& st) {
    const auto e = static_cast<textfile::Encoding>(st.range(0));
    const QByteArray& data = bytes20(e);
    for (auto _ : st)
        benchmark::DoNotOptimize(textfile::decode(data));
    st.SetBytesProcessed(st.iterations() * data.size());
}

void BM_Encode(benchmark::State& st) {
    const auto e = static_cast<textfile::Encoding>(st.range(0));
    const QString crlf = QString(text20()).replace(u'\n', QStringLiteral("\r\n"));
    for (auto _ : st)
        benchmark::DoNotOptimize(textfile::encode(crlf, formatOf(e)));
    st.SetBytesProcessed(st.iterations() * bytes20(e).size());
}

// The whole road: the file read into the document, its text taken back,
// written in the file's own encoding.
void BM_ReadWrite(benchmark::State& st) {
    const auto e = static_cast<textfile::Encoding>(st.range(0));
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(in);
        f.open(QIODevice::WriteOnly);
        f.write(bytes20(e));
    }
    DocumentControl tb;
    for (auto _ : st) {
        if (!tb.loadFile(in) ||
            !writeFileAtomically(out, textfile::encode(tb.text(), tb.textFormat()))) {
            st.SkipWithError("the file cannot be read or written");
            return;
        }
    }
    st.SetLabel(textfile::encodingName(tb.textFormat()).toStdString());
}

} // namespace

constexpr int kUtf8 = int(textfile::Encoding::Utf8);
constexpr int kCp1251 = int(textfile::Encoding::Cp1251);

BENCHMARK(BM_DetectUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvFromUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(kUtf8)->Arg(kCp1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(kUtf8)->Arg(kCp1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWrite)->Arg(kUtf8)->Arg(kCp1251)->Unit(benchmark::kMillisecond)->Iterations(3);
