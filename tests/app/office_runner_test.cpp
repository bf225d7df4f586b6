// The runner reads .docx and .odt as the window does: --output text and rtf.
#include "office/office.h"

#include "runquillet.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

// The package is made here with office::write, so the test needs no fixture file, and a fault in
// the writer fails it as surely as one in the reader. One run is plain and one bold: the text
// output must join them, the rtf output must keep them apart.
TEST(OfficeRunner, PrintsTheTextOrTheRtfOfAPackage) {
    QTemporaryDir dir;
    QTextDocument doc;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Привет, "));
    c.insertText(QStringLiteral("мир"), bold);
    for (const office::Kind kind : {office::Kind::Docx, office::Kind::Odt}) {
        SCOPED_TRACE(int(kind));
        const QString file = dir.filePath(kind == office::Kind::Docx ? QStringLiteral("a.docx")
                                                                     : QStringLiteral("a.odt"));
        writeFile(file, office::write(doc, kind));
        RunOutcome r = runQuillet({file, QStringLiteral("--output"), QStringLiteral("text")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // The document is a single paragraph with no line end of its own; the text output closes
        // with one newline.
        EXPECT_EQ(r.out, QByteArray("Привет, мир\n"));
        r = runQuillet({file, QStringLiteral("--output"), QStringLiteral("rtf")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("{\\rtf1")) << r.out.left(40).toStdString();
        // The trailing space matters: it keeps longer control words that begin with the same
        // letter from matching.
        EXPECT_TRUE(r.out.contains("\\b ")) << r.out.toStdString();
    }
}
