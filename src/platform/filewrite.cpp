#include "platform/filewrite.h"

#include "platform/syserror.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#include <cerrno>

namespace {

// The reason for a failure, from errno: it is cleared before each call,
// so one that is set belongs to that call. Qt's own text is in English and
// is never shown.
QString reason(int err) {
    return err != 0 ? systemErrorText(err) : QStringLiteral("ошибка записи");
}

} // namespace

IoResult writeFileAtomically(const QString& path, QByteArrayView bytes) {
    // The new file is renamed into place, which would put a plain file
    // where a device, a pipe or a folder was.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return IoResult::failure(QStringLiteral("это не обычный файл"));
    QSaveFile f(path);
    errno = 0;
    // Unbuffered: every write reaches the system at once, so its failure
    // is seen here. A buffered write is flushed by commit(), which ignores
    // a failing flush and would put an empty or cut file in place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return IoResult::failure(reason(errno));
    // A write may take fewer bytes than given (a full disk) without calling
    // it an error; writing the rest either finishes or fails with a reason.
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = reason(errno);
            f.cancelWriting();
            return IoResult::failure(why);
        }
        done += qsizetype(n);
    }
    errno = 0;
    if (!f.commit())
        return IoResult::failure(reason(errno));
    return IoResult::success();
}
