#include "document/pageprint.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace pageprint {

namespace {
// The resolution the document's own sizes are in: Qt's layouts scale
// margins and fonts from it to the device's.
constexpr double kDocumentDpi = 96.0;
// Paragraphs laid out between two reports.
constexpr int kStretch = 500;
} // namespace

Result<int> printDocument(const QTextDocument& source, QPagedPaintDevice& device,
                          const PageReport& report) {
    QPainter painter(&device);
    if (!painter.isActive())
        return Result<int>::failure(QStringLiteral("не удалось начать печать"));
    // A copy on a layout of its own at the device's resolution: the view's
    // layout is tied to the screen.
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->setDefaultFont(source.defaultFont());
    doc->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    const double margin = kMarginCm / 2.54 * kDocumentDpi;
    frame.setMargin(margin);
    frame.setPadding(0);
    frame.setBorder(0);
    doc->rootFrame()->setFrameFormat(frame);
    const QSizeF page(device.width(), device.height());
    doc->setPageSize(page);

    // Laying the copy out is most of the work on a long document: it goes a
    // stretch of paragraphs at a time, so that the report can stop it.
    const int blocks = doc->blockCount();
    const int steps = 2 * blocks;
    int laid = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (++laid % kStretch != 0)
            continue;
        (void)doc->documentLayout()->blockBoundingRect(b);
        if (report && !report(laid, steps))
            return Result<int>::failure(QString());
    }
    const int total = doc->pageCount();
    const double scaleY = device.logicalDpiY() / kDocumentDpi;
    const double scaleX = device.logicalDpiX() / kDocumentDpi;
    const QFont numberFont(doc->defaultFont(), &device);
    for (int i = 0; i < total; ++i) {
        if (i > 0 && !device.newPage())
            return Result<int>::failure(QStringLiteral("не удалось начать новую страницу"));
        painter.save();
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        // Unformatted text prints black whatever the desktop's colours.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
        // The page's number at the foot, at the right edge of the text.
        painter.save();
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        const QRectF foot(0, page.height() - margin * scaleY, page.width() - margin * scaleX,
                          margin * scaleY / 2);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString::number(i + 1));
        painter.restore();
        if (report && !report(blocks + int(qint64(blocks) * (i + 1) / total), steps))
            return Result<int>::failure(QString());
    }
    return Result<int>::success(total);
}

QPageSize::PageSizeId paperFor(const QLocale& locale) {
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

} // namespace pageprint
