#pragma once
// RTF reading and writing for the document control.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace rtf {

struct ReadResult {
    bool ok = true;
    QString error; // why, when !ok
};

// True when the data starts (after blanks) with "{\rtf".
bool looksLikeRtf(QByteArrayView data);

// Reads an RTF document and inserts it at the cursor, replacing the
// cursor's selection. Never recurses on nesting; any input ends in text
// inserted or a clear error.
ReadResult read(QByteArrayView data, QTextCursor& cursor);

// Writes the whole document, or the document range [from, to) in
// QTextDocument positions.
QByteArray write(const QTextDocument& doc);
QByteArray write(const QTextDocument& doc, int from, int to);

} // namespace rtf
