/*
 * Runs the HTML and Visual Basic colouring passes on a live document and checks what they leave
 * behind: letters, colours, bold and italic, RTF and selection. A typical test loads a text with
 * setDocument(), formats stretches of it through the selection, runs a pass with run(), then reads
 * the result back character by character. Larger and random texts are compared with vbColouring(),
 * which works on the plain string alone. Positions given to select() and formatAt() count CR and
 * LF as two characters, while pattern() leaves both out, so its indices fall behind after a line
 * break.
 */
#include "highlight/commands.h"
#include "highlight/passes.h"
#include "highlight/spans.h"

#include "commandfixture.h"
#include "rtf/units.h"

#include <QTextImageFormat>

#include <random>
#include <utility>
#include <vector>

namespace {

class Passes : public CommandFixture {
protected:
    // A cursor's charFormat() describes the character before its position, so a span of one
    // character is asked for rather than a bare position.
    QTextCharFormat formatAt(qsizetype textPos) { return tb.cursorFor(textPos, 1).charFormat(); }

    // One letter per character of text() (CR LF pairs skipped): '.' black,
    // 'b' blue, 'n' navy, 'g' green, 'r' red, '?' anything else; upper case
    // when bold.
    std::string pattern() {
        const QString text = tb.text();
        std::string out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // In "a\r\nb" the b is at text position 3 but is letter 1 of the pattern.
            if (text[i] == u'\r' || text[i] == u'\n')
                continue;
            const QTextCharFormat f = formatAt(i);
            char c = '?';
            // A character with no foreground set at all shows as '-', which keeps it apart from
            // text explicitly painted in the base colour.
            if (!f.hasProperty(QTextFormat::ForegroundBrush))
                c = '-';
            else
                switch (units::toBgr(f.foreground().color())) {
                case highlight::kBaseColour:
                    c = '.';
                    break;
                case highlight::kTagColour:
                    c = 'b';
                    break;
                case highlight::kKeywordColour:
                    c = 'n';
                    break;
                case highlight::kCommentColour:
                    c = 'g';
                    break;
                // Colours are compared with red in the lowest byte, so 0x0000FF is pure red, the
                // value the tests pass to setSelColor().
                case 0x0000FF:
                    c = 'r';
                    break;
                }
            // toupper() leaves '.', '-' and '?' as they are, so bold shows only on the colour
            // letters. For black text the weight has to be read through formatAt().
            if (f.fontWeight() >= QFont::DemiBold)
                c = char(std::toupper(c));
            out += c;
        }
        return out;
    }
};

} // namespace

TEST_F(Passes, CommandsStandInTheColouringSubmenu) {
    const QList<Command> list = highlightCommands();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("formatlightHTML"));
    EXPECT_EQ(list[0].caption, QStringLiteral("HTML"));
    EXPECT_EQ(list[1].name, QStringLiteral("formatlightVB"));
    EXPECT_EQ(list[1].caption, QStringLiteral("Visual Basic"));
    for (const Command& c : list)
        EXPECT_EQ(c.parent, QStringLiteral("formatlight"));

    // The two passes run one after the other on the same document. The first turns "Dim" navy, and
    // the HTML pass must then paint it black again, since it colours the text outside tags too.
    setDocument(QStringLiteral("dim <b>"), 3, 2);
    run(list[1].run);
    EXPECT_EQ(tb.text(), QStringLiteral("Dim <b>"));
    run(list[0].run);
    EXPECT_EQ(pattern(), "....BBB");
}

TEST_F(Passes, HtmlTagsBlueAndBoldTheRestPlain) {
    setDocument(QStringLiteral("<p>a bold word</p>\r\n\r\n<b>x</b> <\r\n"));
    tb.select(5, 4);
    tb.setSelBold(true);
    tb.setSelColor(0x0000FF);
    tb.select(0, 1);
    tb.setSelItalic(true);
    tb.select(7, 3);
    run([](Context& c) { SelHTML(c.tb); });
    // The seven B in the middle are two tags, "</p>" and "<b>", which meet because the line breaks
    // between them are skipped. The last "<" has no ">" after it and stays black.
    EXPECT_EQ(pattern(), "BBB...........BBBBBBB.BBBB..");
    EXPECT_TRUE(formatAt(0).fontItalic()); // only colour and bold change
    EXPECT_EQ(tb.selStart(), 0);
    EXPECT_EQ(tb.selLength(), 0);

    // A second run over the finished document must give the same RTF byte for byte, so the pass
    // may not pile up changes.
    const QByteArray once = tb.textRTF();
    run([](Context& c) { SelHTML(c.tb); });
    EXPECT_EQ(tb.textRTF(), once);
}

TEST_F(Passes, HtmlWithoutClosingBracketChangesNothingAtAll) {
    setDocument(QStringLiteral("a < b <c"));
    tb.select(2, 3);
    tb.setSelBold(true);
    tb.setSelColor(0x0000FF);
    tb.select(4, 2);
    const QByteArray before = tb.textRTF();
    run([](Context& c) { SelHTML(c.tb); });
    EXPECT_EQ(tb.textRTF(), before);
    // The selection stays where it was as well; a pass that does its work leaves the caret at 0
    // instead.
    EXPECT_EQ(tb.selStart(), 4);
    EXPECT_EQ(tb.selLength(), 2);
}

TEST_F(Passes, HtmlClosingBracketAloneMakesEverythingBlack) {
    // There is no tag here either, yet this time the pass does its work: the red goes and the
    // caret moves to the start.
    setDocument(QStringLiteral("a > b"), 3, 1);
    tb.select(0, 5);
    tb.setSelBold(true);
    tb.setSelColor(0x0000FF);
    tb.select(3, 1);
    run([](Context& c) { SelHTML(c.tb); });
    EXPECT_EQ(pattern(), ".....");
    EXPECT_EQ(tb.selStart(), 0);
}

TEST_F(Passes, BasicKeywordsCommentsAndCase) {
    setDocument(QStringLiteral("dim x as integer ' the x\r\nredim y\r\n' end if"));
    tb.setSelColor(0x0000FF);
    tb.select(4, 1);
    tb.setSelItalic(true);
    tb.select(9, 3);
    run([](Context& c) { VBLight(c.tb); });
    EXPECT_EQ(tb.text(), QStringLiteral("Dim x As Integer ' the x\r\nReDim y\r\n' End If"));
    // The second comment has no line break after it and runs to the end of the text. Its "End If"
    // takes the list's case but ends up green, not navy.
    EXPECT_EQ(pattern(), "nnn...nn.nnnnnnn.gggggggnnnnn..gggggggg");
    EXPECT_TRUE(formatAt(4).fontItalic()); // only the colour changes
    EXPECT_EQ(tb.selStart(), 0);
    EXPECT_EQ(tb.selLength(), 0);
}

TEST_F(Passes, BasicCaseChangeKeepsEachLettersFormat) {
    // The three letters of "dim" get three different formats: bold, bold italic and plain. Writing
    // "Dim" over the word in a single format would lose two of them.
    setDocument(QStringLiteral("x dim y"));
    tb.select(2, 2); // "di" bold, "m" not
    tb.setSelBold(true);
    tb.select(3, 1);
    tb.setSelItalic(true); // and "i" italic as well
    run([](Context& c) { VBLight(c.tb); });
    EXPECT_EQ(tb.text(), QStringLiteral("x Dim y"));
    EXPECT_EQ(pattern(), "..NNn..");
    EXPECT_FALSE(formatAt(2).fontItalic());
    EXPECT_TRUE(formatAt(3).fontItalic());
    EXPECT_FALSE(formatAt(4).fontItalic());
}

TEST_F(Passes, BasicCaseChangeBesideOtherFormatsOnOneLine) {
    // The letters change only in the plain middle of the line; the bold
    // word before it and the italic keyword after it keep their formats.
    setDocument(QStringLiteral("big dim x as long End\r\nnext"));
    tb.select(0, 3);
    tb.setSelBold(true);
    tb.select(18, 3);
    tb.setSelItalic(true);
    run([](Context& c) { VBLight(c.tb); });
    EXPECT_EQ(tb.text(), QStringLiteral("big Dim x As Long End\r\nNext"));
    EXPECT_EQ(pattern(), "....nnn...nn.nnnn.nnnnnnn");
    // pattern() shows bold black as '.', so the weight of "big" is asked for directly.
    for (qsizetype i : {0, 2})
        EXPECT_EQ(formatAt(i).fontWeight(), QFont::Bold) << i;
    EXPECT_NE(formatAt(4).fontWeight(), QFont::Bold);
    // These are the blanks at 3 and 17, next to the formatted words, and the first letters of
    // "Dim" and "As", where a neighbour's format would spill over first.
    for (qsizetype i : {3, 4, 10, 17})
        EXPECT_FALSE(formatAt(i).fontItalic()) << i;
    EXPECT_TRUE(formatAt(18).fontItalic());
    EXPECT_TRUE(formatAt(20).fontItalic());
    EXPECT_FALSE(formatAt(23).fontItalic());
}

TEST_F(Passes, BasicOnEmptyDocumentOnlyMovesTheCaret) {
    setDocument(QString());
    run([](Context& c) { VBLight(c.tb); });
    EXPECT_EQ(tb.text(), QString());
    EXPECT_EQ(tb.selStart(), 0);
}

TEST_F(Passes, ResultMatchesThePlainTextComputation) {
    // A text with many lines, mixed case and comments: the document ends
    // with exactly the letters and colours worked out on the plain text.
    QString src;
    for (int i = 0; i < 200; ++i)
        src += QStringLiteral("\r\nprivate sub s%1(byval a as long) ' note %1\r\n  if a then "
                              "x.close(a) else goto l\r\n")
                   .arg(i);
    setDocument(src);
    run([](Context& c) { VBLight(c.tb); });
    // The same source goes through the plain-text computation, which knows nothing of documents or
    // formats.
    const highlight::VbColouring expected = highlight::vbColouring(src);
    EXPECT_EQ(tb.text(), expected.text);
    std::string want;
    // Positions in src also fit expected.runs, because the rewriting changes the case of letters
    // and never the length of the text.
    for (qsizetype i = 0; i < src.size(); ++i) {
        if (src[i] == u'\r' || src[i] == u'\n')
            continue;
        char c = '.';
        for (const highlight::ColourRun& r : expected.runs)
            if (i >= r.start && i < r.end())
                c = r.colour == highlight::kCommentColour ? 'g' : 'n';
        want += c;
    }
    EXPECT_EQ(pattern(), want);
}

TEST_F(Passes, OneFormatDocumentsColourAsAnyOther) {
    // Text of one format takes a shorter way through both passes; the same
    // text beside a second format (here one left behind by a deleted letter)
    // takes the general one. Both must end in the same document.
    const QString basic = QStringLiteral(
        "private sub s(byval a as long) ' note\r\n  if a then x.close(a) else goto l\r\nEnd Sub");
    const QString html = QStringLiteral("<p>a <b>bold</b> word</p>\r\n\r\n<br>x <\r\n");
    const std::pair<QString, void (*)(DocumentControl&)> cases[] = {
        {basic, VBLight},
        {html, SelHTML},
    };
    for (const auto& [src, pass] : cases) {
        setDocument(src);
        // The init capture makes a copy of the function pointer; before C++20 a lambda cannot
        // capture a structured binding by its plain name.
        run([pass = pass](Context& c) { pass(c.tb); });
        const QByteArray oneFormat = tb.textRTF();

        // The extra letter is added at the end, made italic and deleted while still selected. The
        // text is then src again, but the document has held a second format.
        setDocument(src + QStringLiteral("x"));
        tb.select(src.size(), 1);
        tb.setSelItalic(true);
        tb.setSelText(QString());
        run([pass = pass](Context& c) { pass(c.tb); });
        EXPECT_EQ(tb.textRTF(), oneFormat) << src.toStdString();
    }
}

TEST_F(Passes, BasicKeepsEveryLettersBoldAndItalicOnRandomDocuments) {
    // Random lines with random bold and italic stretches: the letters and
    // colours are those of the plain-text computation, and every character
    // keeps its own bold and italic.
    const QStringList pieces = {
        QStringLiteral("dim"),  QStringLiteral("As"),    QStringLiteral("end"),
        QStringLiteral("if"),   QStringLiteral("x"),     QStringLiteral(" "),
        QStringLiteral(" "),    QStringLiteral("("),     QStringLiteral("'"),
        QStringLiteral("\r\n"), QStringLiteral("redim"),
    };
    // The fixed seed repeats the same documents on every run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 gen(3);
    // The blank stands twice among the eleven pieces, so it comes up twice as often and more
    // keywords meet the blank that lets them count.
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    for (int round = 0; round < 150; ++round) {
        QString src;
        for (int i = 0; i < 30; ++i)
            src += pieces[pick(gen)];
        setDocument(src);
        std::vector<std::pair<bool, bool>> flags;
        for (qsizetype i = 0; i < src.size(); ++i) {
            const bool bold = gen() % 5 == 0, italic = gen() % 7 == 0;
            // Flags are stored for line breaks too, before the skip below, so that flags[i] always
            // belongs to text position i.
            flags.emplace_back(bold, italic);
            if (src[i] == u'\r' || src[i] == u'\n')
                continue;
            tb.select(i, 1);
            tb.setSelBold(bold);
            tb.setSelItalic(italic);
        }
        run([](Context& c) { VBLight(c.tb); });
        const highlight::VbColouring expected = highlight::vbColouring(src);
        ASSERT_EQ(tb.text(), expected.text) << src.toStdString();
        for (qsizetype i = 0; i < src.size(); ++i) {
            if (src[i] == u'\r' || src[i] == u'\n')
                continue;
            // The runs cover only keywords and comments; a character in none of them must have the
            // base colour.
            quint32 colour = highlight::kBaseColour;
            for (const highlight::ColourRun& r : expected.runs)
                if (i >= r.start && i < r.end())
                    colour = r.colour;
            const QTextCharFormat f = formatAt(i);
            ASSERT_EQ(units::toBgr(f.foreground().color()), colour)
                << src.toStdString() << " at " << i;
            ASSERT_EQ(f.fontWeight() == QFont::Bold, flags[i].first)
                << src.toStdString() << " at " << i;
            ASSERT_EQ(f.fontItalic(), flags[i].second) << src.toStdString() << " at " << i;
        }
    }
}

TEST_F(Passes, PictureInsideARewrittenCommentStaysAPicture) {
    setDocument(QStringLiteral("x ' dim  end"));
    // Position 8 lies between the two blanks. The picture then counts as one character there and
    // moves " end" along by one.
    QTextCursor at = tb.cursorFor(8, 0);
    QTextImageFormat image;
    image.setName(QStringLiteral("pic.png"));
    at.insertImage(image); // between the two blanks
    ASSERT_EQ(tb.text(), QStringLiteral("x ' dim ") + QChar(QChar::ObjectReplacementCharacter) +
                             QStringLiteral(" end"));
    run([](Context& c) { VBLight(c.tb); });
    EXPECT_EQ(tb.text(), QStringLiteral("x ' Dim ") + QChar(QChar::ObjectReplacementCharacter) +
                             QStringLiteral(" End"));
    // Words on both sides of the picture are rewritten. The character between them must keep its
    // image format and name, and only take the comment's green.
    const QTextCharFormat f = formatAt(8);
    ASSERT_TRUE(f.isImageFormat());
    EXPECT_EQ(f.toImageFormat().name(), QStringLiteral("pic.png"));
    EXPECT_EQ(units::toBgr(f.foreground().color()), highlight::kCommentColour);
    // Two black characters, then eleven green ones, the picture counted among them.
    EXPECT_EQ(pattern(), "..ggggggggggg");
}
