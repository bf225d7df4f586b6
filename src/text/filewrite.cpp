#include "text/filewrite.h"

#include "text/filemessages.h"
#include "text/syserror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason for a failure, from errno; a call that failed without one
// still gets words of its own.
QString reason(int err) {
    return err != 0 ? systemErrorText(err) : QStringLiteral("ошибка записи");
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closing may be where a write to a network disk fails: 0 or errno.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes every byte from `offset` on: 0, or errno. A write may take fewer
// bytes than given (a full disk) without calling it an error; writing the
// rest either finishes or fails with a reason.
int writeAll(int fd, QByteArrayView bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

int readAll(int fd, QByteArray& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    out.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(out.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(done);
    return 0;
}

int syncFolder(const QByteArray& folder) {
    const Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return errno;
    return ::fsync(dir.get()) == 0 ? 0 : errno;
}

// A new file beside `path` that no one else has, made with the mode the
// user's umask gives a new file.
struct Temporary {
    Fd fd;
    QByteArray name;
};
int makeTemporary(const QFileInfo& target, Temporary& t) {
    const QString base = QDir(target.absolutePath()).filePath(u'.' + target.fileName() + u'.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        t.name =
            QFile::encodeName(base + QString::number(QRandomGenerator::global()->generate64(), 36));
        const int fd = ::open(t.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            t.fd.reset(fd);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The new file takes the old one's mode, and its owner and group where
// this process may give them (root; or a group the user is in).
int takeOwnerAndMode(int fd, const struct stat& old) {
    // Changing the owner clears the set-user-ID bits, so the mode comes
    // after it.
    if (::geteuid() == 0) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            return errno;
    } else if (old.st_gid != ::getegid()) {
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// The file goes through a temporary one beside it, renamed into place once
// every byte is on the disk: the old file survives any failure.
IoResult replaceFile(const QFileInfo& target, QByteArrayView bytes, const struct stat* old) {
    Temporary t;
    if (const int err = makeTemporary(target, t))
        return IoResult::failure(reason(err));
    const auto fail = [&](int err) {
        t.fd.reset();
        ::unlink(t.name.constData());
        return IoResult::failure(reason(err));
    };
    if (const int err = writeAll(t.fd.get(), bytes, 0))
        return fail(err);
    if (old)
        if (const int err = takeOwnerAndMode(t.fd.get(), *old))
            return fail(err);
    if (::fsync(t.fd.get()) != 0)
        return fail(errno);
    if (const int err = t.fd.close())
        return fail(err);
    const QByteArray path = QFile::encodeName(target.absoluteFilePath());
    if (::rename(t.name.constData(), path.constData()) != 0)
        return fail(errno);
    // The rename is on the disk only once the folder is.
    (void)syncFolder(QFile::encodeName(target.absolutePath()));
    return IoResult::success();
}

// Writes the bytes into the file itself and cuts it to their length.
int overwrite(int fd, QByteArrayView bytes) {
    if (const int err = writeAll(fd, bytes, 0))
        return err;
    if (::ftruncate(fd, off_t(bytes.size())) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// A file with more names than one is written where it is, so that every
// name sees the new text. Its old text is first copied beside it and put
// back should the write fail; the copy is removed once it is not needed.
IoResult writeInPlace(const QFileInfo& target, QByteArrayView bytes, const struct stat& old) {
    const QByteArray path = QFile::encodeName(target.absoluteFilePath());
    const Fd fd(::open(path.constData(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0)
        return IoResult::failure(reason(errno));
    // Room for the longer text is taken before a byte changes, where the
    // file system can promise it.
    if (bytes.size() > old.st_size) {
        const int err = ::posix_fallocate(fd.get(), 0, off_t(bytes.size()));
        if (err == ENOSPC || err == EFBIG || err == EDQUOT)
            return IoResult::failure(reason(err));
    }
    QByteArray before;
    if (const int err = readAll(fd.get(), before))
        return IoResult::failure(reason(err));
    Temporary copy;
    if (const int err = makeTemporary(target, copy))
        return IoResult::failure(reason(err));
    const int copied = writeAll(copy.fd.get(), before, 0);
    if (copied != 0 || ::fsync(copy.fd.get()) != 0) {
        const int err = copied != 0 ? copied : errno;
        copy.fd.reset();
        ::unlink(copy.name.constData());
        return IoResult::failure(reason(err));
    }
    copy.fd.reset();
    const int err = overwrite(fd.get(), bytes);
    if (err == 0) {
        ::unlink(copy.name.constData());
        return IoResult::success();
    }
    if (overwrite(fd.get(), before) == 0) {
        ::unlink(copy.name.constData());
        return IoResult::failure(reason(err));
    }
    return IoResult::failure(
        reason(err) +
        QStringLiteral("; прежний текст файла сохранён в «%1»").arg(QFile::decodeName(copy.name)));
}

} // namespace

IoResult writeFileAtomically(const QString& path, QByteArrayView bytes) {
    // A link is followed, so that the file it names is written and the
    // link stays.
    QFileInfo target(path);
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    struct stat st {};
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());
    if (::stat(name.constData(), &st) != 0) {
        if (errno != ENOENT)
            return IoResult::failure(reason(errno));
        return replaceFile(target, bytes, nullptr);
    }
    // The new file is renamed into place, which would put a plain file
    // where a device, a pipe or a folder was.
    if (!S_ISREG(st.st_mode))
        return IoResult::failure(filemessages::notRegularFile());
    if (st.st_nlink > 1)
        return writeInPlace(target, bytes, st);
    return replaceFile(target, bytes, &st);
}

bool isReadOnlyFile(const QString& path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Root may write any file; to it, a file is read-only when its mode
    // lets no one write it.
    if (::geteuid() == 0)
        return (st.st_mode & 0222) == 0;
    return ::access(name.constData(), W_OK) != 0 && errno == EACCES;
}
