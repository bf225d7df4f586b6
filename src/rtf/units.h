#pragma once
// Units shared by the document control and the RTF reader and writer.
#include <QColor>
#include <QtGlobal>

namespace units {

// Paragraph indents live in QTextBlockFormat margins, which the layout reads
// as logical pixels at 96 per inch; the control's callers speak twips
// (1440 per inch), so one pixel is 15 twips.
inline qreal twipsToMargin(int twips) {
    return twips / 15.0;
}
inline int marginToTwips(qreal margin) {
    return qRound(margin * 15.0);
}

// Colours travel as 0x00BBGGRR values, the order the callers keep them in.
inline QColor fromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline quint32 toBgr(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace units
