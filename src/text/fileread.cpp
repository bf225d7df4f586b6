#include "text/fileread.h"

#include "text/filemessages.h"
#include "text/syserror.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileRead failure(QString why) {
    return FileRead::failure(std::move(why));
}

QString tooBig(qint64 maxBytes) {
    if (maxBytes >= (qint64(1) << 30) && maxBytes % (qint64(1) << 30) == 0)
        return QStringLiteral("файл больше %1 ГБ").arg(maxBytes >> 30);
    if (maxBytes >= (qint64(1) << 20) && maxBytes % (qint64(1) << 20) == 0)
        return QStringLiteral("файл больше %1 МБ").arg(maxBytes >> 20);
    return QStringLiteral("файл больше %1 байт").arg(maxBytes);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileRead readDocumentFile(const QString& path, qint64 maxBytes, const ReadReport& report) {
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer for ever. What
    // was opened is looked at through the descriptor, so the check and the
    // read see the same file.
    const Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return failure(systemErrorText(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return failure(systemErrorText(errno));
    if (S_ISDIR(st.st_mode))
        return failure(filemessages::folderNotFile());
    if (!S_ISREG(st.st_mode))
        return failure(filemessages::notRegularFile());
    if (st.st_size > maxBytes)
        return failure(tooBig(maxBytes));
    // A regular file reads the same with or without O_NONBLOCK; the size
    // is a hint only, as the file may grow or shrink while it is read.
    QByteArray data;
    data.resize(qsizetype(st.st_size));
    qint64 done = 0;
    for (;;) {
        if (done == data.size()) {
            if (done >= maxBytes + 1)
                break;
            data.resize(qsizetype(std::min<qint64>(maxBytes + 1, done + 65536)));
        }
        // Pieces of a few megabytes, so that a long read can tell how far it is.
        constexpr qint64 kPiece = qint64(4) << 20;
        const ssize_t n = ::read(fd.get(), data.data() + done,
                                 size_t(std::min<qint64>(kPiece, data.size() - done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(systemErrorText(errno));
        }
        if (n == 0)
            break;
        done += n;
        if (report && !report(done, qint64(st.st_size)))
            return failure(filemessages::readStopped());
    }
    if (done > maxBytes)
        return failure(tooBig(maxBytes));
    data.truncate(qsizetype(done));
    return FileRead::success(std::move(data));
}
