#pragma once
// A tiny file system of its own (a tmpfs of a few kilobytes) in a temporary
// folder, to see what a save does when the disk runs full. Mounting needs
// root; elsewhere `mounted()` is false and `why()` says so, for GTEST_SKIP.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

class TinyDisk {
public:
    explicit TinyDisk(int kilobytes) {
        const QByteArray where = QFile::encodeName(dir_.path());
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a tmpfs here (%1); this needs root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~TinyDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    // Mounts it again read-only, as a disk that may only be read, or
    // writable again; the files already written stay.
    bool makeReadOnly(bool readOnly = true) {
        const QByteArray where = QFile::encodeName(dir_.path());
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mounted_ && ::mount("tmpfs", where.constData(), "tmpfs", flags, nullptr) == 0;
    }

    bool mounted() const { return mounted_; }
    std::string why() const { return why_.toStdString(); }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};
