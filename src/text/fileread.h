#pragma once
// Reading a whole document file, for files only: a device, a pipe or a
// folder never reaches the reader, and a file too big to hold is refused
// before anything is read.
#include "text/result.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The largest file taken as a document: its text, as a document, needs
// several times as much memory again.
inline constexpr qint64 kMaxDocumentFileBytes = qint64(1) << 30;

// The bytes, or the reason in the system's words where it has them.
using FileRead = Result<QByteArray>;
// Told how many of the file's bytes are read after each piece; false stops
// the read, which then fails with filemessages::readStopped().
using ReadReport = std::function<bool(qint64 done, qint64 size)>;
FileRead readDocumentFile(const QString& path, qint64 maxBytes = kMaxDocumentFileBytes,
                          const ReadReport& report = {});
