// Reading a document file: regular files only, and none beyond the limit.
#include "testfiles.h"
#include "text/fileread.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ReadDocumentFile, TakesAFileUpToTheLimitAndNothingBeyond) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.txt"));
    writeFile(p, "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10, while a limit of 9 refuses the
    // file whole instead of cutting it short.
    const FileRead exact = readDocumentFile(p, 10);
    EXPECT_TRUE(exact.ok);
    EXPECT_EQ(exact.value, QByteArray("0123456789"));
    const FileRead over = readDocumentFile(p, 9);
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.value.isEmpty());
    EXPECT_EQ(over.error, QStringLiteral("файл больше 9 байт"));
    // The device never runs out of bytes and reports no useful size, so it has to be refused for
    // its kind, not its length.
    EXPECT_EQ(readDocumentFile(QStringLiteral("/dev/zero"), kMaxDocumentFileBytes).error,
              QStringLiteral("это не обычный файл"));
    EXPECT_EQ(readDocumentFile(dir.path()).error, QStringLiteral("это папка, а не файл"));
    // A missing file gives the system's reason, in Russian.
    EXPECT_EQ(readDocumentFile(dir.filePath(QStringLiteral("gone"))).error,
              QStringLiteral("файл или папка не найдены"));
}

TEST(ReadDocumentFile, TheLimitIsOneGibibyte) {
    EXPECT_EQ(kMaxDocumentFileBytes, qint64(1) << 30);
    // A sparse file just past it is refused before anything is read.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("big.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte past the limit is the smallest size to be refused; resize sets it without a
    // gibibyte of data being written.
    ASSERT_TRUE(f.resize(kMaxDocumentFileBytes + 1));
    f.close();
    EXPECT_EQ(readDocumentFile(f.fileName()).error, QStringLiteral("файл больше 1 ГБ"));
}

TEST(ReadDocumentFile, TellsHowFarItIsAndStopsWhenAsked) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("big.txt"));
    const QByteArray bytes(9 << 20, 'x'); // read in three pieces
    writeFile(p, bytes);
    QList<qint64> seen;
    const FileRead whole =
        readDocumentFile(p, kMaxDocumentFileBytes, [&](qint64 done, qint64 size) {
            EXPECT_EQ(size, bytes.size());
            seen << done;
            return true;
        });
    EXPECT_EQ(whole.value, bytes);
    // An assertion that ends the test, because last() below needs a list that is not empty. The
    // last report must equal the full 9437184 bytes.
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.last(), bytes.size());
    // The callback's answer decides whether reading goes on; false at the first call must give a
    // failure with no partial text.
    const FileRead stopped =
        readDocumentFile(p, kMaxDocumentFileBytes, [](qint64, qint64) { return false; });
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.value.isEmpty());
}
