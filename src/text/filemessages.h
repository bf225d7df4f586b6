#pragma once
// What the user reads when a file could not be read or written, in one
// wording wherever it happens.
#include <QString>

namespace filemessages {

// The reasons of our own, where the system gives none.
inline QString folderNotFile() {
    return QStringLiteral("это папка, а не файл");
}
// The user stopped the read; nobody is told, as they asked for it.
inline QString readStopped() {
    return QStringLiteral("чтение остановлено");
}
inline QString notRegularFile() {
    return QStringLiteral("это не обычный файл");
}

inline QString cannotRead(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, reason);
}
inline QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, reason);
}

} // namespace filemessages
