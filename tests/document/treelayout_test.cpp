// Our document layout against Qt's own: the same documents shown in two
// editors of the same size, one on each layout, must place every paragraph
// and line alike, hit the same positions, put the caret in the same place,
// move the cursor alike and draw the same pixels. Then the same after the
// edits a user makes, and on a long document, where ours must lay out only
// what is seen.
#include "document/documentedit.h"
#include "document/treelayout.h"
#include "rtf/rtf.h"
#include "typetext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Build = std::function<void(QTextDocument&)>;

// ---------------------------------------------------------------- documents

QTextCharFormat chars(std::function<void(QTextCharFormat&)> set = {}) {
    // An empty function leaves the format with no property set, so chars() gives text that takes
    // its font and colours from the document's defaults.
    QTextCharFormat f;
    if (set)
        set(f);
    return f;
}

// A cursor that writes a document paragraph by paragraph: the first
// paragraph fills the document's first block, each later one adds a block.
struct Writer : QTextCursor {
    explicit Writer(QTextDocument& doc) : QTextCursor(&doc) {}
    // True until para has written once. A new QTextDocument already holds one empty block, so the
    // first paragraph has to reuse that block; inserting one would leave an extra empty paragraph
    // at the top of the document.
    bool first = true;
};

// Writes one paragraph at the cursor and leaves the cursor at its end, so a caller can add more
// runs with insertText, or make the new block a list item with createList. In the first block the
// formats are set in place; for later paragraphs they come in with the new block.
void para(Writer& c, const QString& text, const QTextBlockFormat& bf = {},
          const QTextCharFormat& cf = {}) {
    if (c.first) {
        c.setBlockFormat(bf);
        // The block's own character format matters when text is empty: no character is then
        // inserted to carry cf, and the height of the line comes from this format alone.
        c.setBlockCharFormat(cf);
        c.first = false;
    } else {
        // Both formats are given in full, so nothing carries over from the paragraph before,
        // neither margins nor alignment. List membership is part of the block format too, so a
        // paragraph written after a list item starts outside that list until the caller puts it in
        // one.
        c.insertBlock(bf, cf);
    }
    c.insertText(text, cf);
}

const QString kLatin = QStringLiteral(
    "The quick brown fox jumps over the lazy dog while the cat watches from the window, "
    "and nobody in the house says a word about it until the evening comes.");
const QString kRussian = QStringLiteral(
    "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация "
    "южных губерний даст мощный толчок подъёму сельского хозяйства.");

QTextBlockFormat block(std::function<void(QTextBlockFormat&)> set) {
    QTextBlockFormat f;
    set(f);
    return f;
}

void formatsDoc(QTextDocument& doc) {
    Writer c(doc);
    const std::vector<std::pair<QString, QTextCharFormat>> runs = {
        {"plain ", chars()},
        {"bold ", chars([](auto& f) { f.setFontWeight(QFont::Bold); })},
        {"italic ", chars([](auto& f) { f.setFontItalic(true); })},
        {"underlined ", chars([](auto& f) { f.setFontUnderline(true); })},
        {"struck ", chars([](auto& f) { f.setFontStrikeOut(true); })},
        {"red ", chars([](auto& f) { f.setForeground(QColor(200, 0, 0)); })},
        {"on yellow ", chars([](auto& f) { f.setBackground(QColor(255, 255, 0)); })},
        {"serif ", chars([](auto& f) { f.setFontFamilies({"DejaVu Serif"}); })},
        {"mono ", chars([](auto& f) { f.setFontFamilies({"DejaVu Sans Mono"}); })},
        {"tiny ", chars([](auto& f) { f.setFontPointSize(7); })},
        {"large ", chars([](auto& f) { f.setFontPointSize(20); })},
        {"huge ", chars([](auto& f) { f.setFontPointSize(36); })},
        {"sup", chars([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); })},
        {" sub ", chars([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); })},
        {"all at once ", chars([](auto& f) {
             f.setFontWeight(QFont::Bold);
             f.setFontItalic(true);
             f.setFontUnderline(true);
             f.setFontStrikeOut(true);
             f.setFontPointSize(16);
             f.setForeground(QColor(0, 0, 180));
         })},
    };
    // An empty paragraph is opened first and the runs are then inserted into it one after another,
    // so they share lines and wrap together, unlike the paragraphs of the next loop.
    para(c, {});
    for (const auto& [text, f] : runs)
        c.insertText(text, f);
    // The same runs one to a paragraph, so each line's height comes from one format.
    for (const auto& [text, f] : runs)
        para(c, text + kLatin.left(60), {}, f);
    // Sizes mixed within wrapped lines: each line takes its tallest run.
    para(c, {});
    // The sizes go up and down instead of growing steadily: 8, 15, 22, 29, 36, then 13 for i = 5,
    // since 35 % 30 is 5. The twelve sizes all differ and lie between 8 and 36, so where a line
    // breaks decides which size sets its height.
    for (int i = 0; i < 12; ++i)
        c.insertText(QStringLiteral("word%1 ").arg(i),
                     chars([i](auto& f) { f.setFontPointSize(8 + (i * 7) % 30); }));
}

void alignmentDoc(QTextDocument& doc) {
    Writer c(doc);
    // Every alignment gets a long paragraph, a short one and a long one in the other script. The
    // short one matters for justified text, where the last line of a paragraph is not stretched
    // and a one-line paragraph is its own last line.
    for (Qt::Alignment a : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify}) {
        const auto bf = block([a](auto& f) { f.setAlignment(a); });
        para(c, kLatin, bf);
        para(c, QStringLiteral("short"), bf);
        para(c, kRussian, bf);
    }
}

void indentsDoc(QTextDocument& doc) {
    Writer c(doc);
    struct In {
        qreal left, right, first;
        Qt::Alignment align;
    };
    // Each row is left margin, right margin, first-line indent and alignment. A negative indent
    // makes a hanging first line: with margin 40 and indent -20 the first line starts at 20 and
    // the wrapped ones at 40. The last three rows combine margins on both sides with an indent and
    // an alignment other than left.
    for (const In in :
         {In{40, 0, 0, Qt::AlignLeft}, In{0, 60, 0, Qt::AlignLeft}, In{0, 0, 30, Qt::AlignLeft},
          In{40, 0, -20, Qt::AlignLeft}, In{30, 30, 25, Qt::AlignRight},
          In{50, 20, -30, Qt::AlignHCenter}, In{20, 40, 15, Qt::AlignJustify}}) {
        const auto bf = block([in](auto& f) {
            f.setLeftMargin(in.left);
            f.setRightMargin(in.right);
            f.setTextIndent(in.first);
            f.setAlignment(in.align);
        });
        para(c, kLatin, bf);
        para(c, QStringLiteral("one line"), bf);
    }
}

void listsDoc(QTextDocument& doc) {
    Writer c(doc);
    para(c, QStringLiteral("Before the lists"));
    for (auto style :
         {QTextListFormat::ListDisc, QTextListFormat::ListCircle, QTextListFormat::ListSquare}) {
        for (int level = 1; level <= 3; ++level) {
            // The text grows with the level, to 40, 80 and 120 characters of kLatin, so deeper
            // items, which have less width left, also have more to wrap. createList is called for
            // every paragraph, so each bullet is a list of its own with one item.
            para(c, QStringLiteral("bullet level %1 ").arg(level) + kLatin.left(40 * level));
            QTextListFormat lf;
            lf.setStyle(style);
            lf.setIndent(level);
            c.createList(lf);
        }
    }
    for (auto style : {QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
                       QTextListFormat::ListUpperRoman}) {
        QTextList* list = nullptr;
        // Twelve items take the numbering past one digit, and in Roman numerals up to XII, so
        // markers of different widths stand in one list. The items with i = 3, 7 and 11 hold the
        // long Russian text and wrap in narrow views.
        for (int i = 0; i < 12; ++i) {
            para(c, i % 4 == 3 ? kRussian : QStringLiteral("item %1").arg(i + 1));
            if (!list) {
                QTextListFormat lf;
                lf.setStyle(style);
                lf.setIndent(1);
                list = c.createList(lf);
            } else {
                // para has just made this block with a plain format, outside the list, so it must
                // be added by hand. Calling createList again would start a new list and the
                // numbering would begin at 1 once more.
                list->add(c.block());
            }
        }
        // A second level inside the numbered list.
        para(c, QStringLiteral("nested ") + kLatin.left(50));
        QTextListFormat inner;
        inner.setStyle(QTextListFormat::ListLowerRoman);
        inner.setIndent(2);
        c.createList(inner);
    }
    // A list item with its own margins and alignment.
    para(c, kLatin, block([](auto& f) {
             f.setLeftMargin(20);
             f.setTextIndent(-10);
             f.setAlignment(Qt::AlignRight);
         }));
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    c.createList(lf);
    para(c, QStringLiteral("After the lists"));
}

void longWordsDoc(QTextDocument& doc) {
    Writer c(doc);
    // One word with no place to break, wider than the narrower views, so the layout has to choose
    // between breaking inside the word and letting the line run past the edge. Either way the
    // document's width and the horizontal scroll bar depend on the choice.
    para(c, QString(160, QLatin1Char('W')));
    para(c, QStringLiteral("short then ") + QString(90, QChar(0x0416)) + QStringLiteral(" end"));
    para(c, QStringLiteral("http://example.org/") + QString(120, QLatin1Char('x')) +
                QStringLiteral("?a=1&b=2 and more words after it"));
    // Runs of spaces are tried before the text, after it and alone. Spaces at the end of a line
    // may hang past the edge without wrapping, which affects line lengths, hit testing and where
    // the caret goes.
    para(c, QString(80, QLatin1Char(' ')) + QStringLiteral("after many spaces"));
    para(c, QStringLiteral("trailing spaces") + QString(120, QLatin1Char(' ')));
    para(c, QString(200, QLatin1Char(' ')));
    para(c, QStringLiteral("no\u00A0break\u00A0spaces\u00A0between\u00A0these\u00A0words\u00A0at"
                           "\u00A0all\u00A0so\u00A0they\u00A0stay\u00A0together"));
    // A soft hyphen takes no room unless the line breaks there, and then a hyphen is drawn. The
    // four widths give different breaks, so the same word is measured both with and without a
    // visible hyphen.
    para(c, QStringLiteral("Soft\u00ADhy\u00ADphen\u00ADated words: элек\u00ADтри\u00ADфи"
                           "\u00ADка\u00ADция and more"));
}

void emptyParagraphsDoc(QTextDocument& doc) {
    Writer c(doc);
    para(c, {});
    para(c, {});
    para(c, QStringLiteral("text between"));
    para(c, {});
    // An empty paragraph takes its height from its own character format.
    para(c, {}, {}, chars([](auto& f) { f.setFontPointSize(30); }));
    para(c, {}, {}, chars([](auto& f) { f.setFontPointSize(6); }));
    para(c, {}, block([](auto& f) { f.setAlignment(Qt::AlignRight); }));
    para(c, {}, block([](auto& f) { f.setLeftMargin(50); }));
    para(c, QStringLiteral("last"));
    para(c, {});
}

void cyrillicDoc(QTextDocument& doc) {
    Writer c(doc);
    // Even rounds are in capitals and odd ones as written. Capitals are wider, so the same
    // sentence breaks at other places, and letters such as Й put marks above the usual height of a
    // capital.
    for (int i = 0; i < 6; ++i)
        para(c, i % 2 ? kRussian : kRussian.toUpper());
    para(c, QStringLiteral("Ёлка, ёж, щи — и «кавычки» на месте."));
    para(c, QStringLiteral("Смешанный text с latin и кириллицей вперемешку, plus digits 12345."),
         {}, chars([](auto& f) { f.setFontItalic(true); }));
}

void tabsDoc(QTextDocument& doc) {
    Writer c(doc);
    para(c, QStringLiteral("\tone tab at the start"));
    para(c, QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk"));
    para(c, QStringLiteral("\t\t\tthree tabs"));
    para(c, QStringLiteral("name\tvalue\tcomment that is long enough to wrap somewhere ") + kLatin);
    para(c, QStringLiteral("centred\twith\ttabs"),
         block([](auto& f) { f.setAlignment(Qt::AlignHCenter); }));
    para(c, QStringLiteral("right\twith\ttabs"),
         block([](auto& f) { f.setAlignment(Qt::AlignRight); }));
    para(c, QStringLiteral("indented\ttab"), block([](auto& f) {
             f.setLeftMargin(37);
             f.setTextIndent(11);
         }));
    // Forty tabs in a row run past the right edge even at the widest view of 900, with Qt's
    // default tab distance of 80, so tabs have to be carried over line ends before the word at the
    // end is reached.
    para(c, QString(40, QLatin1Char('\t')) + QStringLiteral("end"));
}

// Many one-line paragraphs: taller than the view, nothing wraps at most widths.
void shortLinesDoc(QTextDocument& doc) {
    Writer c(doc);
    for (int i = 0; i < 80; ++i)
        para(c, QStringLiteral("line %1").arg(i));
}

// Everything at once, long enough for several pages.
void mixedDoc(QTextDocument& doc) {
    Writer c(doc);
    for (int round = 0; round < 6; ++round) {
        // The font grows by 3 points a round, from 10 to 25, and the alignment alternates. Each
        // round writes nine paragraphs, so the document has 54 blocks, and block 9 * round is the
        // Latin paragraph of that round. The edit tests pick their blocks by number, so changing
        // the count here moves the places they edit.
        para(c, kLatin, block([round](auto& f) {
                 f.setAlignment(round % 2 ? Qt::AlignHCenter : Qt::AlignLeft);
             }),
             chars([round](auto& f) { f.setFontPointSize(10 + round * 3); }));
        para(c, kRussian, block([](auto& f) {
                 f.setLeftMargin(25);
                 f.setTextIndent(-15);
             }));
        para(c, {});
        for (int i = 0; i < 4; ++i) {
            para(c, QStringLiteral("пункт %1 ").arg(i) + kLatin.left(30 + 20 * i));
            QTextListFormat lf;
            lf.setStyle(round % 2 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            lf.setIndent(1 + i % 2);
            c.createList(lf);
        }
        para(c, QStringLiteral("tab\there\tand\tthere"), {},
             chars([](auto& f) { f.setFontWeight(QFont::Bold); }));
        para(c, QString(70, QLatin1Char('m')));
    }
}

void fromRtf(QTextDocument& doc, const QString& path) {
    QFile f(path);
    // A failed ASSERT leaves only this function, so the editor is still built with whatever the
    // document holds by then. The failure is fatal all the same, and when it happens during SetUp
    // gtest does not run the test's body.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QTextCursor c(&doc);
    ASSERT_TRUE(rtf::read(f.readAll(), c).ok) << path.toStdString();
}

struct DocCase {
    // Ends up in the gtest test name, so it may hold only ASCII letters, digits and underscores,
    // and no two cases may share one.
    std::string name;
    Build build;
};

std::vector<DocCase> documents() {
    std::vector<DocCase> out = {
        {"formats", formatsDoc},
        {"alignment", alignmentDoc},
        {"indents", indentsDoc},
        {"lists", listsDoc},
        {"longwords", longWordsDoc},
        {"emptyparagraphs", emptyParagraphsDoc},
        {"empty", [](QTextDocument&) {}},
        {"cyrillic", cyrillicDoc},
        {"tabs", tabsDoc},
        {"shortlines", shortLinesDoc},
        {"mixed", mixedDoc},
    };
    // The macro has to be a string literal, since it is joined with the rest of the path at
    // compile time. The files are read from the source tree, so the tests don't depend on the
    // folder they are started from.
    const QString fixtures = QStringLiteral(QUILLET_SOURCE_DIR "/tests/rtf/fixtures");
    for (const QString& sub : {QString(), QStringLiteral("/constructs")}) {
        const QDir dir(fixtures + sub);
        for (const QString& file : dir.entryList({"*.rtf"}, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(file);
            // gtest accepts only letters, digits and underscores here, so "two-words.rtf" becomes
            // rtf_two_words. Files from both folders share one set of names, so their base names
            // must still differ after this replacement.
            std::string name = "rtf_" + QFileInfo(file).completeBaseName().toStdString();
            for (char& ch : name)
                if (!isalnum(static_cast<unsigned char>(ch)))
                    ch = '_';
            // The path is captured by value because the function is called long after this loop
            // has ended, once for each editor that shows the document.
            out.push_back({name, [path](QTextDocument& doc) { fromRtf(doc, path); }});
        }
    }
    return out;
}

// ---------------------------------------------------------------- editors

constexpr int kHeight = 300;

// One editor on one layout, shown offscreen: the program's own editing
// widget, so that what it adds to scrolling is compared too. The document
// is filled before the layout is chosen, as a file is loaded.
struct Editor {
    // Owns the widget. The document is created with the editor as its QObject parent, so it is
    // deleted together with it, and doc stays a plain pointer that is valid as long as edit is.
    std::unique_ptr<QTextEdit> edit;
    QTextDocument* doc = nullptr;

    Editor(const Build& build, LayoutChoice choice, int width) : edit(new DocumentEdit) {
        doc = new QTextDocument(edit.get());
        QFont f = doc->defaultFont();
        // A fixed size keeps the line heights from following the system's default font size. It is
        // set before build runs, so runs without a size of their own take it on both layouts.
        f.setPointSizeF(12);
        doc->setDefaultFont(f);
        build(*doc);
        show(choice, width);
    }
    // Shows a copy of a document as it stands.
    Editor(const QTextDocument& from, LayoutChoice choice, int width) : edit(new DocumentEdit) {
        // The clone has the text and formats but none of the layout work done on the original, so
        // the layout chosen below starts from nothing. LayoutAfterEdit relies on this to get a
        // fresh reference.
        doc = from.clone(edit.get());
        show(choice, width);
    }
    void show(LayoutChoice choice, int width) {
        // The layout is chosen before the editor takes the document, so the view works with the
        // final layout from the start. The size is set before the window is shown, and the text
        // width follows from it, less whatever a scroll bar takes.
        installLayout(doc, choice);
        edit->setDocument(doc);
        edit->resize(width, kHeight);
        edit->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
        QCoreApplication::processEvents();
    }
    QAbstractTextDocumentLayout* layout() const { return doc->documentLayout(); }
    // Null when the document is on another layout. The tests use this to check which layout an
    // editor really got, because asking for Tree does not guarantee it: SetUp expects Qt's layout
    // where canLayOut refuses the document.
    TreeLayout* tree() const { return qobject_cast<TreeLayout*>(layout()); }
    // Lets the view repaint and the layouts finish what they do later:
    // after an edit Qt's layout moves the blocks below it on a timer.
    void settle(int ms = 0) const {
        if (ms > 0)
            QTest::qWait(ms);
        // Two passes, because handling one event may queue another: a change of the document's
        // size moves the scroll bar's range, which in turn may resize the viewport or ask for a
        // repaint.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void setPosition(int pos) const {
        QTextCursor c(doc);
        // The cursor is new, so setting its position also sets the anchor, and any selection left
        // in the editor is dropped.
        c.setPosition(pos);
        edit->setTextCursor(c);
    }
};

// ---------------------------------------------------------------- geometry

struct LineGeom {
    // The start is counted in characters from the beginning of the block, not of the document. x
    // and y are relative to the block as well: lineAt adds the block's left and top to them to get
    // document coordinates.
    int start, length;
    qreal x, y, height, width; // width: the text's own, for reports
};
struct BlockGeom {
    QRectF rect;
    std::vector<LineGeom> lines;
};

// Every block's rectangle, asked for in order so that ours lays each out,
// and its lines as the block's own layout holds them right after.
std::vector<BlockGeom> geometry(const QTextDocument& doc) {
    std::vector<BlockGeom> out;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        BlockGeom g{layout->blockBoundingRect(b), {}};
        if (const QTextLayout* tl = b.layout())
            for (int i = 0; i < tl->lineCount(); ++i) {
                const QTextLine l = tl->lineAt(i);
                // The numbers are copied out instead of keeping the QTextLine, which is a handle
                // into the block's layout and would change, or stop being valid, as soon as the
                // block is laid out again.
                g.lines.push_back({l.textStart(), l.textLength(), l.x(), l.y(), l.height(),
                                   l.naturalTextWidth()});
            }
        out.push_back(std::move(g));
    }
    return out;
}

bool near(qreal a, qreal b) {
    // Half a pixel either way passes, so 10.0 and 10.5 are alike and 10.0 and 10.6 are not. It
    // leaves room for rounding but still catches a line that is one pixel off. The limit is per
    // value: each block is compared with its counterpart in document coordinates, so small errors
    // that add up down the document are found.
    return std::abs(a - b) <= 0.5;
}

QString num(qreal v) {
    return QString::number(v, 'f', 2);
}

// What differs between Qt's geometry and ours, one line per difference.
QStringList compareGeometry(const std::vector<BlockGeom>& qt, const std::vector<BlockGeom>& ours) {
    QStringList diffs;
    // With different block counts the blocks can no longer be paired by index, and every pair
    // after the first extra block would be reported as wrong. One message about the counts says
    // more.
    if (qt.size() != ours.size())
        return {QStringLiteral("block count: qt %1, ours %2").arg(qt.size()).arg(ours.size())};
    for (size_t i = 0; i < qt.size(); ++i) {
        const BlockGeom& a = qt[i];
        const BlockGeom& b = ours[i];
        const QString at = QStringLiteral("block %1: ").arg(i);
        // The width of the rectangle is left out on purpose here: only left, top and height are
        // compared, and the document's total width is compared in PlacesBlocksAndLinesAlike.
        if (!near(a.rect.top(), b.rect.top()) || !near(a.rect.height(), b.rect.height()) ||
            !near(a.rect.left(), b.rect.left()))
            diffs << at + QStringLiteral("rect x,y,h qt %1,%2,%3 ours %4,%5,%6")
                              .arg(num(a.rect.left()), num(a.rect.top()), num(a.rect.height()),
                                   num(b.rect.left()), num(b.rect.top()), num(b.rect.height()));
        if (a.lines.size() != b.lines.size()) {
            diffs << at + QStringLiteral("lines qt %1 ours %2")
                              .arg(a.lines.size())
                              .arg(b.lines.size());
            // Lines are paired by index like blocks, so when the counts differ the comparison of
            // single lines is skipped and the block gets one message.
            continue;
        }
        for (size_t j = 0; j < a.lines.size(); ++j) {
            const LineGeom& p = a.lines[j];
            const LineGeom& q = b.lines[j];
            // Start and length must be equal exactly, since a break that is one character off is a
            // real difference. The positions and the height may differ by what near allows.
            if (p.start != q.start || p.length != q.length || !near(p.x, q.x) || !near(p.y, q.y) ||
                !near(p.height, q.height))
                diffs << at + QStringLiteral(
                                  "line %1 start,len,x,y,h qt %2,%3,%4,%5,%6 ours %7,%8,%9,%10,%11")
                                  .arg(j)
                                  .arg(p.start)
                                  .arg(p.length)
                                  .arg(num(p.x), num(p.y), num(p.height))
                                  .arg(q.start)
                                  .arg(q.length)
                                  .arg(num(q.x), num(q.y), num(q.height));
        }
    }
    return diffs;
}

std::string report(const QStringList& diffs, int max = 12) {
    // A layout that goes wrong early differs nearly everywhere, so the list is cut: of 15
    // differences the first 12 are shown, followed by "... 3 more".
    QStringList shown = diffs.mid(0, max);
    if (diffs.size() > max)
        shown << QStringLiteral("... %1 more").arg(diffs.size() - max);
    return shown.join('\n').toStdString();
}

// Pixels that differ by more than antialiasing noise.
int differingPixels(const QImage& a, const QImage& b, QImage* diff) {
    // Images of different sizes count as wholly different, which is far above the budget the
    // caller allows. The diff image is not touched in this case.
    if (a.size() != b.size())
        return a.width() * a.height();
    // Both images go to the same 32-bit format, so a scan line can be read as an array of QRgb
    // whatever format the grab came in.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (diff) {
        *diff = QImage(x.size(), QImage::Format_RGB32);
        diff->fill(Qt::white);
    }
    int count = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                    std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            // d is the largest difference among red, green and blue. A pixel that is 200 in one
            // image and 165 in the other differs by 35 and is taken as noise; 200 against 159
            // gives 41 and counts.
            if (d > 40) {
                ++count;
                if (diff)
                    diff->setPixel(col, r, qRgb(255, 0, 0));
            }
        }
    }
    return count;
}

// ---------------------------------------------------------------- the comparison

struct MatchCase {
    // Points into the static list in matchCases and doesn't own the document case. A copy of this
    // struct is cheap, which suits a gtest parameter.
    const DocCase* doc;
    int width;
};

// gtest finds this function by the type of its argument when it prints a parameter, so it has to
// stay in the same namespace as MatchCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.doc->name << " at width " << c.width;
}

std::vector<MatchCase> matchCases() {
    // Static, because the cases returned below hold pointers to its elements and are used until
    // the last test has run. The vector must not grow after the pointers have been taken.
    static const std::vector<DocCase> docs = documents();
    std::vector<MatchCase> out;
    for (const DocCase& d : docs)
        for (int w : {60, 150, 400, 900})
            out.push_back({&d, w});
    return out;
}

// Builds the same document in two editors of the same size, one on each layout, lays both out in
// full and keeps the measured geometry for the tests. gtest makes a new fixture for every test, so
// one test's cursor moves, selections or palette don't reach another.
class LayoutMatch : public ::testing::TestWithParam<MatchCase> {
protected:
    void SetUp() override {
        const MatchCase& c = GetParam();
        qt = std::make_unique<Editor>(c.doc->build, LayoutChoice::Qt, c.width);
        ours = std::make_unique<Editor>(c.doc->build, LayoutChoice::Tree, c.width);
        // Checks that both builds wrote the same text before anything is measured. Otherwise a
        // builder that gives different results on two runs would look like a fault of the layout.
        ASSERT_EQ(qt->doc->toPlainText(), ours->doc->toPlainText());
        ASSERT_EQ(qt->tree(), nullptr);
        // Ours where it can draw the document, Qt's where it cannot.
        ASSERT_EQ(ours->tree() != nullptr, TreeLayout::canLayOut(*ours->doc));
        // Everything exact on both sides before anything is compared.
        geomQt = geometry(*qt->doc);
        geomOurs = geometry(*ours->doc);
        qt->settle();
        ours->settle();
        // A scroll bar that shows in one editor only takes width or height from its viewport. It
        // is kept as a flag and not asserted here, so PlacesBlocksAndLinesAlike can still report
        // the geometry that explains the difference; the tests that need equal views assert it
        // themselves.
        sameView = ours->edit->viewport()->size() == qt->edit->viewport()->size();
    }
    // What the two views show: where they are scrolled and how big the document is.
    std::string views() const {
        const auto one = [](const Editor& e) {
            const QSizeF size = e.layout()->documentSize();
            return QStringLiteral("viewport %1x%2, scrolled %3,%4, document %5x%6")
                .arg(e.edit->viewport()->width())
                .arg(e.edit->viewport()->height())
                .arg(e.edit->horizontalScrollBar()->value())
                .arg(e.edit->verticalScrollBar()->value())
                .arg(num(size.width()), num(size.height()))
                .toStdString();
        };
        return "qt: " + one(*qt) + "; ours: " + one(*ours);
    }
    // Block positions in the document worth trying: a few blocks spread
    // over the document, each at its start, inside and at its end.
    std::vector<int> samplePositions() const {
        std::vector<int> out;
        const int n = qt->doc->blockCount();
        // A document of 80 blocks is sampled at every sixteenth, which gives blocks 0, 16, 32, 48
        // and 64. With fewer than ten blocks the step is 1 and every block is taken.
        const int step = std::max(1, n / 5);
        for (int i = 0; i < n; i += step) {
            const QTextBlock b = qt->doc->findBlockByNumber(i);
            // A block's length includes its end mark, so length - 1 is the place after its last
            // character. A block of length 12 gives 0, 4, 8 and 11; an empty one has length 1 and
            // gives 0 four times, which the unique below reduces to one.
            for (int off : {0, b.length() / 3, (2 * b.length()) / 3, b.length() - 1})
                out.push_back(b.position() + std::max(0, off));
        }
        const QTextBlock last = qt->doc->lastBlock();
        // The last position a cursor can take in the document. The stepping above may pass over
        // the last block, so its end is added by hand.
        out.push_back(last.position() + last.length() - 1);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    // Which of Qt's lines a height falls in, for the reports.
    QString lineAt(qreal y) const {
        for (size_t i = 0; i < geomQt.size(); ++i) {
            const BlockGeom& b = geomQt[i];
            // Ranges take in their top and leave out their bottom, here and for lines, so a height
            // on the border of two blocks belongs to the lower one and is reported once.
            if (y < b.rect.top() || y >= b.rect.bottom())
                continue;
            for (size_t j = 0; j < b.lines.size(); ++j) {
                const LineGeom& l = b.lines[j];
                const qreal top = b.rect.top() + l.y;
                if (y >= top && y < top + l.height)
                    return QStringLiteral("qt's block %1 line %2: chars %3+%4, x %5 to %6")
                        .arg(i)
                        .arg(j)
                        .arg(l.start)
                        .arg(l.length)
                        .arg(num(b.rect.left() + l.x), num(b.rect.left() + l.x + l.width));
            }
            return QStringLiteral("qt's block %1, between lines").arg(i);
        }
        return QStringLiteral("outside qt's blocks");
    }
    std::string where() const {
        return GetParam().doc->name + " at width " + std::to_string(GetParam().width);
    }

    std::unique_ptr<Editor> qt, ours;
    std::vector<BlockGeom> geomQt, geomOurs;
    bool sameView = false;
};

TEST_P(LayoutMatch, PlacesBlocksAndLinesAlike) {
    // The geometry is compared before the sizes and the scroll bars, so that when a block is
    // misplaced the report names the first one, and the later failures can be read as its results.
    const QStringList diffs = compareGeometry(geomQt, geomOurs);
    EXPECT_TRUE(diffs.isEmpty()) << where() << "\n" << report(diffs);
    const QSizeF a = qt->layout()->documentSize();
    const QSizeF b = ours->layout()->documentSize();
    EXPECT_TRUE(near(a.height(), b.height()) && near(a.width(), b.width()))
        << where() << ": document size qt " << a.width() << "x" << a.height() << " ours "
        << b.width() << "x" << b.height();
    // The scroll bars follow the size once the event loop has turned.
    EXPECT_TRUE(sameView) << where() << "\n" << views();
    EXPECT_EQ(qt->edit->verticalScrollBar()->maximum(), ours->edit->verticalScrollBar()->maximum())
        << where();
    EXPECT_EQ(qt->edit->horizontalScrollBar()->maximum(),
              ours->edit->horizontalScrollBar()->maximum())
        << where();
}

// The same document in a bare QTextDocument of the view's text width lays out
// as it does in the view, so marks and tests without a window measure the same.
TEST_P(LayoutMatch, BareDocumentLaysOutLikeTheView) {
    std::unique_ptr<QTextDocument> bare(qt->doc->clone());
    // The clone is on Qt's default layout, since no other is installed, and has no view to tell it
    // how wide to be. The width the view gave its document is therefore passed on; without it the
    // long paragraphs would not be sure to wrap at the same places.
    bare->setTextWidth(qt->doc->textWidth());
    const QStringList diffs = compareGeometry(geomQt, geometry(*bare));
    EXPECT_TRUE(diffs.isEmpty()) << where() << "\n" << report(diffs);
}

TEST_P(LayoutMatch, HitsTheSamePositions) {
    // The same scroll bars show, or nothing else can match.
    ASSERT_TRUE(sameView) << where() << "\n" << views();
    const QSizeF size = qt->layout()->documentSize();
    // The grid goes from 15 pixels outside the text on the left and top to 15 outside on the right
    // and bottom, so hits in the margins and beyond the last line are compared too.
    const qreal right = qt->edit->viewport()->width() + 15;
    const qreal bottom = size.height() + 15;
    // The steps grow with the area, so the number of points stays bounded at about 70 across and
    // 250 down. A viewport 670 wide gives (685 + 15) / 70 = 10, and a document 2970 high gives
    // (2985 + 15) / 250 = 12. In small documents the lower limits apply, and being fractions they
    // put the points at varying places within a pixel.
    const qreal dx = std::max<qreal>(3.7, (right + 15) / 70);
    const qreal dy = std::max<qreal>(2.9, (bottom + 15) / 250);
    QStringList diffs;
    for (qreal y = -15; y <= bottom; y += dy)
        for (qreal x = -15; x <= right; x += dx)
            for (auto acc : {Qt::FuzzyHit, Qt::ExactHit}) {
                // A fuzzy hit gives the nearest position even outside the text, while an exact one
                // gives -1 where there is no text, so the two accuracies test different branches
                // of the layout at the same point.
                const int a = qt->layout()->hitTest({x, y}, acc);
                const int b = ours->layout()->hitTest({x, y}, acc);
                if (a != b)
                    diffs << QStringLiteral("(%1, %2) %3: qt %4 ours %5 (%6)")
                                 .arg(num(x), num(y), acc == Qt::FuzzyHit ? "fuzzy" : "exact")
                                 .arg(a)
                                 .arg(b)
                                 .arg(lineAt(y));
            }
    EXPECT_TRUE(diffs.isEmpty()) << where() << ": " << diffs.size() << " points differ; " << views()
                                 << "\n"
                                 << report(diffs);
}

TEST_P(LayoutMatch, PutsTheCaretAlike) {
    // The same scroll bars show, or nothing else can match.
    ASSERT_TRUE(sameView) << where() << "\n" << views();
    QStringList diffs;
    const int n = qt->doc->blockCount();
    const int step = std::max(1, n / 4);
    for (int i = 0; i < n; i += step) {
        const QTextBlock b = qt->doc->findBlockByNumber(i);
        // Goes up to and including the place before the block's end mark, where the caret stands
        // after the last character. An empty paragraph has just this one position.
        for (int pos = b.position(); pos < b.position() + b.length(); ++pos) {
            QTextCursor ca(qt->doc), cb(ours->doc);
            ca.setPosition(pos);
            cb.setPosition(pos);
            const QRect ra = qt->edit->cursorRect(ca);
            const QRect rb = ours->edit->cursorRect(cb);
            // cursorRect gives whole pixels in viewport coordinates, so two values that differ by
            // a small fraction may round to neighbouring pixels; one pixel is let through. The
            // width is printed in the report but not compared.
            if (std::abs(ra.left() - rb.left()) > 1 || std::abs(ra.top() - rb.top()) > 1 ||
                std::abs(ra.height() - rb.height()) > 1)
                diffs << QStringLiteral("position %1: qt %2,%3 %4x%5 ours %6,%7 %8x%9")
                             .arg(pos)
                             .arg(ra.x())
                             .arg(ra.y())
                             .arg(ra.width())
                             .arg(ra.height())
                             .arg(rb.x())
                             .arg(rb.y())
                             .arg(rb.width())
                             .arg(rb.height());
        }
    }
    EXPECT_TRUE(diffs.isEmpty()) << where() << "; " << views() << "\n" << report(diffs);
}

TEST_P(LayoutMatch, MovesTheCursorAlike) {
    // The same scroll bars show, or nothing else can match.
    ASSERT_TRUE(sameView) << where() << "\n" << views();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        const char* name;
    };
    // Each sequence runs from every sample position. Up and Down keep the horizontal place of the
    // caret across lines of different lengths, which takes several presses to show. The paging
    // keys depend on the height of the view, and the keys with Shift must leave the anchor where
    // it was.
    const std::vector<std::vector<Key>> sequences = {
        {{Qt::Key_Down, {}, "Down"},
         {Qt::Key_Down, {}, "Down"},
         {Qt::Key_Down, {}, "Down"},
         {Qt::Key_Up, {}, "Up"}},
        {{Qt::Key_Up, {}, "Up"}, {Qt::Key_Up, {}, "Up"}},
        {{Qt::Key_PageDown, {}, "PageDown"},
         {Qt::Key_PageDown, {}, "PageDown"},
         {Qt::Key_PageUp, {}, "PageUp"}},
        {{Qt::Key_PageUp, {}, "PageUp"}},
        {{Qt::Key_Home, {}, "Home"}},
        {{Qt::Key_End, {}, "End"}, {Qt::Key_Down, {}, "Down"}},
        {{Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
         {Qt::Key_End, Qt::ShiftModifier, "Shift+End"}},
        {{Qt::Key_End, Qt::ControlModifier, "Ctrl+End"}, {Qt::Key_PageUp, {}, "PageUp"}},
    };
    QStringList diffs;
    for (int start : samplePositions())
        for (const auto& seq : sequences) {
            qt->setPosition(start);
            ours->setPosition(start);
            QString keys;
            for (const Key& k : seq) {
                keys += QString::fromLatin1(k.name) + ' ';
                QTest::keyClick(qt->edit.get(), k.key, k.mods);
                QTest::keyClick(ours->edit.get(), k.key, k.mods);
                const QTextCursor a = qt->edit->textCursor();
                const QTextCursor b = ours->edit->textCursor();
                const int sa = qt->edit->verticalScrollBar()->value();
                const int sb = ours->edit->verticalScrollBar()->value();
                // The anchor is compared along with the position, since a selection may end at the
                // right place and start at the wrong one. The scroll value may differ by one pixel
                // for rounding.
                if (a.position() != b.position() || a.anchor() != b.anchor() ||
                    std::abs(sa - sb) > 1) {
                    diffs << QStringLiteral(
                                 "from %1, %2: qt at %3 (anchor %4, scrolled %5), ours at %6 "
                                 "(anchor %7, scrolled %8)")
                                 .arg(start)
                                 .arg(keys.trimmed())
                                 .arg(a.position())
                                 .arg(a.anchor())
                                 .arg(sa)
                                 .arg(b.position())
                                 .arg(b.anchor())
                                 .arg(sb);
                    // Once the two cursors stand at different places, later keys would differ as a
                    // result, so the rest of the sequence is dropped and the report ends with the
                    // key that parted them.
                    break;
                }
            }
        }
    EXPECT_TRUE(diffs.isEmpty()) << where() << "\n" << report(diffs);
}

// Draws the editor with the caret shown: the caret is drawn only while the
// editor has the focus, so each editor gets it in turn.
QImage grabWithCaret(Editor& e) {
    QApplication::setActiveWindow(e.edit.get());
    e.edit->setFocus();
    // The event is sent directly, so the caret is switched on without waiting for the window
    // system to report the change of focus.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(e.edit.get(), &in);
    e.settle();
    return e.edit->grab().toImage();
}

TEST_P(LayoutMatch, DrawsTheSamePixels) {
    // The same scroll bars show, or nothing else can match.
    ASSERT_TRUE(sameView) << where() << "\n" << views();
    // A selection over two blocks, extra selections with a wavy underline,
    // the caret at the selection's end, on a coloured background.
    for (Editor* e : {qt.get(), ours.get()}) {
        // characterCount includes the end mark of the last block, so this is the last valid cursor
        // position. It is 0 for an empty document, and the std::min calls below then put the
        // selection and the extra selections at 0.
        const int end = e->doc->characterCount() - 1;
        const QTextBlock second = e->doc->begin().next();
        QTextCursor sel(e->doc);
        sel.setPosition(std::min(end, 3));
        // Ends the selection five characters into the second block, or at that block's end when it
        // is shorter: a block of length 4 gives 3. A document of one block has no second one, and
        // the selection then runs to the end of the text.
        sel.setPosition(second.isValid() ? second.position() + std::min(5, second.length() - 1)
                                         : end,
                        QTextCursor::KeepAnchor);
        e->edit->setTextCursor(sel);
        QList<QTextEdit::ExtraSelection> extras;
        for (const int at : {0, end / 2}) {
            QTextEdit::ExtraSelection extra;
            extra.cursor = QTextCursor(e->doc);
            extra.cursor.setPosition(std::min(end, at));
            extra.cursor.setPosition(std::min(end, at + 12), QTextCursor::KeepAnchor);
            extra.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            extra.format.setUnderlineColor(Qt::red);
            extras << extra;
        }
        e->edit->setExtraSelections(extras);
        // The background the user chose: the view's, not the document's.
        QPalette palette = e->edit->palette();
        palette.setColor(QPalette::Base, QColor(255, 250, 205));
        e->edit->setPalette(palette);
    }
    // Names a folder for the images of failing or slightly different cases. It has to exist
    // already, because QImage::save makes no folders. With the variable unset nothing is written.
    const QString dump = qEnvironmentVariable("QUILLET_LAYOUT_DUMP");
    // At the top, and scrolled to the middle of the document.
    for (const double part : {0.0, 0.5}) {
        for (Editor* e : {qt.get(), ours.get()}) {
            QScrollBar* bar = e->edit->verticalScrollBar();
            // The part is applied to each editor's own maximum. When the document fits in the view
            // the maximum is 0, and both rounds compare the same picture.
            bar->setValue(int(bar->maximum() * part));
            e->settle();
        }
        const QImage a = grabWithCaret(*qt);
        const QImage b = grabWithCaret(*ours);
        QImage diff;
        const int count = differingPixels(a, b, &diff);
        // One pixel in a thousand may differ: an image of 400 by 300 has 120000 pixels and may
        // have 120 that differ. That covers stray edges of letters, while a line of text drawn one
        // pixel too low goes well over it.
        const int budget = a.width() * a.height() / 1000;
        EXPECT_LE(count, budget) << where() << ", scrolled to " << part << ": " << count
                                 << " pixels differ of " << a.width() * a.height();
        if (!dump.isEmpty() && count > 0) {
            // Gives names such as mixed-w400-50-qt.png, with the document, the width and the
            // scrolled part in per cent, so the three images of one comparison sort together.
            const QString base =
                dump + '/' + QString::fromStdString(GetParam().doc->name) +
                QStringLiteral("-w%1-%2").arg(GetParam().width).arg(int(part * 100));
            a.save(base + "-qt.png");
            b.save(base + "-tree.png");
            diff.save(base + "-diff.png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutMatch, ::testing::ValuesIn(matchCases()),
                         [](const auto& param) {
                             // Makes names such as mixed_w400, so a single document and width can
                             // be picked with a gtest filter.
                             return param.param.doc->name + "_w" +
                                    std::to_string(param.param.width);
                         });

// ---------------------------------------------------------------- editing

// After an edit, ours must place every block as Qt's layout does when it
// lays the same document out afresh.
struct EditCase {
    const char* name;
    // Does the edit at a block (the second, the middle one, the last).
    std::function<void(Editor&, const QTextBlock&)> apply;
    bool anywhere = true; // false: the edit takes no place (whole text)
};

QString manyLines(int n, const QString& word) {
    // The word is repeated one to nine times in turn, so short lines and lines that wrap
    // alternate: with the word "ab" the first lines are ab0, abab1 and ababab2. The number at the
    // end tells the lines apart in a report. The line feeds become paragraph breaks when the text
    // is inserted.
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << word.repeated(1 + i % 9) + QString::number(i);
    return lines.join('\n');
}

// Without an anchor this places a plain caret. With one, the anchor is set first and the cursor
// then moves with KeepAnchor, so at(e, 40, 12) selects from 12 to 40 with the caret at 40.
void at(Editor& e, int pos, int anchor = -1) {
    QTextCursor c(e.doc);
    c.setPosition(anchor < 0 ? pos : anchor);
    if (anchor >= 0)
        c.setPosition(pos, QTextCursor::KeepAnchor);
    e.edit->setTextCursor(c);
}

void key(Editor& e, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(e.edit.get(), k, mods);
}

const std::vector<EditCase>& editCases() {
    // Static for the same reason as the document cases: each EditParam holds a pointer to one of
    // these elements for the whole run.
    static const std::vector<EditCase> cases = {
        {"TypeLetter",
         [](Editor& e, const QTextBlock& b) {
             // Three characters into the block, or at its end if it is shorter, so the letters
             // stay in the block the test chose.
             at(e, b.position() + std::min(3, b.length() - 1));
             typeText(e.edit.get(), QStringLiteral("жx"));
         }},
        {"TypeWrapsLine",
         [](Editor& e, const QTextBlock& b) {
             at(e, b.position());
             typeText(e.edit.get(), QStringLiteral("слово ").repeated(12));
         }},
        {"Enter",
         [](Editor& e, const QTextBlock& b) {
             // The first Return splits the block in the middle. The second is pressed at the start
             // of the new half and leaves an empty paragraph between the two, so one case covers
             // both a split and a block with no text.
             at(e, b.position() + b.length() / 2);
             key(e, Qt::Key_Return);
             key(e, Qt::Key_Return);
         }},
        {"BackspaceJoins",
         [](Editor& e, const QTextBlock& b) {
             // Joins the block to the one before it. The test never passes block 0, so there is
             // always one to join with.
             at(e, b.position());
             key(e, Qt::Key_Backspace);
         }},
        {"DeleteJoins",
         [](Editor& e, const QTextBlock& b) {
             at(e, b.position() + b.length() - 1);
             key(e, Qt::Key_Delete);
         }},
        {"DeleteSelectionOverBlocks",
         [](Editor& e, const QTextBlock& b) {
             const QTextBlock later =
                 e.doc->findBlockByNumber(std::min(b.blockNumber() + 3, e.doc->blockCount() - 1));
             // The selection starts two characters into the block and ends in the middle of the
             // third block after it, so whole blocks go and two partial ones become one. At the
             // last block the std::min makes both ends fall in the same block, and only text
             // inside it is removed.
             at(e, later.position() + later.length() / 2, b.position() + 2);
             key(e, Qt::Key_Delete);
         }},
        {"PasteManyLines",
         [](Editor& e, const QTextBlock& b) {
             // The clipboard belongs to the whole program, so a case that pastes sets its own text
             // right before. The 300 lines go in after the block's first character, which puts its
             // remaining text behind the last pasted line.
             QApplication::clipboard()->setText(manyLines(300, QStringLiteral("вставка ")));
             at(e, b.position() + 1);
             e.edit->paste();
         }},
        {"UndoRedo",
         [](Editor& e, const QTextBlock& b) {
             at(e, b.position() + 1);
             typeText(e.edit.get(), QStringLiteral("abc"));
             key(e, Qt::Key_Return);
             QApplication::clipboard()->setText(manyLines(40, QStringLiteral("undo ")));
             e.edit->paste();
             // The first undo takes the pasted lines away, the second goes on into the typing
             // before them, and the redo brings one step back. Blocks are thus added, removed and
             // added again without a pause in which the layout could catch up.
             e.edit->undo();
             e.edit->undo();
             e.edit->redo();
         }},
        {"UndoDeletedBlocks",
         [](Editor& e, const QTextBlock& b) {
             const QTextBlock later =
                 e.doc->findBlockByNumber(std::min(b.blockNumber() + 6, e.doc->blockCount() - 1));
             // Selects up to seven whole blocks, removes them and brings them back. The layout has
             // to forget the blocks and then place them again at the same spot with their old
             // formats, list items included.
             at(e, later.position() + later.length() - 1, b.position());
             key(e, Qt::Key_Delete);
             e.edit->undo();
         }},
        {"FormatRange",
         [](Editor& e, const QTextBlock& b) {
             const QTextBlock later =
                 e.doc->findBlockByNumber(std::min(b.blockNumber() + 4, e.doc->blockCount() - 1));
             QTextCursor c(e.doc);
             c.setPosition(b.position() + 1);
             c.setPosition(later.position() + later.length() / 2, QTextCursor::KeepAnchor);
             // The character format reaches just the selected text, from the second character of
             // the first block to the middle of the last. The block format below applies to the
             // whole of every block the selection touches, so at both ends part of a paragraph
             // keeps its old font under new margins.
             c.mergeCharFormat(chars([](auto& f) {
                 f.setFontPointSize(26);
                 f.setFontWeight(QFont::Bold);
             }));
             QTextBlockFormat bf;
             bf.setAlignment(Qt::AlignHCenter);
             bf.setLeftMargin(30);
             bf.setTextIndent(-12);
             c.mergeBlockFormat(bf);
         }},
        {"MakeList",
         [](Editor&, const QTextBlock& b) {
             QTextCursor c(b);
             // Takes in the three blocks that follow as well. At the last block there is nowhere
             // to go, the cursor stays where it is and the list has a single item. Blocks that
             // were already in a list move to the new one.
             c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 3);
             QTextListFormat lf;
             lf.setStyle(QTextListFormat::ListDecimal);
             c.createList(lf);
         }},
        {"ReplaceWholeText",
         [](Editor& e, const QTextBlock&) {
             QTextCursor c(e.doc);
             c.select(QTextCursor::Document);
             c.insertText(manyLines(200, QStringLiteral("новый ")));
         },
         false},
        {"SetPlainText",
         [](Editor& e, const QTextBlock&) {
             e.edit->setPlainText(manyLines(150, QStringLiteral("plain ")));
         },
         false},
        {"ClearThenType",
         [](Editor& e, const QTextBlock&) {
             // Typing starts in a document that has just lost all its blocks but one, so the
             // layout must be able to grow again from the empty state.
             e.edit->clear();
             typeText(e.edit.get(), QStringLiteral("after clear"));
         },
         false},
        {"Clear", [](Editor& e, const QTextBlock&) { e.doc->clear(); }, false},
    };
    return cases;
}

// The order counts: editName uses the value as an index into its table of names, and PrintTo
// prints it as a number.
enum class Where { Start, Middle, End };

struct EditParam {
    const EditCase* edit;
    Where where;
};

void PrintTo(const EditParam& p, std::ostream* os) {
    *os << p.edit->name << " at block " << int(p.where);
}

std::vector<EditParam> editParams() {
    // Eleven edits run at three places and the four that work on the whole text run once, which
    // makes 37 tests. Those four are run under Start, and the block they are given is ignored.
    std::vector<EditParam> out;
    for (const EditCase& c : editCases())
        for (Where w : c.anywhere ? std::vector{Where::Start, Where::Middle, Where::End}
                                  : std::vector{Where::Start})
            out.push_back({&c, w});
    return out;
}

class LayoutAfterEdit : public ::testing::TestWithParam<EditParam> {};

TEST_P(LayoutAfterEdit, PlacesBlocksAsAFreshLayout) {
    const EditParam& p = GetParam();
    Editor ours(mixedDoc, LayoutChoice::Tree, 400);
    ASSERT_NE(ours.tree(), nullptr);
    const int n = ours.doc->blockCount();
    // In mixedDoc's 54 blocks these are block 1, the Russian paragraph with a hanging indent;
    // block 27, a centred Latin one at 19 points; and block 53, the long word that ends the
    // document. Start is 1 and not 0, so that there is a block before it to join.
    const QTextBlock b = ours.doc->findBlockByNumber(p.where == Where::Start    ? 1
                                                     : p.where == Where::Middle ? n / 2
                                                                                : n - 1);
    // The view shows the place first, as when the user goes there to edit.
    at(ours, b.position());
    ours.edit->ensureCursorVisible();
    ours.settle();
    // Drawing makes ours lay out the blocks around the caret. The edit then meets blocks with real
    // heights and lines that have to be thrown away or moved, not just estimates.
    ours.edit->viewport()->grab();
    p.edit->apply(ours, b);
    ours.settle(60);
    ours.edit->viewport()->grab();

    // Asking for every block replaces any estimated heights by real ones before the comparison.
    // What is left to differ is work the layout wrongly kept from before the edit.
    const std::vector<BlockGeom> mine = geometry(*ours.doc);
    // Cloned after the edit, so Qt's layout sees the final text and formats at once and has no
    // history of changes. Its result is the reference for ours, which got there step by step.
    const Editor fresh(*ours.doc, LayoutChoice::Qt, 400);
    ASSERT_EQ(fresh.doc->toPlainText(), ours.doc->toPlainText());
    const QStringList diffs = compareGeometry(geometry(*fresh.doc), mine);
    EXPECT_TRUE(diffs.isEmpty()) << report(diffs);
    EXPECT_TRUE(
        near(fresh.layout()->documentSize().height(), ours.layout()->documentSize().height()))
        << "document height qt " << fresh.layout()->documentSize().height() << " ours "
        << ours.layout()->documentSize().height();
}

std::string editName(const ::testing::TestParamInfo<EditParam>& info) {
    // One name for each value of Where, in the same order. A new value needs its entry here, or
    // the index runs past the end.
    const char* const names[] = {"Start", "Middle", "End"};
    return std::string(info.param.edit->name) + names[int(info.param.where)];
}

INSTANTIATE_TEST_SUITE_P(Edits, LayoutAfterEdit, ::testing::ValuesIn(editParams()), editName);

// ---------------------------------------------------------------- a long document

QString longText(int lines) {
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i)
        out << (i % 7 == 3 ? kRussian : kRussian.left(10 + (i * 37) % 60)) + QString::number(i);
    return out.join('\n');
}

TEST(TreeLayoutLongDocument, LaysOutOnlyWhatIsSeen) {
    const QString text = longText(50000);
    // Capturing text by reference is enough, as the editor's constructor runs the function at once
    // and doesn't keep it.
    Editor ours([&text](QTextDocument& d) { QTextCursor(&d).insertText(text); }, LayoutChoice::Tree,
                500);
    TreeLayout* tree = ours.tree();
    ASSERT_NE(tree, nullptr);
    ours.edit->viewport()->grab();
    // The view is 300 pixels high and shows a few dozen lines at most, so the limit leaves room
    // for some blocks around it while a layout that goes through the 50000 would exceed it at
    // once. Calling geometry in this test would defeat it, since that asks for every block.
    EXPECT_LT(tree->laidOutBlocks(), 300) << "shown";

    at(ours, 0);
    for (int i = 0; i < 5; ++i) {
        // Each round changes a block and adds one at the very top, which moves everything below.
        // The moved blocks must not be laid out again for that, and drawing after every round
        // would bring such work to light.
        typeText(ours.edit.get(), QStringLiteral("ы"));
        key(ours, Qt::Key_Return);
        ours.settle();
        ours.edit->viewport()->grab();
    }
    EXPECT_LT(tree->laidOutBlocks(), 300) << "after typing at the top";

    // Jumping through the document lays out what is seen there, and drops
    // what is far behind.
    QScrollBar* bar = ours.edit->verticalScrollBar();
    for (const double part : {0.25, 0.5, 0.75, 1.0}) {
        // The maximum is read again for each part, because blocks that are seen get their real
        // height in place of an estimate and the document's height changes with them.
        bar->setValue(int(bar->maximum() * part));
        ours.settle();
        ours.edit->viewport()->grab();
    }
    EXPECT_LT(tree->laidOutBlocks(), 1000) << "after scrolling to the end";
    // Ctrl+End puts the caret at the end and in view at once, though the
    // blocks between were never laid out.
    key(ours, Qt::Key_End, Qt::ControlModifier);
    // There is no settle between the key and these checks: the caret must be in view as soon as
    // the key has been handled, not after a later correction.
    EXPECT_EQ(ours.edit->textCursor().position(), ours.doc->characterCount() - 1);
    EXPECT_TRUE(ours.edit->viewport()->rect().contains(ours.edit->cursorRect().center()));
}

// Ctrl+End on a document seen only at its top ends where it ends with Qt's
// layout all laid out: the caret's line in view at the bottom, though the
// paragraphs there had only estimated heights when the key was pressed.
TEST(TreeLayoutLongDocument, CtrlEndGoesWhereQtGoes) {
    const QString text = longText(20000);
    const Build build = [&text](QTextDocument& d) { QTextCursor(&d).insertText(text); };
    Editor qt(build, LayoutChoice::Qt, 500);
    // Qt's layout works through a long document in pieces. Asking for the last block makes it
    // finish, so the scroll bar has its final range before the key is pressed.
    qt.layout()->blockBoundingRect(qt.doc->lastBlock());
    qt.settle();
    Editor ours(build, LayoutChoice::Tree, 500);
    ASSERT_NE(ours.tree(), nullptr);
    for (Editor* e : {&qt, &ours}) {
        key(*e, Qt::Key_End, Qt::ControlModifier);
        e->settle();
        e->edit->viewport()->grab();
        // Drawing the end of the document gives the blocks there their real heights, which may
        // change the document's height once more. The second settle lets the scroll bar follow
        // before it is read.
        e->settle();
        EXPECT_EQ(e->edit->textCursor().position(), e->doc->characterCount() - 1);
        EXPECT_TRUE(e->edit->viewport()->rect().contains(e->edit->cursorRect()));
    }
    const QScrollBar* a = qt.edit->verticalScrollBar();
    const QScrollBar* b = ours.edit->verticalScrollBar();
    // The distance from the bottom is compared and not the value itself, since the blocks above
    // still have estimated heights in ours. Values of 5000 out of 5010 and 4900 out of 4910 are
    // both 10 from the end and count as the same place.
    EXPECT_EQ(b->maximum() - b->value(), a->maximum() - a->value())
        << "qt " << a->value() << " of " << a->maximum() << ", ours " << b->value() << " of "
        << b->maximum();
}

// The same text in a bare document on Qt's layout, at the text width of
// the view on ours.
QAbstractTextDocumentLayout* sameTextOnQtsLayout(QTextDocument& qt, const QString& text,
                                                 const Editor& ours) {
    // The font and the width come from our view's document, because both decide where lines break.
    // The layout returned belongs to qt, so the caller must keep that document alive while using
    // it.
    qt.setDefaultFont(ours.doc->defaultFont());
    QTextCursor(&qt).insertText(text);
    qt.setTextWidth(ours.doc->textWidth());
    return qt.documentLayout();
}

// The scroll bar stands for the text: dragged to a part of its range, it
// shows about that part of the document, though most of it was never laid out.
TEST(TreeLayoutLongDocument, ScrollBarPartsAreTextParts) {
    const QString text = longText(50000);
    Editor ours([&text](QTextDocument& d) { QTextCursor(&d).insertText(text); }, LayoutChoice::Tree,
                500);
    ASSERT_NE(ours.tree(), nullptr);
    QTextDocument qt;
    QAbstractTextDocumentLayout* qtLayout = sameTextOnQtsLayout(qt, text, ours);
    // Asking for the size makes Qt's layout finish the whole document, so this height and the
    // block positions read later are final.
    const double qtHeight = qtLayout->documentSize().height();
    QScrollBar* bar = ours.edit->verticalScrollBar();
    QStringList diffs;
    for (const double part : {0.1, 0.5, 0.9}) {
        bar->setValue(int(bar->maximum() * part));
        ours.settle();
        ours.edit->viewport()->grab();
        // The value of the scroll bar is the document's height at the top edge of the view, so the
        // hit gives the first block shown. Block numbers are the same in both documents, as they
        // hold the same text, and the number finds the block in Qt's layout.
        const int pos = ours.layout()->hitTest(QPointF(0, bar->value()), Qt::FuzzyHit);
        const int block = ours.doc->findBlock(pos).blockNumber();
        // Where Qt's layout, all laid out, has that block.
        const double qtPart =
            qtLayout->blockBoundingRect(qt.findBlockByNumber(block)).top() / qtHeight;
        // The block may lie one hundredth of the document away from where the bar says: at 0.5 Qt
        // must have it between 0.49 and 0.51. An exact match can't be asked for while most heights
        // are estimates.
        if (std::abs(qtPart - part) > 0.01)
            diffs << QStringLiteral("at %1 of the bar ours shows block %2, which Qt has at %3")
                         .arg(part)
                         .arg(block)
                         .arg(qtPart, 0, 'f', 4);
    }
    EXPECT_TRUE(diffs.isEmpty()) << report(diffs);
}

TEST(TreeLayoutLongDocument, EstimatesBecomeExactAsBlocksAreSeen) {
    const QString text = longText(20000);
    Editor ours([&text](QTextDocument& d) { QTextCursor(&d).insertText(text); }, LayoutChoice::Tree,
                500);
    ASSERT_NE(ours.tree(), nullptr);
    QTextDocument qt;
    QAbstractTextDocumentLayout* qtLayout = sameTextOnQtsLayout(qt, text, ours);

    // What the view shows in the middle is exact once drawn.
    QScrollBar* bar = ours.edit->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    ours.settle();
    ours.edit->viewport()->grab();
    const QPointF top(0, bar->value());
    const int first = ours.doc->findBlock(ours.layout()->hitTest(top, Qt::FuzzyHit)).blockNumber();
    // An invalid block has the number -1, so this also stops the test when the hit found no
    // position. It makes sure, too, that the view really left the top, where no estimates lie
    // above the blocks shown.
    ASSERT_GT(first, 0);
    QStringList diffs;
    for (int i = first; i < first + 10; ++i) {
        const QRectF a = qtLayout->blockBoundingRect(qt.findBlockByNumber(i));
        const QRectF b = ours.layout()->blockBoundingRect(ours.doc->findBlockByNumber(i));
        // Heights are compared but not tops: the top of a block is the sum of the heights above
        // it, and most of those are still estimates at this point.
        if (!near(a.height(), b.height()))
            diffs << QStringLiteral("block %1 height qt %2 ours %3")
                         .arg(i)
                         .arg(a.height())
                         .arg(b.height());
    }
    EXPECT_TRUE(diffs.isEmpty()) << report(diffs);

    // Once every block has been asked for, the whole height is Qt's, and
    // the scroll bar knows it.
    const std::vector<BlockGeom> mine = geometry(*ours.doc);
    const QStringList all = compareGeometry(geometry(qt), mine);
    EXPECT_TRUE(all.isEmpty()) << report(all);
    EXPECT_TRUE(near(qtLayout->documentSize().height(), ours.layout()->documentSize().height()))
        << "qt " << qtLayout->documentSize().height() << " ours "
        << ours.layout()->documentSize().height();
    ours.settle();
    // The height is rounded up so that the last fraction of a pixel can still be scrolled into
    // view: a document 1000.3 high in a viewport of 280 gives 1001 - 280 = 721. The settle before
    // this is needed because the bar follows the size only when the event loop runs.
    EXPECT_EQ(bar->maximum(), int(std::ceil(ours.layout()->documentSize().height())) -
                                  ours.edit->viewport()->height());
}

} // namespace
