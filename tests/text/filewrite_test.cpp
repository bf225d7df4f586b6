#include "testfiles.h"
#include "text/filewrite.h"

#include "tinydisk.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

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
// reason is the system's own.
TEST(FileWrite, AFullDiskKeepsTheOldFile) {
    TinyDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString p = disk.path(QStringLiteral("old.txt"));
    const QByteArray old(20000, 'o');
    ASSERT_TRUE(writeFileAtomically(p, old));

    const IoResult r = writeFileAtomically(p, QByteArray(200000, 'n'));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, qt_error_string(ENOSPC));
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
    EXPECT_EQ(full.error, qt_error_string(ENOSPC));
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
    EXPECT_EQ(r.error, qt_error_string(EFBIG));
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
