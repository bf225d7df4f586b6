// Reading .docx and .odt: text in reading order, formatting with styles
// resolved, lists, notes, what is skipped; hostile packages; and our own
// packages read back as the document they were written from.
#include "documents.h"
#include "packages.h"
#include "qtprinters.h"

#include "office/limits.h"
#include "rtf/units.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextBlock>
#include <QTextList>
#include <QtEndian>

#include <zip.h>

using testdoc::expectSameDocument;
using testdoc::fill;
using testpkg::docx;
using testpkg::odt;
using testpkg::read;

namespace {

// One paragraph of WordprocessingML. The properties go in front of the runs, and without any the
// w:pPr element is left out altogether. Both arguments are pasted in as markup, unescaped, which
// is what lets a test put fields, drawings or whole nested paragraphs among the runs.
QString p(const QString& runs, const QString& props = {}) {
    return QStringLiteral("<w:p>") +
           (props.isEmpty() ? QString()
                            : QStringLiteral("<w:pPr>") + props + QStringLiteral("</w:pPr>")) +
           runs + QStringLiteral("</w:p>");
}
// One run with one text element. xml:space="preserve" keeps blanks at the edges, which texts such
// as " today" or " after" depend on. The text is not escaped, so a caller passing & or < would
// have to write them as entities.
QString r(const QString& text, const QString& props = {}) {
    return QStringLiteral("<w:r>") +
           (props.isEmpty() ? QString()
                            : QStringLiteral("<w:rPr>") + props + QStringLiteral("</w:rPr>")) +
           QStringLiteral("<w:t xml:space=\"preserve\">") + text + QStringLiteral("</w:t></w:r>");
}

// Each paragraph mixes content that belongs in the text with content that must stay out of it: the
// field's instruction, deleted text, the alias of a content control, a hidden run. The text box
// stands in the markup twice, as Choice and as Fallback, and may come out only once.
TEST(DocxRead, TextInReadingOrder) {
    const QString body =
        // A drop cap's letters begin the paragraph after it.
        p(r("D"), QStringLiteral("<w:framePr w:dropCap=\"drop\" w:lines=\"3\"/>")) +
        p(r("rop cap")) + p(r("Spl") + r("it") + QStringLiteral("<w:r><w:tab/></w:r>") + r("tab")) +
        p(r("one") + QStringLiteral("<w:r><w:br/></w:r>") + r("two")) +
        // A field shows its result, not its instruction.
        p(QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                         "<w:r><w:instrText> PAGE </w:instrText></w:r>"
                         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>") +
          r("7") + QStringLiteral("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>") +
          QStringLiteral("<w:fldSimple w:instr=\"DATE\">") + r(" today") +
          QStringLiteral("</w:fldSimple>")) +
        p(QStringLiteral("<w:hyperlink r:id=\"x\" xmlns:r=\"r\">") + r("link") +
          QStringLiteral("</w:hyperlink>") + QStringLiteral("<w:ins>") + r(" kept") +
          QStringLiteral("</w:ins><w:del><w:r><w:delText>gone</w:delText></w:r></w:del>") +
          QStringLiteral("<w:sdt><w:sdtPr><w:alias w:val=\"hidden\"/></w:sdtPr><w:sdtContent>") +
          r(" control") + QStringLiteral("</w:sdtContent></w:sdt>")) +
        // A text box's paragraphs follow the paragraph they stand in.
        p(r("anchor") +
          QStringLiteral(
              "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><w:txbxContent>") +
          p(r("boxed")) +
          QStringLiteral(
              "</w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:pict><w:txbxContent>") +
          p(r("boxed again")) +
          QStringLiteral("</w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent></w:r>") +
          r(" after")) +
        QStringLiteral("<w:tbl><w:tblPr/><w:tr><w:tc><w:tcPr/>") + p(r("a1")) +
        QStringLiteral("</w:tc><w:tc>") + p(r("b1")) + p(r("b1 more")) +
        QStringLiteral("</w:tc></w:tr></w:tbl>") +
        p(r("hidden", QStringLiteral("<w:vanish/>")) + r("shown")) +
        QStringLiteral("<w:sectPr><w:headerReference w:type=\"default\" r:id=\"h\" "
                       "xmlns:r=\"r\"/></w:sectPr>");
    // No styles, numbering or notes are handed over here, so the body has to read without them.
    const auto got = read(docx(body));
    ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
    // The framed "D" and "rop cap" join into one paragraph. A w:br gives a newline just as a
    // paragraph's end does, so "one" and "two" stand on two lines. "boxed" waits until "anchor
    // after" is complete, although its markup stands between the two words. Table cells give a
    // line for each of their paragraphs, row structure being lost.
    EXPECT_EQ(got.text(),
              QStringLiteral("Drop cap\nSplit\ttab\none\ntwo\n7 today\nlink kept control\n"
                             "anchor after\nboxed\na1\nb1\nb1 more\nshown"));
    // Tables, tracked changes, headers and footers. The comparison includes the order, and that is
    // not the order of the body: the w:del stands before the table there, yet tables are named
    // first.
    EXPECT_EQ(got.result->notKept,
              QStringList({QStringLiteral("таблицы"), QStringLiteral("исправления"),
                           QStringLiteral("колонтитулы")}));
}

// Formatting comes from four layers, each overriding the one before: the document defaults, the
// chain of paragraph styles, the character style, and the run's or paragraph's own properties.
// Each layer here sets something that no later one touches, or that a later one must beat.
TEST(DocxRead, StylesResolvedWithDirectFormattingLast) {
    // w:sz counts half-points, so 20, 22 and 32 are 10, 11 and 16 pt. The chain under test is
    // Head, based on Base, based on Normal.
    const QString styles = QStringLiteral(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"20\"/>"
        "</w:rPr></w:rPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr><w:sz "
        "w:val=\"22\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:basedOn w:val=\"Normal\"/>"
        "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:i/><w:color "
        "w:val=\"FF0000\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Head\"><w:basedOn w:val=\"Base\"/>"
        "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Loud\"><w:rPr><w:u w:val=\"single\"/>"
        "<w:highlight w:val=\"yellow\"/></w:rPr></w:style>"
        // A cycle of basedOn is cut, not followed for ever.
        "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style>");
    // The first run switches off the italic it would inherit from Base. The "plain" paragraph
    // names no style, so the default paragraph style applies to it.
    const QString body =
        p(r("Heading", QStringLiteral("<w:i w:val=\"0\"/>")),
          QStringLiteral("<w:pStyle w:val=\"Head\"/><w:ind w:left=\"720\" w:hanging=\"360\"/>")) +
        p(r("plain") +
          r("loud",
            QStringLiteral(
                "<w:rStyle w:val=\"Loud\"/><w:strike/><w:vertAlign w:val=\"superscript\"/>"))) +
        p(r("loop"), QStringLiteral("<w:pStyle w:val=\"Loop\"/><w:jc w:val=\"both\"/>"));
    const auto got = read(docx(body, styles));
    ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
    const QTextCharFormat head = got.formatOf(QStringLiteral("Heading"));
    EXPECT_EQ(head.fontWeight(), QFont::Bold);
    EXPECT_FALSE(head.fontItalic()); // the run's own w:i="0" wins over the style's
    // Red is set in Base alone, so it arrives through Head's basedOn.
    EXPECT_EQ(head.foreground().color(), QColor(255, 0, 0));
    // Head's 32 half-points win over Normal's 22 and the defaults' 20.
    EXPECT_EQ(head.fontPointSize(), 16);
    // No style names a font, so the one from the document defaults is left standing.
    EXPECT_EQ(head.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    const QTextBlockFormat hb = got.blockOf(QStringLiteral("Heading"));
    EXPECT_EQ(hb.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(units::marginToTwips(hb.leftMargin()), 720);
    // A hanging indent is the negative of a first-line indent: w:hanging="360" reads as -360.
    EXPECT_EQ(units::marginToTwips(hb.textIndent()), -360);
    const QTextCharFormat plain = got.formatOf(QStringLiteral("plain"));
    // Normal's 22 half-points, not the 20 of the document defaults: the default style applies
    // without being named.
    EXPECT_EQ(plain.fontPointSize(), 11);
    // The character style of the next run must not spread to this one in the same paragraph.
    EXPECT_FALSE(plain.fontUnderline());
    const QTextCharFormat loud = got.formatOf(QStringLiteral("loud"));
    EXPECT_TRUE(loud.fontUnderline());
    EXPECT_TRUE(loud.fontStrikeOut());
    // The highlight comes from the character style, while the strike and the superscript checked
    // beside it are the run's own.
    EXPECT_EQ(loud.background().color(), QColor(255, 255, 0));
    EXPECT_EQ(loud.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // The paragraph's own justification still applies when its style is based on itself.
    EXPECT_EQ(got.blockOf(QStringLiteral("loop")).alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
}

// Numbers in .docx are not in the paragraphs but are computed from the numbering definitions. The
// test walks several lists in turn and expects the computed labels in the text.
TEST(DocxRead, ListLabelsAsText) {
    // In w:lvlText, %1 and %2 stand for the current numbers of the first and second level. w:suff
    // says what follows the label; where it is missing, a tab is expected. Lists 1 and 3 share one
    // abstract definition, and only list 3 has a startOverride, which is what makes it count from
    // 1 again.
    const QString numbering = QStringLiteral(
        "<w:abstractNum w:abstractNumId=\"0\">"
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText "
        "w:val=\"%1.\"/></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText "
        "w:val=\"%1.%2)\"/>"
        "<w:suff w:val=\"space\"/></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\xEF\x82\xB7\"/><w:pPr><w:ind w:left=\"720\" "
        "w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"4\"/>"
        "<w:numFmt w:val=\"upperRoman\"/><w:lvlText w:val=\"%1\"/><w:suff "
        "w:val=\"nothing\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
        "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\">"
        "<w:startOverride w:val=\"1\"/></w:lvlOverride></w:num>"
        "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"2\"/></w:num>");
    // The arguments are the list, the level counted from 0, and the text. The template has the
    // level first, so arg() takes level before num.
    auto item = [](int num, int level, const char* text) {
        return p(r(QString::fromUtf8(text)),
                 QStringLiteral("<w:numPr><w:ilvl w:val=\"%1\"/><w:numId w:val=\"%2\"/></w:numPr>")
                     .arg(level)
                     .arg(num));
    };
    // The order of the items is the test: the bullet item and the sub-items interrupt list 1,
    // which must go on counting afterwards. List 0 means no list at all.
    const QString body = item(1, 0, "one") + item(1, 1, "sub") + item(1, 1, "sub2") +
                         item(1, 0, "two") + item(1, 1, "again") + item(2, 0, "dot") +
                         item(1, 0, "three") + item(3, 0, "restarted") + item(4, 0, "roman") +
                         item(0, 0, "none");
    const auto got = read(docx(body, {}, numbering));
    ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
    // List 1 counts 1, 2, 3 across the bullet between its items, and its second level starts again
    // under "2.", giving "2.a)" and not "2.c)". List 3 restarts at 1. List 4 starts at 4 in upper
    // Roman with nothing after the label, hence "IVroman".
    EXPECT_EQ(got.text(), QStringLiteral("1.\tone\n1.a) sub\n1.b) sub2\n2.\ttwo\n2.a) again\n"
                                         "\u2022\tdot\n3.\tthree\n1.\trestarted\nIVroman\nnone"));
    // The paragraph has no indent of its own, so the 720 comes from the numbering level.
    EXPECT_EQ(units::marginToTwips(got.blockOf(QStringLiteral("dot")).leftMargin()), 720);
}

// Footnotes live in a part of their own and are tied to the text by id. The reader numbers them by
// their first mention and puts them after the body, below a line of underscores.
TEST(DocxRead, NotesAtTheEnd) {
    // The notes are stored with id 2 ahead of id 1, so that following the storage order would give
    // the wrong result. The separator entry is not a note and must leave no text. One note has a
    // blank after its footnoteRef and the other has none.
    const QString notes =
        QStringLiteral("<w:footnote w:type=\"separator\" "
                       "w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
                       "<w:footnote w:id=\"2\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t "
                       "xml:space=\"preserve\"> Second note.</w:t></w:r></w:p></w:footnote>"
                       "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t>First "
                       "note.</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t>Its second paragraph.</w:t></w:r></w:p></w:footnote>");
    const QString body =
        p(r("Text") + QStringLiteral("<w:r><w:footnoteReference w:id=\"1\"/></w:r>") + r(" more") +
          QStringLiteral("<w:r><w:footnoteReference w:id=\"2\"/></w:r>"));
    const auto got = read(docx(body, {}, {}, notes));
    ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
    // Both notes show exactly one blank after their number, whether or not the markup had one. The
    // second paragraph of note 1 stands on a line of its own without a number.
    EXPECT_EQ(got.text(),
              QStringLiteral(
                  "Text1 more2\n__________\n1 First note.\nIts second paragraph.\n2 Second note."));
    QTextCursor mark(got.doc.get());
    // In "Text1" the mark is the fifth character. charFormat() looks at the character before the
    // cursor, so position 5 reads the mark.
    mark.setPosition(5);
    EXPECT_EQ(mark.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

// A picture, an equation and a comment reference cannot be shown, and each must be counted instead
// of vanishing silently. The picture's alternative text and the equation's "x=1" must not slip
// into the text either.
TEST(DocxRead, WhatIsNotShownIsCounted) {
    const QString body =
        p(r("Picture:") +
          QStringLiteral("<w:r><w:drawing><wp:inline><wp:docPr id=\"1\" descr=\"alt text\"/>"
                         "<a:graphic><a:graphicData><a:blip/></a:graphicData></a:graphic></"
                         "wp:inline></w:drawing></w:r>")) +
        p(QStringLiteral("<m:oMath><m:r><m:t>x=1</m:t></m:r></m:oMath>") + r("equation") +
          QStringLiteral("<w:r><w:commentReference w:id=\"0\"/></w:r>"));
    const auto got = read(docx(body));
    ASSERT_TRUE(got.result.ok);
    EXPECT_EQ(got.text(), QStringLiteral("Picture:\nequation"));
    // One each for the drawing, the equation and the comment; the elements nested inside the
    // drawing do not add to the count.
    EXPECT_EQ(got.result->skippedObjects, 3);
    // Pictures and objects; the next line looks for comments. Only membership is checked here, not
    // the order or the absence of other entries.
    EXPECT_TRUE(got.result->notKept.contains(QStringLiteral("рисунки и объекты")));
    EXPECT_TRUE(got.result->notKept.contains(QStringLiteral("примечания")));
}

TEST(OdtRead, TextAndFormatting) {
    // These are the shared styles: a default size of 10 pt, Base, and Head with a size relative to
    // what it inherits.
    const QString common = QStringLiteral(
        "<style:default-style style:family=\"paragraph\"><style:text-properties "
        "fo:font-size=\"10pt\"/></style:default-style>"
        "<style:style style:name=\"Base\" style:family=\"paragraph\"><style:paragraph-properties "
        "fo:text-align=\"center\"/>"
        "<style:text-properties fo:color=\"#0000ff\" fo:font-style=\"italic\"/></style:style>"
        "<style:style style:name=\"Head\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Base\">"
        "<style:text-properties fo:font-weight=\"bold\" fo:font-size=\"200%\"/></style:style>");
    // These are the automatic styles, which the text refers to directly. P1 reaches Base through
    // Head, so a lookup has to cross from the automatic styles into the shared ones. T1 undoes the
    // inherited italic, and T2 hides its text.
    const QString autos = QStringLiteral(
        "<style:style style:name=\"P1\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Head\">"
        "<style:paragraph-properties fo:margin-left=\"1in\" "
        "fo:text-indent=\"-0.25in\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
        "fo:font-style=\"normal\" "
        "style:text-underline-style=\"solid\" style:text-position=\"sub 58%\" "
        "fo:background-color=\"#ffff00\"/></style:style>"
        "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
        "text:display=\"none\"/></style:style>");
    // White space in the markup collapses as the format demands: blanks at a paragraph's start go,
    // and a run of blanks and newlines becomes one blank. Blanks meant to stay are written as
    // text:s, here two of them. The tracked deletion, the image and the annotation carry content
    // that must not appear in the text.
    const QString text = QStringLiteral(
        "<text:h text:style-name=\"P1\">Big <text:span "
        "text:style-name=\"T1\">low</text:span></text:h>"
        "<text:p>  collapsed \n  blanks<text:s "
        "text:c=\"2\"/>kept<text:tab/>tab<text:line-break/>next"
        "<text:span text:style-name=\"T2\">hidden</text:span></text:p>"
        "<text:p>Noted<text:note "
        "text:note-class=\"footnote\"><text:note-citation>a</text:note-citation>"
        "<text:note-body><text:p>The note.</text:p></text:note-body></text:note> here</text:p>"
        "<text:tracked-changes><text:changed-region><text:deletion><text:p>deleted</text:p></"
        "text:deletion>"
        "</text:changed-region></text:tracked-changes>"
        "<text:p>Frame<draw:frame><draw:image xlink:href=\"Pictures/a.png\"/></draw:frame>"
        "<draw:frame><draw:text-box><text:p>In a box</text:p></draw:text-box></draw:frame>"
        "<office:annotation><text:p>comment</text:p></office:annotation>!</text:p>"
        "<table:table><table:table-column/><table:table-row><table:table-cell><text:p>c1</text:p></"
        "table:table-cell>"
        "<table:table-cell><text:p>c2</text:p></table:table-cell></table:table-row></table:table>");
    const auto got = read(odt(text, autos, common));
    ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
    // The note's own citation "a" gives way to the number 1. The text box's paragraph follows the
    // one holding the frame, so the "!" after the frame still joins "Frame".
    EXPECT_EQ(
        got.text(),
        QStringLiteral("Big low\ncollapsed blanks  kept\ttab\nnext\nNoted1 here\nFrame!\nIn a box\n"
                       "c1\nc2\n__________\n1 The note."));
    const QTextCharFormat big = got.formatOf(QStringLiteral("Big"));
    EXPECT_EQ(big.fontWeight(), QFont::Bold);
    EXPECT_TRUE(big.fontItalic());
    // Head asks for 200% and Base sets no size, so the percentage applies to the default 10 pt and
    // gives 20.
    EXPECT_EQ(big.fontPointSize(), 20);
    EXPECT_EQ(big.foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat low = got.formatOf(QStringLiteral("low"));
    // The span's normal style wins over the italic from Base.
    EXPECT_FALSE(low.fontItalic());
    EXPECT_TRUE(low.fontUnderline());
    EXPECT_EQ(low.verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(low.background().color(), QColor(255, 255, 0));
    const QTextBlockFormat b = got.blockOf(QStringLiteral("Big"));
    EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // One inch is 1440 twips, so the indent of -0.25in is -360.
    EXPECT_EQ(units::marginToTwips(b.leftMargin()), 1440);
    EXPECT_EQ(units::marginToTwips(b.textIndent()), -360);
    // The image and the annotation count as skipped objects; the table and the tracked deletion do
    // not, though they are named in notKept.
    EXPECT_EQ(got.result->skippedObjects, 2);
    // Pictures and objects, tables, comments, tracked changes. The deletion stands first in the
    // markup but is named last, so this order too is not that of the document.
    EXPECT_EQ(got.result->notKept,
              QStringList({QStringLiteral("рисунки и объекты"), QStringLiteral("таблицы"),
                           QStringLiteral("примечания"), QStringLiteral("исправления")}));
}

// In .odt a paragraph's level follows from how deeply the lists are nested, and the inner list
// names no style: it must take level 2 of the L1 it stands in.
TEST(OdtRead, ListLabels) {
    // text:display-levels="2" makes the second level show the first level's number as well, giving
    // "1.a)" where it would otherwise be "a)".
    const QString autos =
        QStringLiteral("<text:list-style style:name=\"L1\">"
                       "<text:list-level-style-number text:level=\"1\" style:num-format=\"1\" "
                       "style:num-suffix=\".\"/>"
                       "<text:list-level-style-number text:level=\"2\" style:num-format=\"a\" "
                       "style:num-suffix=\")\" text:display-levels=\"2\"/>"
                       "</text:list-style>"
                       "<text:list-style style:name=\"L2\"><text:list-level-style-bullet "
                       "text:level=\"1\" text:bullet-char=\"-\"/></text:list-style>");
    // The lists after "between" use the same style in two ways: one continues the earlier count,
    // the other sets its start value itself.
    const QString text = QStringLiteral(
        "<text:list text:style-name=\"L1\"><text:list-item><text:p>one</text:p>"
        "<text:list><text:list-item><text:p>sub</text:p><text:p>same item</text:p></text:list-item>"
        "<text:list-item><text:p>sub2</text:p></text:list-item></text:list></text:list-item>"
        "<text:list-header><text:p>header</text:p></text:list-header>"
        "<text:list-item><text:p>two</text:p></text:list-item></text:list>"
        "<text:p>between</text:p>"
        "<text:list text:style-name=\"L1\" "
        "text:continue-numbering=\"true\"><text:list-item><text:p>three</text:p></text:list-item></"
        "text:list>"
        "<text:list text:style-name=\"L1\"><text:list-item "
        "text:start-value=\"7\"><text:p>seven</text:p></text:list-item></text:list>"
        "<text:list "
        "text:style-name=\"L2\"><text:list-item><text:p>dash</text:p></text:list-item></"
        "text:list>");
    const auto got = read(odt(text, autos));
    ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
    // Only an item's first paragraph gets a label, so "same item" has none. The list header has
    // none and uses up no number, so "two" is 2. The continued list goes on with 3, and the start
    // value makes 7. The bullet character "-" comes out as the usual bullet sign.
    EXPECT_EQ(got.text(),
              QStringLiteral("1.\tone\n1.a)\tsub\nsame item\n1.b)\tsub2\nheader\n2.\ttwo\nbetween\n"
                             "3.\tthree\n7.\tseven\n\u2022\tdash"));
}

// ---------------------------------------------------------------- hostile

QByteArray withEntrySizeClaimed(QByteArray zip, quint32 size) {
    // Both the local header and the central directory say the size.
    for (qsizetype at = 0; (at = zip.indexOf("PK\x03\x04", at)) >= 0; at += 4)
        qToLittleEndian(size, zip.data() + at + 22);
    // The uncompressed size lies 24 bytes into a central directory record, but 22 bytes into a
    // local header. Stepping by 4 moves past the signature just found, so the search goes on and
    // the loop ends.
    for (qsizetype at = 0; (at = zip.indexOf("PK\x01\x02", at)) >= 0; at += 4)
        qToLittleEndian(size, zip.data() + at + 24);
    // Only the claimed sizes differ; the packed data keep their bytes. The parameter is a copy, so
    // the caller's package stays as it was.
    return zip;
}

// Makes an archive in memory with libzip, its one entry encrypted with AES-256. The order is
// fixed: the entry must exist before encryption can be set on it, and the bytes are there to read
// only after zip_close().
QByteArray encryptedZip() {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    // zip_close() gives up the archive's hold on the source. This extra reference keeps the buffer
    // alive so that it can be read afterwards.
    zip_source_keep(src);
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    static const char body[] = "<w:document/>";
    // The last argument 0 leaves the memory to the caller: libzip must not free a static array.
    // One is taken off the size to leave out the terminating null.
    zip_source_t* s = zip_source_buffer(z, body, sizeof body - 1, 0);
    const zip_int64_t i = zip_file_add(z, "word/document.xml", s, 0);
    zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, "secret");
    // The entry is read, encrypted and written out here, not when it is added, so body has to live
    // until this point.
    zip_close(z);
    zip_stat_t st;
    // The size is known only after closing, and it sets the length of the array the next calls
    // fill.
    zip_source_stat(src, &st);
    QByteArray out(qsizetype(st.size), 0);
    zip_source_open(src);
    zip_source_read(src, out.data(), st.size);
    zip_source_close(src);
    // Drops the reference taken with zip_source_keep().
    zip_source_free(src);
    zip_error_fini(&err);
    return out;
}

// Runs one table of packages through the same check. A refused package must give a message with
// the expected words and leave the text already in the document alone.
TEST(OfficeHostile, EachGetsItsReasonAndLeavesTheDocument) {
    const QByteArray good = docx(p(r("fine")));
    // Each entity repeats the one before ten times: a is 10 characters, b 100, c 1000, d 10000, so
    // the four uses would expand to 40000. The expected reason names the DTD, so it is the
    // declaration that gets the file refused, not the size of the result.
    const QByteArray laughs =
        QByteArrayLiteral("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY "
                          "b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                          "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                          "<w:document "
                          "xmlns:w=\"w\"><w:body><w:p><w:r><w:t>&d;&d;&d;&d;</w:t></w:r></w:p></"
                          "w:body></w:document>");
    // One line of 100 MB, stored so that no ratio stops it: read through in
    // bounded memory, as any long line.
    QByteArray longLine = "<w:document xmlns:w=\"w\"><w:body><w:p><w:bookmarkStart w:name=\"";
    // The shift gives 104857600 bytes, all inside one attribute value, so no line break or tag
    // offers a place to stop.
    longLine.append(QByteArray(100 << 20, 'x'));
    longLine.append("\"/><w:r><w:t>end</w:t></w:r></w:p></w:body></w:document>");
    office::ZipWriter stored;
    stored.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    stored.add(QStringLiteral("word/document.xml"), longLine, true);
    const QByteArray longPkg = stored.finish();
    // The package holds its own copy by now, so this gives back about 100 MB before the cases run.
    longLine.clear();

    // The reason is a part of the expected message, not the whole. Two cases aim at size in
    // different ways: one only claims 300u << 20, that is 314572800 bytes, in its headers, while
    // the other really holds 8388608 blanks, which pack down to very little and so exceed the
    // allowed ratio.
    const struct {
        const char* name;
        QByteArray data;
        const char* reason; // empty: it reads
    } cases[] = {
        {"not a zip", "plain text", "это не архив ZIP"},
        {"truncated", good.left(good.size() / 2), "повреждён или обрезан"},
        {"claims past the limit", withEntrySizeClaimed(good, 300u << 20), "zip-бомба"},
        {"expands past the ratio",
         testpkg::zip({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                       {QStringLiteral("word/document.xml"), QByteArray(8 << 20, ' ')}}),
         "zip-бомба"},
        {"climbs out", testpkg::zip({{QStringLiteral("../word/document.xml"), "<x/>"}}),
         "недопустимое имя"},
        {"absolute name", testpkg::zip({{QStringLiteral("/etc/passwd"), "x"}}), "недопустимое имя"},
        {"encrypted zip", encryptedZip(), "зашифрован"},
        {"password-protected Word file",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, 0), "зашифрован"},
        {"encrypted ODF",
         testpkg::zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
                       {QStringLiteral("content.xml"), "garbage"},
                       {QStringLiteral("META-INF/manifest.xml"), "<manifest:encryption-data/>"}}),
         "зашифрован"},
        {"billion laughs",
         testpkg::zip({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                       {QStringLiteral("word/document.xml"), laughs}}),
         "DTD"},
        {"no document part", testpkg::zip({{QStringLiteral("[Content_Types].xml"), "<Types/>"}}),
         "word/document.xml"},
        {"no content part",
         testpkg::zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"}}),
         "content.xml"},
        {"broken XML",
         testpkg::zip(
             {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
              {QStringLiteral("word/document.xml"), "<w:document xmlns:w=\"w\"><w:body><w:p>"}}),
         "ошибка XML"},
        {"a zip of something else", testpkg::zip({{QStringLiteral("photo.jpg"), "x"}}),
         "ни документа"},
        {"a 100 MB line", longPkg, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("before"));
        QTextCursor cur(&doc);
        // Reading inserts at the cursor, so it is moved behind "before"; a successful read then
        // has to give "beforeend".
        cur.movePosition(QTextCursor::End);
        const office::ReadResult got = office::read(c.data, cur);
        // An empty reason marks a package that must read, and continue skips the checks for
        // refusals.
        if (!*c.reason) {
            EXPECT_TRUE(got.ok) << got.error.toStdString();
            EXPECT_EQ(doc.toPlainText(), QStringLiteral("beforeend"));
            continue;
        }
        EXPECT_FALSE(got.ok);
        EXPECT_TRUE(got.error.contains(QString::fromUtf8(c.reason))) << got.error.toStdString();
        // This holds for packages that fail late as well: the broken XML has already opened a
        // paragraph when it ends, and still nothing may be left in the document.
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("before"));
    }
}

// detect() gets only the bytes and no file name. A sound archive that is neither format and a text
// that merely begins with "PK" both give nullopt.
TEST(OfficeDetect, ByContentWhateverTheName) {
    EXPECT_EQ(office::detect(docx(p(r("x")))), office::Kind::Docx);
    EXPECT_EQ(office::detect(odt(QStringLiteral("<text:p>x</text:p>"))), office::Kind::Odt);
    EXPECT_EQ(office::detect(testpkg::zip({{QStringLiteral("a.txt"), "x"}})), std::nullopt);
    EXPECT_EQ(office::detect("PK but not really"), std::nullopt);
}

// ---------------------------------------------------------------- writing

TEST(OfficeWrite, ReadBackIsTheSameDocument) {
    // Each format starts from a newly filled document, so nothing can carry over from one pass to
    // the next.
    for (const office::Kind kind : {office::Kind::Docx, office::Kind::Odt}) {
        SCOPED_TRACE(kind == office::Kind::Docx ? "docx" : "odt");
        QTextDocument doc;
        fill(doc);
        const QByteArray bytes = office::write(doc, kind);
        ASSERT_FALSE(bytes.isEmpty());
        // The written package must be recognised from its content, since the read below is not
        // told the kind either.
        EXPECT_EQ(office::detect(bytes), kind);
        QTextDocument back;
        QTextCursor c(&back);
        const office::ReadResult r = office::read(bytes, c);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // Our own writer must produce nothing that our reader has to skip or report as lost.
        EXPECT_EQ(r->skippedObjects, 0);
        EXPECT_TRUE(r->notKept.isEmpty());
        expectSameDocument(doc, back);
        // Byte equality asks for more than equal documents: the package may not contain anything
        // that changes between two writes, such as the current time.
        EXPECT_EQ(office::write(back, kind), bytes); // and it writes the same package again
    }
}

// In a QTextDocument the numbers of a list are drawn, not stored, so toPlainText() of the source
// has no "1.". After writing and reading they must be ordinary characters of the paragraphs.
TEST(OfficeWrite, ListItemsKeepTheirLabelsAsText) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("first"));
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDecimal);
    // createList() puts the current block into the new list. insertBlock() then carries the
    // block's format on, so "second" becomes item 2 without another call.
    c.createList(lf);
    c.insertBlock();
    c.insertText(QStringLiteral("second"));
    for (const office::Kind kind : {office::Kind::Docx, office::Kind::Odt}) {
        QTextDocument back;
        QTextCursor bc(&back);
        // One source document serves both formats, so writing must leave it fit to be written
        // again.
        ASSERT_TRUE(office::read(office::write(doc, kind), bc).ok);
        EXPECT_EQ(back.toPlainText(), QStringLiteral("1.\tfirst\n2.\tsecond"));
    }
}

} // namespace

namespace {

// Packages LibreOffice saved from our own document (fixtures/source.rtf,
// made by fixtures/make-fixtures.sh): the text, and the formatting where
// each kind of it stands.
TEST(OfficeRead, PackagesSavedByLibreOffice) {
    // Both files must meet the same expectations, which shows that the two readers agree on one
    // document.
    for (const char* name : {"lo.docx", "lo.odt"}) {
        SCOPED_TRACE(name);
        // QUILLET_SOURCE_DIR has to be a string literal from the build: it is joined to the rest
        // of the path at compile time.
        QFile f(QStringLiteral(QUILLET_SOURCE_DIR "/tests/office/fixtures/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto got = read(f.readAll());
        ASSERT_TRUE(got.result.ok) << got.result.error.toStdString();
        // The note's mark is the 1 after "по ширине.", and its text comes last. The blank line
        // between the list and the first cell is an empty paragraph and has to be kept.
        EXPECT_EQ(got.text(),
                  QStringLiteral(
                      "Заголовок\nПростой текст, полужирный, курсив, подчёркнутый, зачёркнутый, "
                      "красный, фон, H2O, x2.\nОтступы и выравнивание по ширине.1\nArial 14\n"
                      "1.\tОдин\n2.\tДва\n\nЯчейка 1\nЯчейка 2\nКонец.\n__________\n1 Сноска."));
        // Tables are the one thing reported as lost; lists and the footnote count as kept because
        // they turn into text.
        EXPECT_EQ(got.result->notKept, QStringList{QStringLiteral("таблицы")});
        const QTextCharFormat head = got.formatOf(QStringLiteral("Заголовок"));
        EXPECT_EQ(head.fontWeight(), QFont::Bold);
        EXPECT_EQ(head.fontPointSize(), 16);
        // value(0) gives an empty string for an empty list, so a missing font fails the check
        // instead of stopping the program. Further families are ignored.
        EXPECT_EQ(head.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        EXPECT_EQ(got.blockOf(QStringLiteral("Заголовок")).alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
        EXPECT_EQ(got.formatOf(QStringLiteral("полужирный")).fontWeight(), QFont::Bold);
        // This word shares its paragraph with the bold one, so it shows that bold ends with its
        // own run.
        EXPECT_EQ(got.formatOf(QStringLiteral("Простой")).fontWeight(), QFont::Normal);
        EXPECT_EQ(got.formatOf(QStringLiteral("Простой")).fontPointSize(), 12);
        EXPECT_TRUE(got.formatOf(QStringLiteral("курсив")).fontItalic());
        EXPECT_TRUE(got.formatOf(QStringLiteral("подчёркнутый")).fontUnderline());
        EXPECT_TRUE(got.formatOf(QStringLiteral("зачёркнутый")).fontStrikeOut());
        EXPECT_EQ(got.formatOf(QStringLiteral("красный")).foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(got.formatOf(QStringLiteral("фон")).background().color(), QColor(255, 255, 0));
        QTextCursor sub = got.doc->find(QStringLiteral("H2O"));
        // find() returns the match as a selection. Two characters past its start the cursor stands
        // behind the "2" of H2O, and charFormat() reads that character.
        sub.setPosition(sub.selectionStart() + 2);
        EXPECT_EQ(sub.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
        const QTextBlockFormat indented = got.blockOf(QStringLiteral("Отступы"));
        EXPECT_EQ(indented.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        EXPECT_EQ(units::marginToTwips(indented.leftMargin()), 720);
        EXPECT_EQ(units::marginToTwips(indented.rightMargin()), 360);
        // The first line hangs 360 twips to the left of the 720 margin, and so begins at 360.
        EXPECT_EQ(units::marginToTwips(indented.textIndent()), -360);
        EXPECT_EQ(got.blockOf(QStringLiteral("Arial 14")).alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight);
        EXPECT_EQ(got.formatOf(QStringLiteral("Arial 14")).fontPointSize(), 14);
    }
}

} // namespace
