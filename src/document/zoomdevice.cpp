/*
 * Answers Qt's paint-device queries from a widget, with its DPI multiplied by a zoom factor, so
 * fonts sized in points grow while the reported width and height stay unscaled.
 */
#include "document/zoomdevice.h"

#include <cmath>

int ZoomDevice::metric(PaintDeviceMetric m) const {
    const QWidget* w = screenOf_.data();
    // Rounds to the nearest whole DPI, since metrics are ints: 96 at a factor of 1.25 gives 120.
    auto scaled = [this](int dpi) { return int(std::lround(dpi * factor_)); };
    switch (m) {
    case PdmDpiX:
        return scaled(w ? w->logicalDpiX() : 96);
    case PdmDpiY:
        return scaled(w ? w->logicalDpiY() : 96);
    case PdmPhysicalDpiX:
        return scaled(w ? w->physicalDpiX() : 96);
    case PdmPhysicalDpiY:
        return scaled(w ? w->physicalDpiY() : 96);
    case PdmWidth:
        return w ? w->width() : 0;
    case PdmHeight:
        return w ? w->height() : 0;
    case PdmWidthMM:
        return w ? w->widthMM() : 0;
    case PdmHeightMM:
        return w ? w->heightMM() : 0;
    case PdmNumColors:
        return w ? w->colorCount() : 256;
    case PdmDepth:
        return w ? w->depth() : 32;
    case PdmDevicePixelRatio:
        return w ? int(w->devicePixelRatio()) : 1;
    // Carries the fraction that the plain ratio above truncates: 1.5 becomes 1 there, but survives
    // here as a scaled integer.
    case PdmDevicePixelRatioScaled:
        return int((w ? w->devicePixelRatio() : 1.0) * devicePixelRatioFScale());
    }
    return 0;
}
