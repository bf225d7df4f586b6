// The PDF export and the recent files from the headless runner, as a
// script uses them.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "runquillet.h"

#include <gtest/gtest.h>

// pdftotext serves as an independent reader of the PDF, so a machine that lacks it skips the test
// and does not fail it.
TEST(RunnerPdf, PickFileAndRunWriteThePdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    // The words go in as raw UTF-8 bytes and must come back out of the PDF as the same words,
    // Cyrillic included.
    const RunOutcome r = runQuillet(
        {QStringLiteral("--pick-file"), out, QStringLiteral("--run"), QStringLiteral("mnufilepdf")},
        QByteArray("Привет, мир"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QProcess text;
    // The dash sends the extracted text to standard output, where the check below reads it.
    text.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Привет, мир")));
}

TEST(RunnerRecent, JsonListsTheRecentFiles) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.txt"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    const QString settings = dir.filePath(QStringLiteral("settings"));
    // The settings path lies in the fresh temporary directory, so the list starts empty and
    // doc.txt can be its single entry.
    const RunOutcome r =
        runQuillet({doc, QStringLiteral("--settings"), settings, QStringLiteral("--json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray recent =
        QJsonDocument::fromJson(r.out).object().value(QStringLiteral("recentFiles")).toArray();
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(recent.size(), 1) << r.text().toStdString();
    EXPECT_EQ(recent[0].toString(), QFileInfo(doc).absoluteFilePath());
}
