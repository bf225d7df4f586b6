// Any bytes into the .docx and .odt readers: they must end in a document or
// an error, never a crash, a hang or a sanitizer report, and what they read
// must survive our writers and readers unchanged. The first byte chooses
// what the rest is: a whole package, or the XML of a .docx's main part, its
// styles and numbering, or an .odt's content, put into a package around it,
// so that the fuzzer spends its time on the XML rather than on zip headers.
#include "office/office.h"
#include "office/zipwriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

namespace {

QByteArray package(uint8_t mode, const QByteArray& xml) {
    office::ZipWriter z;
    switch (mode % 4) {
    case 0:
        return xml;
    case 1:
        z.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
        z.add(QStringLiteral("word/document.xml"), xml);
        break;
    case 2: {
        // The same bytes as styles and numbering, beside a small body that
        // uses a style and a list.
        z.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
        z.add(QStringLiteral("word/styles.xml"), xml);
        z.add(QStringLiteral("word/numbering.xml"), xml);
        z.add(QStringLiteral("word/document.xml"),
              "<w:document xmlns:w=\"w\"><w:body><w:p><w:pPr><w:pStyle w:val=\"a\"/><w:numPr>"
              "<w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r>"
              "</w:p></w:body></w:document>");
        break;
    }
    default:
        z.add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", true);
        z.add(QStringLiteral("content.xml"), xml);
        break;
    }
    return z.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray bytes = package(data[0], rest);
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    doc.setPlainText(QStringLiteral("kept"));
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    const office::ReadResult r = office::read(bytes, cursor);
    if (!r.ok) {
        if (r.error.isEmpty() || doc.toPlainText() != QLatin1String("kept"))
            std::abort(); // an error must say why and leave the document alone
        return 0;
    }
    for (const office::Kind kind : {office::Kind::Docx, office::Kind::Odt}) {
        QTextDocument back;
        back.setUndoRedoEnabled(false);
        QTextCursor c2(&back);
        const office::ReadResult again = office::read(office::write(doc, kind), c2);
        if (!again.ok || back.toPlainText() != doc.toPlainText()) {
            std::fprintf(stderr, "round trip changed the text\n");
            std::abort();
        }
    }
    return 0;
}
