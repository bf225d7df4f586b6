// The document on pages: a formatted document of 25 to 200 pages (Russian
// prose in runs of 12 and 16 points, about 3 KB of text a page, so 100
// pages hold some 300 KB) exported to PDF, and the print preview's pages
// drawn, as the preview draws them before it shows its first page. Both
// should grow with the page count and no faster.
#include "document/documentcontrol.h"
#include "documents/pdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype kTextPerPage = 3150;

// Headings and paragraphs of Russian prose, runs in bold, italic and a
// larger size among plain ones.
void fill(QTextDocument& doc, int pages) {
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, italic, heading;
    plain.setFontPointSize(12);
    bold = plain;
    bold.setFontWeight(QFont::Bold);
    italic = plain;
    italic.setFontItalic(true);
    heading.setFontPointSize(16);
    heading.setFontWeight(QFont::Bold);
    const QString words =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. ");
    const qsizetype size = kTextPerPage * pages;
    for (int i = 0; doc.characterCount() < size; ++i) {
        if (i % 40 == 0) {
            c.insertText(QStringLiteral("Глава %1").arg(i / 40 + 1), heading);
            c.insertBlock();
        }
        c.insertText(words, i % 3 == 0 ? bold : i % 7 == 0 ? italic : plain);
        if (i % 4 == 3)
            c.insertBlock();
    }
}

struct Document {
    DocumentControl tb;
    int pages = 0;
};

Document& document(int pages) {
    static std::unique_ptr<Document> d;
    if (!d || d->pages != pages) {
        d = std::make_unique<Document>();
        d->tb.setFontName(QStringLiteral("Times New Roman"));
        fill(*d->tb.document(), pages);
        d->pages = pages;
    }
    return *d;
}

void BM_Pdf(benchmark::State& st) {
    Document& d = document(int(st.range(0)));
    qsizetype bytes = 0;
    int pages = 0;
    for (auto _ : st) {
        const Result<QByteArray> pdf = documentPdf(*d.tb.document(), QStringLiteral("bench"));
        if (!pdf) {
            st.SkipWithError(pdf.error.toStdString().c_str());
            return;
        }
        bytes = pdf.value.size();
    }
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter counted(&out);
        const Result<int> printed = pageprint::printDocument(*d.tb.document(), counted);
        pages = printed ? printed.value : 0;
    }
    st.counters["text_KB"] = double(d.tb.length()) / 1024;
    st.counters["pdf_KB"] = double(bytes) / 1024;
    st.counters["pages"] = pages;
}

// From asking for the preview to its pages ready to show: the preview
// draws every page before it shows the first.
void BM_PreviewPages(benchmark::State& st) {
    Document& d = document(int(st.range(0)));
    QPrinter printer(QPrinter::HighResolution);
    int pages = 0;
    for (auto _ : st) {
        QPrintPreviewWidget preview(&printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                         [&d](QPrinter* p) { (void)d.tb.selPrint(*p); });
        preview.updatePreview();
        pages = preview.pageCount();
    }
    st.counters["pages"] = pages;
}

void pageCounts(benchmark::internal::Benchmark* b) {
    for (int pages : {25, 50, 100, 200})
        b->Arg(pages);
    b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Pdf)->Apply(pageCounts);
BENCHMARK(BM_PreviewPages)->Apply(pageCounts);
