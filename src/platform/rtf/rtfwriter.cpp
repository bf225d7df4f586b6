// Placeholder until the real writer lands.
#include "platform/rtf/rtf.h"

#include <QTextDocument>

namespace rtf {

QByteArray write(const QTextDocument& doc) { return write(doc, 0, doc.characterCount() - 1); }
QByteArray write(const QTextDocument&, int, int) { return QByteArrayLiteral("{\\rtf1\\ansi }"); }

} // namespace rtf
