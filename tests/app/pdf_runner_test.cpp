// The PDF export from the headless runner, as a script uses it.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "runquillet.h"

#include <gtest/gtest.h>

TEST(RunnerPdf, PickFileAndRunWriteThePdf) {
    // The PDF is checked by extracting its text with this tool, so without it there is nothing to
    // compare.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    // No one is there to answer a save dialog, so the output name is given ahead with --pick-file.
    const RunOutcome r = runQuillet(
        {QStringLiteral("--pick-file"), out, QStringLiteral("--run"), QStringLiteral("mnufilepdf")},
        QByteArray("Привет, мир"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QProcess text;
    // The "-" sends the text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // Looks for the text rather than an exact match, since pdftotext adds line ends and a form
    // feed.
    EXPECT_TRUE(
        QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Привет, мир")));
}
