/*
 * Maps an error number to a Russian phrase through a single switch; the number comes in as an
 * argument and errno itself is not read, so a caller must save it before another call overwrites
 * it.
 */
#include "text/syserror.h"

#include <cerrno>

QString systemErrorText(int err) {
    switch (err) {
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    // A spent disk quota reads the same as a full disk, though others may still have room there.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске не осталось места");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case ENOENT:
        return QStringLiteral("файл или папка не найдены");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case EFBIG:
        return QStringLiteral("файл слишком большой");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    // EMFILE is the process's own limit, ENFILE the whole system's.
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENOMEM:
        return QStringLiteral("недостаточно памяти");
    case EEXIST:
        return QStringLiteral("файл уже существует");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок в пути");
    case EXDEV:
        return QStringLiteral("нельзя переместить файл на другой диск");
    // Zero lands here too, giving "код 0" rather than a word for success.
    default:
        return QStringLiteral("системная ошибка (код %1)").arg(err);
    }
}
