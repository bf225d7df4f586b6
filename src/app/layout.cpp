/*
 * Works out the window's geometry and the status line's text from plain numbers, keeping no state
 * between calls. A resize pass goes through resizeGeometry, which snaps the size and passes the
 * snapped width to statusGap; the resulting gap can then be given to statusText, which writes both
 * lengths through centimetres. documentPlace computes the document's place afresh from a resize
 * height, while the two toggles shift the values they are given, so they need the current ones.
 */
#include "app/layout.h"

#include <algorithm>
#include <cmath>

namespace layout {

namespace {

// Round half to even, as the status line's numbers are rounded.
double roundHalfEven(double x) {
    const double r = std::round(x);
    // A half is exact in binary, so the equality test is reliable. 2.5 gives 2 * round(1.25) = 2
    // and 3.5 gives 2 * round(1.75) = 4, where std::round alone would turn 2.5 into 3.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

} // namespace

int twipsToPixels(int twips, double dpi) {
    return int(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi) {
    if (dpi <= 0)
        return 0;
    return int(std::lround(pixels * 1440.0 / dpi));
}

int statusGap(int windowWidth, int divisor) {
    if (divisor <= 0 || windowWidth <= 0)
        return 0;
    return int(roundHalfEven(double(windowWidth) / divisor));
}

ResizeGeometry resizeGeometry(int width, int height, int statusHeight, int screenWidth,
                              int screenHeight) {
    ResizeGeometry g;
    g.documentWidth = width - 100;
    if (height > kMinHeight)
        g.documentHeight = height - 1260;
    // On a screen 9000 wide the minimum drops from 10815 to 9000, so a width of 9500 stands and
    // 8000 becomes 9000.
    const int minWidth = std::min(kMinWidth, screenWidth);
    const int minHeight = std::min(kMinHeight, screenHeight);
    g.width = width < minWidth ? minWidth : width;
    g.height = height < minHeight ? minHeight : height;
    // A second pass with the snapped size and the same screen finds nothing to raise, so the
    // resizing ends there.
    g.snapped = g.width != width || g.height != height;
    g.statusTop = g.height - statusHeight - 700;
    g.gap = statusGap(g.width, kResizeGapDivisor);
    g.statusWidth = g.width - 200;
    return g;
}

QString centimetres(int twips, const QLocale& locale) {
    const double cm = roundHalfEven(twips / kTwipsPerCm * 100.0) / 100.0;
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = l.toString(cm, 'f', 2);
    // Drop trailing zeros, then a decimal separator left bare.
    const QString point = l.decimalPoint();
    if (s.contains(point)) {
        // Stops at the separator, so "10.00" becomes "10." and then "10", keeping the whole part's
        // zero.
        while (s.endsWith(l.zeroDigit()))
            s.chop(l.zeroDigit().size());
        if (s.endsWith(point))
            s.chop(point.size());
    }
    // A tiny negative length can round to minus zero; the sign is dropped.
    if (s == l.negativeSign() + l.zeroDigit())
        s = l.zeroDigit();
    return s;
}

QString statusText(int documentWidth, int documentHeight, int gap, const QDateTime& now,
                   const QLocale& locale) {
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    // The time as the locale writes it in full, cut to its first five
    // characters (hours and minutes in the usual 24-hour forms).
    const QString time = locale.toString(now.time(), QLocale::LongFormat).left(5);
    return QStringLiteral("Длина =") + centimetres(documentWidth, locale) + QStringLiteral(" см") +
           QStringLiteral("  ") + QStringLiteral("Высота(видимая) = ") +
           centimetres(documentHeight, locale) + QStringLiteral(" см") +
           QString(qMax(gap, 0), QLatin1Char(' ')) + QStringLiteral("Сегодня:") +
           QStringLiteral("  ") + date + QStringLiteral("  ") + QStringLiteral("Текущее время:") +
           QStringLiteral("  ") + time;
}

DocumentPlace documentPlace(int resizeHeight, bool barShown, bool statusShown, int statusHeight) {
    DocumentPlace p;
    p.top = barShown ? kDocumentTop : kDocumentTop - kToolbarRow;
    p.height = resizeHeight + (barShown ? 0 : kToolbarRow) + (statusShown ? 0 : statusHeight);
    return p;
}

StatusLineToggle vievbar(bool checked, bool statusVisible, int documentHeight, int statusHeight) {
    StatusLineToggle t;
    t.checked = !checked;
    t.statusVisible = !statusVisible;
    // The height follows the new check mark, not the visibility: 6075 with a line of 255 becomes
    // 5820 when checked.
    t.documentHeight = t.checked ? documentHeight - statusHeight : documentHeight + statusHeight;
    return t;
}

ToolbarToggle viewtools(bool checked, int documentTop, int documentHeight) {
    ToolbarToggle t;
    t.checked = !checked;
    // Top and height change by opposite amounts, so the document's bottom edge stays put: 0 and
    // 6375 become 300 and 6075.
    if (t.checked) {
        t.documentTop = documentTop + kToolbarRow;
        t.documentHeight = documentHeight - kToolbarRow;
    } else {
        t.documentTop = documentTop - kToolbarRow;
        t.documentHeight = documentHeight + kToolbarRow;
    }
    return t;
}

} // namespace layout
