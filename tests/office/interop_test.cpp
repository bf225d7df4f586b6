// Packages saved by our writers, opened by LibreOffice: converted to text
// they give our text, and saved again by LibreOffice in the same format they
// read back as the document they were written from.
#include "documents.h"
#include "qtprinters.h"

#include "office/office.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QByteArray convertWithLibreOffice(const QByteArray& package, const QString& ext,
                                  const QString& filter, const QString& outExt) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice not found: install libreoffice-writer-nogui";
        return {};
    }
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("doc.") + ext));
    if (!in.open(QIODevice::WriteOnly) || in.write(package) != package.size()) {
        ADD_FAILURE() << "cannot write " << in.fileName().toStdString();
        return {};
    }
    in.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    // A profile of its own, so that runs in parallel do not share one.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, {"-env:UserInstallation=" + profile, QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out,
                      in.fileName()});
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "soffice did not finish in 5 minutes";
        return {};
    }
    QFile result(out + QStringLiteral("/doc.") + outExt);
    if (p.exitCode() != 0 || !result.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "soffice failed (" << p.exitCode() << "): " << p.readAll().toStdString();
        return {};
    }
    return result.readAll();
}

struct Case {
    office::Kind kind;
    const char* ext;
    const char* filter; // LibreOffice's export filter for the same format
};
const Case kCases[] = {{office::Kind::Docx, "docx", "docx:MS Word 2007 XML"},
                       {office::Kind::Odt, "odt", "odt:writer8"}};

TEST(LibreOfficeOpensOurPackages, WithTheSameText) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ext);
        QTextDocument doc;
        testdoc::fill(doc);
        QString text = QString::fromUtf8(convertWithLibreOffice(
            office::write(doc, c.kind), QLatin1String(c.ext),
            QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt")));
        text.remove(QChar(0xFEFF));
        text.remove(u'\r');
        if (text.endsWith(u'\n'))
            text.chop(1);
        // toPlainText() gives a no-break space as a plain one.
        EXPECT_EQ(text.replace(QChar(0xA0), u' '), doc.toPlainText());
    }
}

TEST(LibreOfficeOpensOurPackages, WithTheSameFormatting) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ext);
        QTextDocument doc;
        testdoc::fill(doc);
        const QByteArray saved =
            convertWithLibreOffice(office::write(doc, c.kind), QLatin1String(c.ext),
                                   QLatin1String(c.filter), QLatin1String(c.ext));
        ASSERT_FALSE(saved.isEmpty());
        QTextDocument back;
        QTextCursor cursor(&back);
        const office::ReadResult r = office::read(saved, c.kind, cursor);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        testdoc::expectSameDocument(doc, back);
    }
}

} // namespace
