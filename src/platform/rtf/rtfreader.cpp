// Placeholder until the real reader lands: takes the visible text only.
#include "platform/rtf/rtf.h"

#include <QTextCursor>

namespace rtf {

bool looksLikeRtf(QByteArrayView data) {
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

ReadResult read(QByteArrayView, QTextCursor&) { return {false, QStringLiteral("RTF is not supported yet")}; }

} // namespace rtf
