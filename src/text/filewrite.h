#pragma once
// Writing a whole file so that the old one survives any failure: the bytes
// go to a temporary file beside it, which replaces the old file only once
// every byte has been written and flushed to the disk. The new file keeps
// the old one's mode (and, for root, its owner and group). A file with
// more than one name is written in place instead, so that all its names
// see the new text, after a copy of its old text that is put back should
// the write fail.
#include "text/result.h"

#include <QByteArrayView>
#include <QString>

// Ok, or the system's reason ("на диске не осталось места") in `error`.
IoResult writeFileAtomically(const QString& path, QByteArrayView bytes);

// True for an existing file whose mode says it is not to be written: one
// the user may not write, or for root, one no one may write.
bool isReadOnlyFile(const QString& path);
