// The .odt writer: content.xml with one automatic style per distinct
// paragraph and character format, and the package's manifest.
#include "office/office.h"
#include "office/writeinput.h"
#include "office/zipwriter.h"

#include "rtf/units.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

namespace office {
namespace {

// The text is fixed because content.xml is the only document part written; a further part added in
// writeOdt() would need its entry here.
const char kManifest[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    "\n"
    R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
    R"(<manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
    R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
    R"(</manifest:manifest>)";

// Points hold a twip exactly (1/20 pt), so lengths read back as written.
QString length(int twips) {
    // Two decimals are enough because one twip is 0.05 pt: 567 twips give "28.35pt".
    return QString::number(twips / 20.0, 'f', 2) + QLatin1String("pt");
}

// The returned XML is also the key by which writeOdt() finds equal styles, so equal formats must
// give identical text, with the attributes in a fixed order.
QString paragraphStyle(const QTextBlockFormat& f) {
    QString s = QLatin1String("<style:paragraph-properties");
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    // The flags are tested in turn, and a block with none of these three set falls through to
    // "start".
    const char* align = (a & Qt::AlignHCenter)   ? "center"
                        : (a & Qt::AlignRight)   ? "end"
                        : (a & Qt::AlignJustify) ? "justify"
                                                 : "start";
    s += QStringLiteral(" fo:text-align=\"%1\"").arg(QLatin1String(align));
    s += QStringLiteral(" fo:margin-left=\"%1\" fo:margin-right=\"%2\" fo:text-indent=\"%3\"/>")
             .arg(length(units::marginToTwips(f.leftMargin())),
                  length(units::marginToTwips(f.rightMargin())),
                  length(units::marginToTwips(f.textIndent())));
    return s;
}

// Like paragraphStyle(), this builds both the definition and its lookup key. Weight, slant,
// underline and strike are written even when off, so the style states them outright instead of
// leaving them to inheritance.
QString textStyle(const OutRun& r) {
    const QTextCharFormat& f = r.format;
    // Both values go in through one arg() call, which substitutes in a single pass, so a family
    // name containing "%2" is not mistaken for a placeholder.
    QString s =
        QStringLiteral("<style:text-properties style:font-name=\"%1\" fo:font-size=\"%2pt\"")
            .arg(xmlEscape(r.family), QString::number(r.points));
    // DemiBold is 600, the same threshold that Styles::readTextProps() uses for numeric weights.
    const bool bold = f.fontWeight() >= QFont::DemiBold;
    s += QStringLiteral(" fo:font-weight=\"%1\" fo:font-style=\"%2\"")
             .arg(QLatin1String(bold ? "bold" : "normal"),
                  QLatin1String(f.fontItalic() ? "italic" : "normal"));
    s += QStringLiteral(" style:text-underline-style=\"%1\" style:text-line-through-style=\"%2\"")
             .arg(QLatin1String(f.fontUnderline() ? "solid" : "none"),
                  QLatin1String(f.fontStrikeOut() ? "solid" : "none"));
    if (f.fontUnderline())
        s += QLatin1String(
            " style:text-underline-width=\"auto\" style:text-underline-color=\"font-color\"");
    // An empty string means there is no colour to write, and the attribute is left out; the
    // background works the same way.
    if (const QString c = foregroundHex(f); !c.isEmpty())
        s += QStringLiteral(" fo:color=\"#%1\"").arg(c.toLower());
    if (const QString c = backgroundHex(f); !c.isEmpty())
        s += QStringLiteral(" fo:background-color=\"#%1\"").arg(c.toLower());
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s += QLatin1String(" style:text-position=\"super 58%\"");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s += QLatin1String(" style:text-position=\"sub 58%\"");
    return s + QLatin1String("/>");
}

// Text as ODF keeps it: blanks collapse on reading, so a second blank, one
// at the start and a tab are elements.
void text(QString& out, const QString& t, bool& afterBlank) {
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c == u'\t') {
            out += QLatin1String("<text:tab/>");
            afterBlank = false;
            ++i;
        } else if (c == u' ' && afterBlank) {
            // Reached only when a blank precedes, so the whole run becomes one element with a
            // count. For "a   b" the first blank goes out with the "a", and the other two become
            // text:s with text:c="2". afterBlank stays true, since a further blank in the next run
            // would still collapse.
            qsizetype n = 0;
            while (i < t.size() && t[i] == u' ') {
                ++n;
                ++i;
            }
            out += n == 1 ? QStringLiteral("<text:s/>")
                          : QStringLiteral("<text:s text:c=\"%1\"/>").arg(n);
        } else {
            // Takes plain text up to a tab or the second blank in a row. The j > i test lets a
            // single leading blank through, so at least one character is consumed: the outer loop
            // advances and t[j - 1] is valid.
            qsizetype j = i;
            while (j < t.size() && t[j] != u'\t' && !(t[j] == u' ' && j > i && t[j - 1] == u' '))
                ++j;
            out += xmlEscape(QStringView(t).mid(i, j - i));
            afterBlank = t[j - 1] == u' ';
            i = j;
        }
    }
}

} // namespace

QByteArray writeOdt(const QTextDocument& doc) {
    QHash<QString, QString> paraNames, textNames; // style XML -> name
    QString autoStyles, body;
    QStringList fonts; // in the order first used, so that a document makes the same bytes
    body.reserve(doc.characterCount() * 2 + 1024);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString ps = paragraphStyle(b.blockFormat());
        // operator[] adds an empty entry for a new key, so size() already counts it and the first
        // name is P1. The reference stays good because nothing else is inserted into this hash
        // while it is in use; the text styles below work the same way.
        QString& pname = paraNames[ps];
        if (pname.isEmpty()) {
            pname = QStringLiteral("P%1").arg(paraNames.size());
            autoStyles +=
                QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\">")
                    .arg(pname) +
                ps + QLatin1String("</style:style>");
        }
        // The paragraph element is written whether or not the block has runs, so empty lines
        // survive.
        body += QStringLiteral("<text:p text:style-name=\"%1\">").arg(pname);
        // True at the start of each paragraph, because a leading blank would be dropped on
        // reading. It is shared by all runs of the paragraph, since blanks collapse across span
        // borders too: "a " followed by " b" needs an element for the second blank.
        bool afterBlank = true;
        for (const OutRun& r : blockRuns(b, doc)) {
            if (!fonts.contains(r.family))
                fonts << r.family;
            const QString ts = textStyle(r);
            QString& tname = textNames[ts];
            if (tname.isEmpty()) {
                tname = QStringLiteral("T%1").arg(textNames.size());
                // The style XML is joined with + and not passed through arg(), so a percent sign
                // in a font name stays as it is.
                autoStyles +=
                    QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\">")
                        .arg(tname) +
                    ts + QLatin1String("</style:style>");
            }
            body += QStringLiteral("<text:span text:style-name=\"%1\">").arg(tname);
            text(body, r.text, afterBlank);
            body += QLatin1String("</text:span>");
        }
        body += QLatin1String("</text:p>");
    }
    QString faces;
    // The face is named after its family, the same string that textStyle() writes as font-name.
    // The inner quotes keep a family name with spaces or commas in one piece.
    for (const QString& font : fonts)
        faces += QStringLiteral("<style:font-face style:name=\"%1\" svg:font-family=\"'%1'\"/>")
                     .arg(xmlEscape(font));
    // Only fixed text surrounds the collected strings, which are concatenated: document text such
    // as "%1" in the body must not be taken for a placeholder.
    const QString content =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<office:document-content "
                       "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                       "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                       "office:version=\"1.2\">") +
        QLatin1String("<office:font-face-decls>") + faces +
        QLatin1String("</office:font-face-decls><office:automatic-styles>") + autoStyles +
        QLatin1String("</office:automatic-styles><office:body><office:text>") + body +
        QLatin1String("</office:text></office:body></office:document-content>");
    ZipWriter zip;
    // This entry has to be added first: detect() expects its name at byte 30 of the file and its
    // text within the first 200 bytes.
    zip.add(QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text"),
            true);
    zip.add(QStringLiteral("META-INF/manifest.xml"), QByteArray(kManifest));
    // The encoding must match the one named in the XML declaration.
    zip.add(QStringLiteral("content.xml"), content.toUtf8());
    return zip.finish();
}

} // namespace office
