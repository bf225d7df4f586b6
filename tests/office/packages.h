/*
 * Wraps XML fragments into complete .docx or .odt archives in memory and runs them through
 * office::read into a fresh text document. A case passes its fragment to docx() or odt(), which
 * adds the root element with its namespaces and hands a list of named parts to zip(). The bytes
 * then go to read(), whose Read value owns the document and carries the reader's result. Checks
 * look formats up by a word of the text, so a case needs no character positions. Nothing is
 * written to disk, and no state is shared apart from the two constant namespace strings.
 */
#pragma once
// Small packages made by hand for the tests: the parts a case needs around
// the XML it is about.
#include "office/office.h"
#include "office/zipwriter.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <utility>
#include <vector>

namespace testpkg {

// Bound on the root of each part docx() builds, so a fragment can use the prefixes w, m, mc, wp
// and a without declaring them. A fragment with another prefix has to declare it itself.
inline const QString kW = QStringLiteral(
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"");

using Parts = std::vector<std::pair<QString, QByteArray>>;

// Entries go in with the order of the list. The flag is true just for the entry named mimetype,
// which ODF wants first in the archive and uncompressed.
inline QByteArray zip(const Parts& parts) {
    office::ZipWriter z;
    for (const auto& [name, data] : parts)
        z.add(name, data, name == QLatin1String("mimetype"));
    return z.finish();
}

// A .docx of the given body (what goes inside w:body) and optional parts.
inline QByteArray docx(const QString& body, const QString& styles = {},
                       const QString& numbering = {}, const QString& footnotes = {}) {
    // The content types part is an empty element and there are no relationship parts, so a reader
    // has to find word/document.xml by its name.
    Parts p{{QStringLiteral("[Content_Types].xml"), "<Types/>"},
            {QStringLiteral("word/document.xml"),
             (QStringLiteral("<w:document ") + kW + QStringLiteral("><w:body>") + body +
              QStringLiteral("</w:body></w:document>"))
                 .toUtf8()}};
    // An empty argument leaves the part out altogether, so the default call also tests a package
    // that has no styles, numbering or footnotes.
    if (!styles.isEmpty())
        p.push_back({QStringLiteral("word/styles.xml"), (QStringLiteral("<w:styles ") + kW + u'>' +
                                                         styles + QStringLiteral("</w:styles>"))
                                                            .toUtf8()});
    if (!numbering.isEmpty())
        p.push_back(
            {QStringLiteral("word/numbering.xml"), (QStringLiteral("<w:numbering ") + kW + u'>' +
                                                    numbering + QStringLiteral("</w:numbering>"))
                                                       .toUtf8()});
    if (!footnotes.isEmpty())
        p.push_back(
            {QStringLiteral("word/footnotes.xml"), (QStringLiteral("<w:footnotes ") + kW + u'>' +
                                                    footnotes + QStringLiteral("</w:footnotes>"))
                                                       .toUtf8()});
    return zip(p);
}

inline const QString kOdfNs =
    QStringLiteral("xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                   "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                   "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                   "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\"");

// An .odt of the given automatic styles and office:text content.
inline QByteArray odt(const QString& text, const QString& autoStyles = {},
                      const QString& commonStyles = {}) {
    // The mimetype entry has to stay first here, because zip() keeps this order.
    Parts p{{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
            {QStringLiteral("content.xml"),
             (QStringLiteral("<office:document-content ") + kOdfNs +
              QStringLiteral("><office:automatic-styles>") + autoStyles +
              QStringLiteral("</office:automatic-styles><office:body><office:text>") + text +
              QStringLiteral("</office:text></office:body></office:document-content>"))
                 .toUtf8()}};
    // Automatic styles sit in content.xml even when empty, while common styles get a styles.xml of
    // their own, and only when there are some.
    if (!commonStyles.isEmpty())
        p.push_back({QStringLiteral("styles.xml"),
                     (QStringLiteral("<office:document-styles ") + kOdfNs +
                      QStringLiteral("><office:styles>") + commonStyles +
                      QStringLiteral("</office:styles></office:document-styles>"))
                         .toUtf8()});
    return zip(p);
}

// The document is held by pointer because a QTextDocument can be neither copied nor moved; a Read
// can still be returned, and the document keeps its address.
struct Read {
    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
    office::ReadResult result;
    QString text() const { return doc->toPlainText(); }
    // The character format of the first occurrence of `word`.
    QTextCharFormat formatOf(const QString& word) const {
        QTextCursor c = doc->find(word);
        QTextCursor at(doc.get());
        // A cursor reports the format of the character before it, so it has to stand one past the
        // start: for a word at 5 it goes to 6 and reads character 5. The word must occur in the
        // document.
        at.setPosition(c.selectionStart() + 1);
        return at.charFormat();
    }
    QTextBlockFormat blockOf(const QString& word) const { return doc->find(word).blockFormat(); }
};

// The cursor starts in an empty document, so what the document holds afterwards came from the
// package. The result is kept unchecked; each case judges it.
inline Read read(const QByteArray& data) {
    Read r;
    QTextCursor c(r.doc.get());
    r.result = office::read(data, c);
    return r;
}

} // namespace testpkg
