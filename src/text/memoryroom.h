#pragma once
// How much memory the program may still take, and what a document read
// from a file needs, so that a file too big to hold is refused before it is
// read instead of ending the program part way and losing the document at
// hand.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Bytes the process can still take: the smaller of what the system has
// available (free memory it can give back, and swap) and what the limits
// on its address space and data leave.
qint64 availableMemory();

// A document read from a file of this size needs at most this much while
// it is read: the bytes, their text, the document's own copy and layout.
inline qint64 memoryToOpen(qint64 fileBytes) {
    return fileBytes * 8 + (qint64(64) << 20);
}

// The same, better told once the bytes are read: the text, and for each
// paragraph the document's own record of it.
qint64 memoryToHold(const QByteArray& data);

// "1,5 ГБ", "300 МБ".
QString memoryText(qint64 bytes);
