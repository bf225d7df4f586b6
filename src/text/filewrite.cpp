#include "text/filewrite.h"

#include "text/filemessages.h"
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#include <cerrno>

namespace {

// The system's own words for a failure ("No space left on device"): errno
// is cleared before each call, so one that is set belongs to that call.
// Qt's text is the fallback; it says only "Unknown error" for some of them.
QString reason(const QSaveFile& f, int err) {
    if (err != 0)
        return qt_error_string(err);
    const QString why = f.errorString();
    return why.isEmpty() ? QStringLiteral("ошибка записи") : why;
}

} // namespace

IoResult writeFileAtomically(const QString& path, QByteArrayView bytes) {
    // The new file is renamed into place, which would put a plain file
    // where a device, a pipe or a folder was.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return IoResult::failure(filemessages::notRegularFile());
    QSaveFile f(path);
    errno = 0;
    // Unbuffered: every write reaches the system at once, so its failure
    // is seen here. A buffered write is flushed by commit(), which ignores
    // a failing flush and would put an empty or cut file in place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return IoResult::failure(reason(f, errno));
    // A write may take fewer bytes than given (a full disk) without calling
    // it an error; writing the rest either finishes or fails with a reason.
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = reason(f, errno);
            f.cancelWriting();
            return IoResult::failure(why);
        }
        done += qsizetype(n);
    }
    errno = 0;
    if (!f.commit())
        return IoResult::failure(reason(f, errno));
    return IoResult::success();
}
