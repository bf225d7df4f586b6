#pragma once
// Writing a whole file so that the old one survives any failure: the bytes
// go to a temporary file beside it, which replaces the old file only once
// every byte has been written and flushed to the disk.
#include "text/result.h"

#include <QByteArrayView>
#include <QString>

// Ok, or the system's reason ("No space left on device") in `error`.
IoResult writeFileAtomically(const QString& path, QByteArrayView bytes);
