#include "testfiles.h"
#include "text/filewrite.h"

#include "tinydisk.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

TEST(FileWrite, ReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFileAtomically(p, QByteArray(5000, 'x')));
    ASSERT_TRUE(writeFileAtomically(p, "short"));
    EXPECT_EQ(readAll(p), QByteArray("short"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

TEST(FileWrite, AFolderThatIsNotThereIsAFailureWithItsReason) {
    QTemporaryDir dir;
    const IoResult r = writeFileAtomically(dir.filePath(QStringLiteral("no/such/a.txt")), "x");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.isEmpty());
}

// A disk that fills up in the middle of the write, and one already full:
// the old file stays byte for byte, nothing is left beside it, and the
// reason is the system's, in Russian.
TEST(FileWrite, AFullDiskKeepsTheOldFile) {
    TinyDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString p = disk.path(QStringLiteral("old.txt"));
    const QByteArray old(20000, 'o');
    ASSERT_TRUE(writeFileAtomically(p, old));

    const IoResult r = writeFileAtomically(p, QByteArray(200000, 'n'));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, QStringLiteral("на диске не осталось места"));
    EXPECT_EQ(readAll(p), old);
    EXPECT_EQ(disk.files(), QStringList{"old.txt"});

    // Fill what is left, then write a file of a few bytes.
    QFile fill(disk.path(QStringLiteral("fill")));
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
    while (fill.write(QByteArray(4096, 'f')) > 0) {
    }
    fill.close();
    const IoResult full = writeFileAtomically(p, "tiny");
    EXPECT_FALSE(full);
    EXPECT_EQ(full.error, QStringLiteral("на диске не осталось места"));
    EXPECT_EQ(readAll(p), old);
}

// Where no file system can be mounted, a file size limit makes writes
// fail part way as a full disk does (EFBIG instead of ENOSPC).
TEST(FileWrite, AWriteCutShortKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("old.txt"));
    const QByteArray old(20000, 'o');
    ASSERT_TRUE(writeFileAtomically(p, old));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 45056;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const IoResult r = writeFileAtomically(p, QByteArray(200000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, QStringLiteral("файл слишком большой"));
    EXPECT_EQ(readAll(p), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}

TEST(FileWrite, WhatIsNotAPlainFileIsLeftAlone) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(writeFileAtomically(fifo, "x"));
    EXPECT_FALSE(writeFileAtomically(dir.path(), "x"));
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// A disk mounted read-only: the save fails with the reason in Russian,
// not the system's English words.
TEST(FileWrite, AReadOnlyDiskIsNamedInRussian) {
    TinyDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString p = disk.path(QStringLiteral("old.txt"));
    ASSERT_TRUE(writeFileAtomically(p, "old"));
    ASSERT_TRUE(disk.makeReadOnly());
    const IoResult r = writeFileAtomically(p, "new");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, QStringLiteral("диск доступен только для чтения"));
    EXPECT_EQ(readAll(p), QByteArray("old"));
}

namespace {

struct stat statOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

} // namespace

// The new file is the old one again in all but its text: its mode, and
// where root writes it, its owner and group. A new file gets the mode the
// umask gives.
TEST(FileWrite, TheFileKeepsItsModeAndOwner) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.txt"));
    for (const mode_t mode : {0444, 0640, 0600, 0755, 0604}) {
        SCOPED_TRACE(mode);
        writeFile(p, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(p, "new"));
        EXPECT_EQ(readAll(p), QByteArray("new"));
        EXPECT_EQ(statOf(p).st_mode & 07777, mode);
    }
    const mode_t saved = ::umask(027);
    const QString fresh = dir.filePath(QStringLiteral("new.txt"));
    const bool written = writeFileAtomically(fresh, "x").ok;
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(statOf(fresh).st_mode & 07777, mode_t(0640));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FileWrite, RootKeepsTheOwnerAndGroupOfAnotherUsersFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("theirs.txt"));
    writeFile(p, "old");
    const QByteArray name = QFile::encodeName(p);
    ASSERT_EQ(::chown(name.constData(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(name.constData(), 02640), 0);
    ASSERT_TRUE(writeFileAtomically(p, "new"));
    const struct stat st = statOf(p);
    EXPECT_EQ(st.st_uid, uid_t(4321));
    EXPECT_EQ(st.st_gid, gid_t(8765));
    EXPECT_EQ(st.st_mode & 07777, mode_t(02640));
}

// A file with two names is written where it is: both names see the new
// text, it stays one file, and nothing is left beside it.
TEST(FileWrite, AFileWithTwoNamesStaysOneFile) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    writeFile(a, QByteArray(5000, 'o'));
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    const ino_t inode = statOf(a).st_ino;
    for (const QByteArray& text : {QByteArray("short"), QByteArray(20000, 'n')}) {
        ASSERT_TRUE(writeFileAtomically(a, text));
        EXPECT_EQ(readAll(a), text);
        EXPECT_EQ(readAll(b), text);
        EXPECT_EQ(statOf(b).st_ino, inode);
        EXPECT_EQ(statOf(a).st_nlink, nlink_t(2));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.txt", "b.txt"}));
}

// Written in place, a file with two names must still survive a full disk.
TEST(FileWrite, AFileWithTwoNamesSurvivesAFullDisk) {
    TinyDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString a = disk.path(QStringLiteral("a.txt"));
    const QString b = disk.path(QStringLiteral("b.txt"));
    const QByteArray old(20000, 'o');
    ASSERT_TRUE(writeFileAtomically(a, old));
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    const IoResult r = writeFileAtomically(b, QByteArray(200000, 'n'));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, QStringLiteral("на диске не осталось места"));
    EXPECT_EQ(readAll(a), old);
    EXPECT_EQ(readAll(b), old);
    EXPECT_EQ(disk.files(), (QStringList{"a.txt", "b.txt"}));
}

// A link is followed: the file it names gets the text, the link stays.
TEST(FileWrite, ALinkStaysALink) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    writeFile(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("new"));
}

TEST(FileWrite, AFileIsReadOnlyWhenItsModeLetsNoOneWriteIt) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.txt"));
    writeFile(p, "x");
    EXPECT_FALSE(isReadOnlyFile(p));
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0444), 0);
    EXPECT_TRUE(isReadOnlyFile(p));
    EXPECT_FALSE(isReadOnlyFile(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(isReadOnlyFile(dir.path()));
}
