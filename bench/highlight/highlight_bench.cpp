// The two colouring passes on 5 MB documents, each beside its floor: the
// plain pass over the same text that only works out the spans. A second
// mark, "QtFloor", is what Qt itself needs to give the same spans their
// colour in a document that holds the same text, with nothing else done:
// the least any pass that keeps its colours in the document can cost.
#include "command/command.h"
#include "highlight/passes.h"
#include "highlight/spans.h"
#include "rtf/units.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// An HTML page of about `bytes` characters with one tag per 26 characters
// or so (200,000 tags in 5 MiB), seven tags to a line.
QString htmlSource(qsizetype bytes) {
    static const char* const tags[] = {
        "<p class=\"body\">",
        "<b>",
        "</b>",
        "<a href=\"page.htm\">",
        "</a>",
        "<br>",
        "<i>",
        "</i>",
        "<td>",
        "</td>",
        "</p>",
    };
    static const char* const texts[] = {
        "Lorem ipsum dolo",     "amet, consectetur ad", "ipiscing elit, sed do",
        "eiusmod tempor incid", "idunt ut labore et d", "olore magna aliqua u",
    };
    QString out;
    out.reserve(bytes + 64);
    for (int i = 0; out.size() < bytes; ++i) {
        out += QLatin1String(tags[i % std::size(tags)]);
        out += QLatin1String(texts[i % std::size(texts)]);
        if (i % 7 == 6)
            out += QLatin1String("\r\n");
    }
    return out;
}

// Basic source of about `bytes` characters: procedures with declarations,
// loops, calls, strings and comments; one procedure in four is typed in
// lower case, so the pass has letters to rewrite.
QString basicSource(qsizetype bytes) {
    static const char* const lines[] = {
        "Private Sub Command%1_Click(ByVal Index As Integer)",
        "    Dim i As Long, s As String ' counters for the loop",
        "    If Index = 0 Then Exit Sub",
        "    For i = LBound(arr) To UBound(arr)",
        "        s = s & \"item: \" & CStr(arr(i)) ' add the next one",
        "        If Len(s) > 100 Then s = Left$(s, 100) Else s = s + \"'\"",
        "    Next i",
        "    Call Process(s, True)",
        "End Sub",
        "",
    };
    QString out;
    out.reserve(bytes + 512);
    for (int n = 0; out.size() < bytes; ++n) {
        for (const char* l : lines) {
            QString line = QString::fromLatin1(l);
            if (line.contains(QLatin1String("%1")))
                line = line.arg(n);
            if (n % 4 == 3)
                line = line.toLower();
            out += line;
            out += QLatin1String("\r\n");
        }
    }
    return out;
}

qsizetype countTags(const QString& s) {
    return s.count(u'<');
}

void BM_SelHTML_Floor(benchmark::State& st) {
    const QString text = htmlSource(st.range(0) * kMiB);
    for (auto _ : st)
        benchmark::DoNotOptimize(highlight::htmlTagSpans(text));
    st.counters["tags"] = double(countTags(text));
    st.SetBytesProcessed(int64_t(st.iterations()) * text.size());
}

// Times `apply` on a document that holds `text` afresh each time, in one
// edit block as a command runs.
template <typename Apply>
void onFreshDocument(benchmark::State& st, const QString& text, Apply apply) {
    DocumentControl tb;
    for (auto _ : st) {
        st.PauseTiming();
        tb.setText(text);
        st.ResumeTiming();
        const CommandScope scope(tb);
        apply(tb);
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * text.size());
}

// The spans as document positions (one per line break), worked out before
// the clock runs.
template <typename Spans>
std::vector<std::pair<int, int>> docRanges(const QString& text, const Spans& spans) {
    DocumentControl tb;
    tb.setText(text);
    std::vector<std::pair<int, int>> out;
    out.reserve(size_t(spans.size()));
    for (const auto& s : spans)
        out.emplace_back(tb.toDocPos(s.start), tb.toDocPos(s.end(), true));
    return out;
}

// Gives each range one colour straight through Qt's cursor.
void colourRanges(DocumentControl& tb, const std::vector<std::pair<int, int>>& ranges,
                  quint32 bgr) {
    QTextCharFormat f;
    f.setForeground(units::fromBgr(bgr));
    QTextCursor c(tb.document());
    for (const auto& [from, to] : ranges) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.setCharFormat(f);
    }
}

void BM_SelHTML_Document(benchmark::State& st) {
    const QString text = htmlSource(st.range(0) * kMiB);
    onFreshDocument(st, text, [](DocumentControl& tb) { SelHTML(tb); });
    st.counters["tags"] = double(countTags(text));
}

void BM_SelHTML_QtFloor(benchmark::State& st) {
    const QString text = htmlSource(st.range(0) * kMiB);
    const auto ranges = docRanges(text, highlight::htmlTagSpans(text));
    onFreshDocument(st, text,
                    [&](DocumentControl& tb) { colourRanges(tb, ranges, highlight::kTagColour); });
    st.counters["tags"] = double(countTags(text));
}

void BM_VBLight_Floor(benchmark::State& st) {
    const QString text = basicSource(st.range(0) * kMiB);
    for (auto _ : st)
        benchmark::DoNotOptimize(highlight::vbColouring(text));
    st.SetBytesProcessed(int64_t(st.iterations()) * text.size());
}

void BM_VBLight_Document(benchmark::State& st) {
    const QString text = basicSource(st.range(0) * kMiB);
    onFreshDocument(st, text, [](DocumentControl& tb) { VBLight(tb); });
}

void BM_VBLight_QtFloor(benchmark::State& st) {
    const QString text = basicSource(st.range(0) * kMiB);
    const auto ranges = docRanges(text, highlight::vbColouring(text).runs);
    onFreshDocument(st, text, [&](DocumentControl& tb) {
        colourRanges(tb, ranges, highlight::kKeywordColour);
    });
    st.counters["runs"] = double(ranges.size());
}

// 1, 2 and 5 MiB: the time should grow in step with the size.
void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SelHTML_Floor)->Apply(sizes);
BENCHMARK(BM_SelHTML_Document)->Apply(sizes)->Iterations(2);
BENCHMARK(BM_SelHTML_QtFloor)->Apply(sizes)->Iterations(2);
BENCHMARK(BM_VBLight_Floor)->Apply(sizes);
BENCHMARK(BM_VBLight_Document)->Apply(sizes)->Iterations(2);
BENCHMARK(BM_VBLight_QtFloor)->Apply(sizes)->Iterations(2);

} // namespace
