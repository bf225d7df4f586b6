// The .docx writer: one document part of paragraphs and runs with direct
// formatting, and the few parts around it that a package needs.
#include "office/office.h"
#include "office/writeinput.h"
#include "office/zipwriter.h"

#include "rtf/units.h"

#include <QTextBlock>
#include <QTextDocument>

namespace office {
namespace {

// Part names here must match those given to the zip in writeDocx, with a leading slash. A new part
// needs its type listed here, unless an extension default fits, and a relationship that leads to
// it.
const char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(</Types>)";

// The entry point: a reader opens this first to find the main document. The target is relative to
// the package root.
const char kRootRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Targets here are relative to word/, the folder of the part they belong to, hence plain
// styles.xml. Ids need to be unique only within one relationships part, so rId1 can appear again.
const char kDocumentRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Both generated parts must bind the w: prefix to exactly this namespace, or their elements are
// not recognised.
const char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

QString styles(const QTextDocument& doc) {
    const QFont f = doc.defaultFont();
    // pointSizeF is -1 for a font sized in pixels, so such a font falls back to 12 points, written
    // below as 24 half-points.
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 12;
    // The paragraphs written below name no style, so they take Normal through its w:default flag.
    // The first arg call fills both %1 and %2, which leaves %3 for the size.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:styles xmlns:w=\"%1\"><w:docDefaults><w:rPrDefault><w:rPr>"
               "<w:rFonts w:ascii=\"%2\" w:hAnsi=\"%2\" w:cs=\"%2\"/><w:sz w:val=\"%3\"/>"
               "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>"
               "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
               "<w:name w:val=\"Normal\"/></w:style></w:styles>")
        .arg(QLatin1String(kW), xmlEscape(f.family()))
        .arg(qRound(pt * 2));
}

void paragraphProps(QString& out, const QTextBlockFormat& f) {
    QString ppr;
    const int left = units::marginToTwips(f.leftMargin());
    const int right = units::marginToTwips(f.rightMargin());
    const int first = units::marginToTwips(f.textIndent());
    if (left || right || first) {
        ppr += QStringLiteral("<w:ind w:left=\"%1\" w:right=\"%2\"").arg(left).arg(right);
        // The file format has no negative first line, so a text indent of -360 twips is written as
        // hanging 360. readParaProps turns it back into -360.
        ppr += first < 0 ? QStringLiteral(" w:hanging=\"%1\"/>").arg(-first)
                         : QStringLiteral(" w:firstLine=\"%1\"/>").arg(first);
    }
    // Left alignment is the default and gets no element. w:jc has to follow w:ind, since the
    // schema fixes the order of children.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        ppr += QLatin1String("<w:jc w:val=\"center\"/>");
    else if (a & Qt::AlignRight)
        ppr += QLatin1String("<w:jc w:val=\"right\"/>");
    else if (a & Qt::AlignJustify)
        ppr += QLatin1String("<w:jc w:val=\"both\"/>");
    if (!ppr.isEmpty())
        out += QLatin1String("<w:pPr>") + ppr + QLatin1String("</w:pPr>");
}

void run(QString& out, const OutRun& r) {
    const QTextCharFormat& f = r.format;
    // The properties below follow the schema's sequence for w:rPr, from w:rFonts to w:vertAlign; a
    // new one must go in at its proper place, not at the end.
    out += QLatin1String("<w:r><w:rPr>");
    const QString family = xmlEscape(r.family);
    out += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\" w:eastAsia=\"%1\"/>")
               .arg(family);
    // Weights collapse to on or off: 600 and above is bold, and anything lighter is written as
    // regular.
    if (f.fontWeight() >= QFont::DemiBold)
        out += QLatin1String("<w:b/>");
    if (f.fontItalic())
        out += QLatin1String("<w:i/>");
    if (f.fontStrikeOut())
        out += QLatin1String("<w:strike/>");
    if (const QString c = foregroundHex(f); !c.isEmpty())
        out += QStringLiteral("<w:color w:val=\"%1\"/>").arg(c);
    out += QStringLiteral("<w:sz w:val=\"%1\"/>").arg(qRound(r.points * 2));
    if (f.fontUnderline())
        out += QLatin1String("<w:u w:val=\"single\"/>");
    // Written as shading because w:highlight takes only a fixed set of colour names, while a fill
    // takes any RRGGBB. The clear pattern lets the fill show plainly.
    if (const QString c = backgroundHex(f); !c.isEmpty())
        out += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(c);
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += QLatin1String("<w:vertAlign w:val=\"superscript\"/>");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += QLatin1String("<w:vertAlign w:val=\"subscript\"/>");
    out += QLatin1String("</w:rPr>");
    // Tabs are elements of their own; the text between them goes in w:t.
    qsizetype from = 0;
    const QString& t = r.text;
    // Runs one step past the end so that the last piece is flushed as if a tab followed it. For a,
    // tab, b, index 1 writes a and the tab, and index 3 writes b.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u'\t')
            continue;
        // Skips empty pieces, as between two tabs. Without xml:space, a reader may trim spaces at
        // the edges of the text.
        if (i > from)
            out += QLatin1String("<w:t xml:space=\"preserve\">") +
                   xmlEscape(QStringView(t).mid(from, i - from)) + QLatin1String("</w:t>");
        if (i < t.size())
            out += QLatin1String("<w:tab/>");
        from = i + 1;
    }
    out += QLatin1String("</w:r>");
}

} // namespace

QByteArray writeDocx(const QTextDocument& doc) {
    QString body;
    // Only a first estimate to save reallocations; the string still grows if the markup needs
    // more.
    body.reserve(doc.characterCount() * 2 + 1024);
    body += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<w:document xmlns:w=\"%1\"><w:body>")
                .arg(QLatin1String(kW));
    // An empty block still produces a w:p, so blank lines survive. Its properties go before the
    // runs because w:pPr must be the first child.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        body += QLatin1String("<w:p>");
        paragraphProps(body, b.blockFormat());
        for (const OutRun& r : blockRuns(b, doc))
            run(body, r);
        body += QLatin1String("</w:p>");
    }
    // Must be the last child of w:body. Page size and margins are fixed, not taken from the
    // document: in twips, 11906 by 16838 is 210 by 297 mm, and the left margin of 1701 is 30 mm.
    body += QLatin1String("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                          "<w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" "
                          "w:left=\"1701\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>"
                          "</w:sectPr></w:body></w:document>");
    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes));
    zip.add(QStringLiteral("_rels/.rels"), QByteArray(kRootRels));
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), QByteArray(kDocumentRels));
    // UTF-8 here must agree with the encoding declared at the top of each part.
    zip.add(QStringLiteral("word/styles.xml"), styles(doc).toUtf8());
    zip.add(QStringLiteral("word/document.xml"), body.toUtf8());
    return zip.finish();
}

} // namespace office
