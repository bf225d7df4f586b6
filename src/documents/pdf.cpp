#include "documents/pdf.h"

#include "documents/pageprogress.h"
#include "text/filemessages.h"
#include "text/filewrite.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

void mnufilepreview(Context& c) {
    c.ui.showPreview(kPreviewTitle, [&c](QPrinter& printer) {
        PageProgress progress(c.ui, QStringLiteral("Подготовка страниц…"));
        // What cannot be drawn shows as an empty preview; Print reports
        // nothing either.
        (void)c.tb.selPrint(printer, progress.report());
    });
}

Result<QByteArray> documentPdf(const QTextDocument& doc, const QString& title,
                               const pageprint::PageReport& report) {
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&out);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Quillet"));
        // The paper of the user's country; the text keeps its own margin.
        pdf.setPageLayout(QPageLayout(QPageSize(pageprint::paperFor(QLocale())),
                                      QPageLayout::Portrait, QMarginsF()));
        const Result<int> pages = pageprint::printDocument(doc, pdf, report);
        if (!pages) {
            if (pages.error.isEmpty())
                return Result<QByteArray>::success({});
            return Result<QByteArray>::failure(pages.error);
        }
    }
    if (!bytes.startsWith("%PDF"))
        return Result<QByteArray>::failure(QStringLiteral("не удалось составить PDF"));
    return Result<QByteArray>::success(std::move(bytes));
}

namespace {
// The common dialog as a command found it: exporting is not saving, so the
// next Save starts where it would have started.
struct DialogKeeper {
    CommonDialogState& cd;
    CommonDialogState kept;
    explicit DialogKeeper(CommonDialogState& state) : cd(state), kept(state) {}
    ~DialogKeeper() {
        cd.filter = kept.filter;
        cd.filterIndex = kept.filterIndex;
        cd.fileName = kept.fileName;
        cd.fileTitle = kept.fileTitle;
    }
    DialogKeeper(const DialogKeeper&) = delete;
    DialogKeeper& operator=(const DialogKeeper&) = delete;
};

// The name the Save dialog offers: the document's own with .pdf, beside it.
QString proposedName(const Context& c) {
    const QString from = c.state.documentPath.isEmpty() ? c.ui.cd().fileName : c.state.documentPath;
    if (from.isEmpty())
        return {};
    const QFileInfo fi(from);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".pdf"));
}
} // namespace

void mnufilepdf(Context& c) {
    QString name;
    {
        const DialogKeeper keep(c.ui.cd());
        auto& cd = c.ui.cd();
        cd.filter = QStringLiteral("PDF (*.pdf)|*.pdf|");
        cd.filterIndex = 1;
        cd.fileName = proposedName(c);
        cd.fileTitle = QFileInfo(cd.fileName).fileName();
        if (!c.ui.showSave())
            return;
        name = cd.fileName;
    }
    // A name typed without its ending gets it, as the filter promised.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    Result<QByteArray> pdf;
    IoResult written;
    {
        PageProgress progress(c.ui, QStringLiteral("Экспорт в PDF…"));
        pdf = documentPdf(*c.tb.document(), QFileInfo(name).completeBaseName(), progress.report());
        if (pdf && pdf.value.isEmpty())
            return; // cancelled: nothing is written
        if (pdf)
            written = writeFileAtomically(name, pdf.value);
    }
    const QString why = pdf ? written.error : pdf.error;
    if (!pdf || !written)
        c.ui.msgBox(filemessages::cannotWrite(name, why), MsgButtons::Ok, MsgIcon::Critical);
}
