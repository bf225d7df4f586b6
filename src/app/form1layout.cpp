// The main window's layout: where the document, the bar and the status line
// stand as the window's size changes, the status line's text and font, and
// the font box filled when it is first needed.
#include "app/form1.h"

#include "app/formatbar.h"
#include "app/layout.h"
#include "app/screenfit.h"
#include "app/statusline.h"
#include "command/ids.h"

#include <QApplication>
#include <QDateTime>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace {
// How far the status line's font may shrink to fit the line.
constexpr double kStatusMinPoints = 6;
} // namespace

// --- layout --------------------------------------------------------------------

void Form1::applyGeometry() {
    tb_->widget()->setGeometry(0, px(tb_->top(), true), px(tb_->width()), px(tb_->height(), true));
}

void Form1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    layOut();
}

int Form1::outerWidthTwips() const {
    return layout::pixelsToTwips(frameGeometry().width(), logicalDpiX());
}

int Form1::outerHeightTwips() const {
    return layout::pixelsToTwips(frameGeometry().height(), logicalDpiY());
}

void Form1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    fillFontBox();
    fitStatusFont(outerWidthTwips());
}

void Form1::fillFontBox() const {
    if (fontBoxFilled_)
        return;
    fontBoxFilled_ = true;
    const QStringList fonts = ui_.fontFamilies();
    bar_->setFontNames(fonts);
    // Where the named font is missing, the box shows the family the text
    // is really drawn in.
    const QString shown = fonts.contains(kDefaultFont)
                              ? kDefaultFont
                              : withoutFoundry(QFontInfo(tb_->document()->defaultFont()).family());
    bar_->setFontText(shown);
}

void Form1::layOut() {
    // The room the screen has for the window, frame included.
    int roomWidth = INT_MAX, roomHeight = INT_MAX;
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        roomWidth = layout::pixelsToTwips(room.width(), logicalDpiX());
        roomHeight = layout::pixelsToTwips(room.height(), logicalDpiY());
    }
    const layout::ResizeGeometry g = layout::resizeGeometry(
        outerWidthTwips(), outerHeightTwips(), layout::kStatusHeight, roomWidth, roomHeight);
    tb_->setWidth(g.documentWidth);
    if (g.documentHeight) {
        // What is hidden, bar or status line, leaves its room to the document.
        const layout::DocumentPlace p =
            layout::documentPlace(*g.documentHeight, isChecked(cmd::viewtools),
                                  isChecked(cmd::vievbar), layout::kStatusHeight);
        tb_->setTop(p.top);
        tb_->setHeight(p.height);
    }
    // Places in twips are the client area's, below the menu bar.
    label1_->setGeometry(0, px(g.statusTop, true), px(g.statusWidth),
                         px(layout::kStatusHeight, true));
    fitStatusFont(g.width);
    label1_->setText(
        recoveryNote_.isEmpty()
            ? layout::statusText(tb_->width(), tb_->height(), g.gap, QDateTime::currentDateTime())
            : recoveryNote_);
    if (g.snapped) { // the minimum size; the resize comes back here
        resize(size() + QSize(px(g.width) - frameGeometry().width(),
                              px(g.height, true) - frameGeometry().height()));
        // Grown to its smallest size, it must not reach past the screen.
        moveWithinScreen(this);
    }
}

// The text is right-aligned, so what does not fit is cut off at its left
// end, "Длина" first. The timer's gap is wider than Resize's; the font is
// chosen so that the timer's text fits, and kept between the two, so the
// line does not change size every tick. The file's encoding stands at the
// right end, beside the text, at the largest size where both fit; where
// they never do, the status text keeps the line to itself.
void Form1::fitStatusFont(int windowWidth) {
    // Measuring text loads fonts; a window not seen yet waits (showEvent).
    if (!isVisible())
        return;
    const QString widest = layout::statusText(
        tb_->width(), tb_->height(), layout::statusGap(windowWidth, layout::kTimerGapDivisor),
        QDateTime::currentDateTime());
    const QString format = formatLabel_->text() + QStringLiteral("    ");
    const QMargins none;
    label1_->setContentsMargins(none);
    const int room = label1_->contentsRect().width();
    // The user's font size where it all fits, else as much of it as fits.
    const double userPoints = QApplication::font(label1_).pointSizeF();
    auto fit = [&](bool withFormat) {
        QFont f = label1_->font();
        for (double points = userPoints; points >= kStatusMinPoints; points -= 0.5) {
            f.setPointSizeF(points);
            const QFontMetrics m(f);
            const int need =
                m.horizontalAdvance(widest) + (withFormat ? m.horizontalAdvance(format) : 0);
            if (need <= room)
                return std::optional<QFont>(f);
        }
        return withFormat ? std::optional<QFont>() : std::optional<QFont>(f);
    };
    std::optional<QFont> f = fit(true);
    const bool withFormat = f.has_value();
    if (!withFormat)
        f = fit(false);
    if (*f != label1_->font())
        label1_->setFont(*f);
    formatLabel_->setFont(*f);
    formatLabel_->setVisible(withFormat);
    if (withFormat) {
        const int w = QFontMetrics(*f).horizontalAdvance(format);
        label1_->setContentsMargins(0, 0, w, 0);
        formatLabel_->setGeometry(label1_->width() - w, 0, w, label1_->height());
    }
}

// The check marks of the encoding and line-break items, and the status
// line's note of them, follow the document.
void Form1::showTextFormat() {
    const textfile::Format& f = tb_->textFormat();
    using textfile::Encoding;
    using textfile::LineBreak;
    setChecked(cmd::setcode1251, f.encoding == Encoding::Cp1251);
    setChecked(cmd::setcodeutf8, f.encoding == Encoding::Utf8);
    setChecked(cmd::setcodeutf16,
               f.encoding == Encoding::Utf16Le || f.encoding == Encoding::Utf16Be);
    // Bare CR breaks are kept as they were; neither item stands for them.
    setChecked(cmd::setbreakcrlf, f.lineBreak == LineBreak::CrLf);
    setChecked(cmd::setbreaklf, f.lineBreak == LineBreak::Lf);
    formatLabel_->setText(textfile::encodingName(f) + QStringLiteral(" · ") +
                          textfile::lineBreakName(f.lineBreak));
    fitStatusFont(outerWidthTwips());
}

void Form1::refreshStatus(int divisor) {
    // A note about the recovery copy stands in the line while it holds.
    if (!recoveryNote_.isEmpty()) {
        label1_->setText(recoveryNote_);
        return;
    }
    const int gap = layout::statusGap(outerWidthTwips(), divisor);
    label1_->setText(
        layout::statusText(tb_->width(), tb_->height(), gap, QDateTime::currentDateTime()));
}

// The check marks have already been inverted by the window when these run;
// the arithmetic wants the marks as they were.
void Form1::toggleStatusLine() {
    const layout::StatusLineToggle t = layout::vievbar(
        !isChecked(cmd::vievbar), label1_->isVisibleTo(this), tb_->height(), layout::kStatusHeight);
    label1_->setVisible(t.statusVisible);
    tb_->setHeight(t.documentHeight);
}

void Form1::toggleToolbar() {
    const layout::ToolbarToggle t =
        layout::viewtools(!isChecked(cmd::viewtools), tb_->top(), tb_->height());
    // The bar goes with its row, so that the document's first line shows.
    bar_->setVisible(t.checked);
    tb_->setTop(t.documentTop);
    tb_->setHeight(t.documentHeight);
}
