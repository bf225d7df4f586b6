#pragma once
// Putting a document on pages: the one way Print, the print preview and the
// PDF export lay a document out, so that what the preview shows is what
// the printer and the PDF get.
#include "text/result.h"

#include <QPageSize>

#include <functional>

class QLocale;
class QPagedPaintDevice;
class QTextDocument;

namespace pageprint {

// Told as the work goes on, with the steps done and the steps in all (the
// copy laid out a stretch at a time, then the pages drawn one by one);
// false stops the printing there.
using PageReport = std::function<bool(int done, int total)>;

// The margin kept around the text on every page, in centimetres.
inline constexpr double kMarginCm = 2.0;

// Lays a copy of doc out on the device's pages (what the device prints on,
// less the margin) and draws them one by one, each with its number at the
// foot. The document itself is not touched: its view, its layout and what
// is only shown over it (the spelling underlines) stay out of the print.
// Ok with the pages drawn; a failure when the device cannot be drawn on
// or the report stopped it (error empty then).
[[nodiscard]] Result<int> printDocument(const QTextDocument& doc, QPagedPaintDevice& device,
                                        const PageReport& report = {});

// The paper size of a country: Letter where it is the custom (North and
// Central America, some of South America, the Philippines), A4 elsewhere.
QPageSize::PageSizeId paperFor(const QLocale& locale);

} // namespace pageprint
