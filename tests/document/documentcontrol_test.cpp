#include "document/documentcontrol.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

class DocumentControlTest : public ::testing::Test {
protected:
    DocumentControl tb;
};

QString crlf(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST_F(DocumentControlTest, LineBreaksReadAsCrLfAndCountTwo) {
    for (const char* written : {"one\r\ntwo\r\nthree", "one\ntwo\nthree", "one\rtwo\rthree"}) {
        tb.setText(QString::fromUtf8(written));
        EXPECT_EQ(tb.text(), crlf("one\r\ntwo\r\nthree")) << written;
        EXPECT_EQ(tb.length(), 15);
        EXPECT_EQ(tb.document()->blockCount(), 3);
    }
}

TEST_F(DocumentControlTest, PositionsMapAcrossBreaks) {
    tb.setText(crlf("ab\r\ncd\r\n\r\nef"));
    // text():  a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11
    // doc:     a0 b1 ¶2      c3 d4 ¶5      ¶6      e7  f8
    const int expected[] = {0, 1, 2, 2, 3, 4, 5, 5, 6, 6, 7, 8, 9};
    for (int p = 0; p <= 12; ++p)
        EXPECT_EQ(tb.toDocPos(p), expected[p]) << p;
    EXPECT_EQ(tb.toDocPos(3, true), 3);
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(tb.toDocPos(tb.toTextPos(d)), d) << d;
    tb.select(10, 2);
    EXPECT_EQ(tb.selText(), QStringLiteral("ef"));
    EXPECT_EQ(tb.selStart(), 10);
    tb.select(1, 4);
    EXPECT_EQ(tb.selText(), crlf("b\r\nc"));
}

TEST_F(DocumentControlTest, PositionInsideALineBreakCorruptsNothing) {
    tb.setText(crlf("ab\r\ncd"));
    tb.select(3, 0); // between CR and LF
    tb.setSelText(QStringLiteral("X"));
    EXPECT_EQ(tb.text(), crlf("abX\r\ncd"));
    tb.select(4, 2); // from inside the break: the whole break goes with "c"
    EXPECT_EQ(tb.selText(), crlf("\r\nc"));
    tb.setSelText(QString());
    EXPECT_EQ(tb.text(), crlf("abXd"));
}

TEST_F(DocumentControlTest, SelTextReplacesAndLeavesTheCaretAfter) {
    tb.setText(QStringLiteral("hello world"));
    tb.select(6, 5);
    tb.setSelText(QStringLiteral("there\nfriend"));
    EXPECT_EQ(tb.text(), crlf("hello there\r\nfriend"));
    EXPECT_EQ(tb.selLength(), 0);
    EXPECT_EQ(tb.selStart(), tb.length());
}

TEST_F(DocumentControlTest, TextKeepsEveryCharacter) {
    const QString s = QStringLiteral("a\u00A0b\tc\u2014d\U0001F600");
    tb.setText(s);
    EXPECT_EQ(tb.text(), s);
    tb.select(0, tb.length());
    EXPECT_EQ(tb.selText(), s);
}

TEST_F(DocumentControlTest, NewTextTakesTheFormatOfTheReplaced) {
    tb.setText(QStringLiteral("plain bold"));
    tb.select(6, 4);
    tb.setSelBold(true);
    EXPECT_EQ(tb.selBold(), Tri::On);
    tb.setSelText(QStringLiteral("BOLD"));
    tb.select(6, 4);
    EXPECT_EQ(tb.selBold(), Tri::On);
    tb.select(0, 10);
    EXPECT_EQ(tb.selBold(), Tri::Mixed);
    tb.select(0, 5);
    EXPECT_EQ(tb.selBold(), Tri::Off);
    // Setting Text drops all formatting.
    tb.setText(tb.text());
    tb.select(6, 4);
    EXPECT_EQ(tb.selBold(), Tri::Off);
}

TEST_F(DocumentControlTest, ParagraphFormatsInTwips) {
    tb.setText(crlf("one\r\ntwo"));
    tb.select(0, 8);
    tb.setSelIndent(600);
    tb.setSelRightIndent(300);
    tb.setSelAlignment(2);
    EXPECT_EQ(tb.selIndent(), 600);
    EXPECT_EQ(tb.selRightIndent(), 300);
    EXPECT_EQ(tb.selAlignment(), 2);
    tb.select(5, 0);
    tb.setSelAlignment(1);
    tb.select(0, 8);
    EXPECT_EQ(tb.selAlignment(), std::nullopt);
    tb.setSelBullet(true);
    EXPECT_EQ(tb.selBullet(), Tri::On);
    EXPECT_EQ(tb.text(), crlf("one\r\ntwo")); // the bullets are not text
    tb.setSelBullet(false);
    EXPECT_EQ(tb.selBullet(), Tri::Off);
}

TEST_F(DocumentControlTest, FindIgnoresCaseAndWraps) {
    tb.setText(QStringLiteral("Кот и КОТ и кот"));
    tb.select(0, 0);
    EXPECT_TRUE(tb.find(QStringLiteral("кот")));
    EXPECT_EQ(tb.selStart(), 0);
    EXPECT_TRUE(tb.find(QStringLiteral("кот")));
    EXPECT_EQ(tb.selStart(), 6);
    EXPECT_TRUE(tb.find(QStringLiteral("кот")));
    EXPECT_EQ(tb.selStart(), 12);
    EXPECT_TRUE(tb.find(QStringLiteral("кот")));
    EXPECT_EQ(tb.selStart(), 0);
    EXPECT_FALSE(tb.find(QStringLiteral("пёс")));
    EXPECT_EQ(tb.selStart(), 0);
}

TEST_F(DocumentControlTest, LoadFileReadsWindows1251AndReportsFailures) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.txt"));
    writeFile(p, "\xEF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0\r\n");
    ASSERT_TRUE(tb.loadFile(p).ok);
    // The final line break, which every save adds, is not part of the text.
    EXPECT_EQ(tb.text(), crlf("привет\r\nмир"));

    tb.setText(QStringLiteral("kept"));
    const IoResult missing = tb.loadFile(dir.filePath(QStringLiteral("none.txt")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.txt")));
    const IoResult folder = tb.loadFile(dir.path());
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(tb.text(), QStringLiteral("kept"));
}

// A loaded file's breaks of every kind make the paragraphs that setText
// makes of the same decoded text, a line separator among them.
TEST_F(DocumentControlTest, LoadFileMakesTheParagraphsSetTextMakes) {
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("b.txt"));
    const QByteArray files[] = {
        "a\r\nb\nc\rd\r\n",
        "\r\n\r\n\n\r\r\n",
        "x\r",
        "\xD1\x91\xE2\x80\xA8\xD0\xB5\r\n\xE2\x80\xA9z", // ё U+2028 е, U+2029 z
        "\xEF\xBB\xBF\r\r\ny\n",
        "a\xE2\x80\xA9\xD0\xB1", // a U+2029 б
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        writeFile(p, bytes);
        ASSERT_TRUE(tb.loadFile(p).ok);
        DocumentControl other;
        other.setText(textfile::decode(bytes).text);
        EXPECT_EQ(tb.document()->blockCount(), other.document()->blockCount());
        EXPECT_EQ(tb.document()->toRawText(), other.document()->toRawText());
        EXPECT_EQ(tb.selStart(), 0);
        EXPECT_EQ(tb.selLength(), 0);
    }
}

// RTF is read straight into the document: what is no RTF at all is
// refused with the document as it was; anything else replaces it whole,
// paragraphs and formatting as written.
TEST_F(DocumentControlTest, RtfReplacesTheDocumentOrLeavesItAsItWas) {
    tb.setText(QStringLiteral("прежний\r\nтекст"));
    const IoResult bad = tb.setTextRTF("not rtf at all");
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_EQ(tb.text(), QStringLiteral("прежний\r\nтекст"));
    ASSERT_TRUE(tb.setTextRTF("{\\rtf1\\ansi \\b one\\b0\\par\\qc two\\par three}"));
    EXPECT_EQ(tb.text(), QStringLiteral("one\r\ntwo\r\nthree"));
    tb.select(0, 3);
    EXPECT_EQ(tb.selBold(), Tri::On);
    tb.select(5, 3);
    EXPECT_EQ(tb.selAlignment(), std::optional<int>(2));
    EXPECT_EQ(tb.selBold(), Tri::Off);
}

TEST_F(DocumentControlTest, CommandsRunInOneEditBlock) {
    tb.setText(QStringLiteral("abc def"));
    tb.select(0, 3);
    tb.beginCommand();
    tb.setSelText(QStringLiteral("xyz"));
    tb.select(4, 3);
    EXPECT_EQ(tb.selText(), QStringLiteral("def"));
    tb.setSelBold(true);
    tb.endCommand();
    EXPECT_EQ(tb.text(), QStringLiteral("xyz def"));
    EXPECT_EQ(tb.selStart(), 4);
    EXPECT_EQ(tb.selLength(), 3);
    EXPECT_EQ(tb.selBold(), Tri::On);
}

TEST_F(DocumentControlTest, SelRtfTakesRichTextOrPlainText) {
    tb.setText(QStringLiteral("ab"));
    tb.select(1, 0);
    tb.setSelRTF(QStringLiteral("{\\rtf1\\ansi {\\b жирный}}"));
    EXPECT_EQ(tb.text(), QStringLiteral("aжирныйb"));
    tb.select(1, 1);
    EXPECT_EQ(tb.selBold(), Tri::On);
    tb.select(0, tb.length());
    tb.setSelRTF(QStringLiteral("plain\r\ntext"));
    EXPECT_EQ(tb.text(), QStringLiteral("plain\r\ntext"));
}

TEST_F(DocumentControlTest, ShiftEnterBreaksTheParagraphAndKeepsTheCaretInView) {
    DocumentEdit* edit = tb.widget();
    edit->resize(300, 150);
    edit->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    tb.setText(QStringLiteral("a"));
    tb.select(1, 0);
    edit->setFocus();
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(edit->viewport()->rect().contains(edit->cursorRect()));
    QTest::keyClicks(edit, QStringLiteral("z"));
    EXPECT_EQ(tb.text(), QStringLiteral("a") + QStringLiteral("\r\n").repeated(30) + u'z');
}

TEST_F(DocumentControlTest, FindsTextWithNoBreakSpaces) {
    tb.setText(QStringLiteral("1 000 руб. и 2\u00A0000\u00A0руб."));
    tb.select(0, 0);
    EXPECT_TRUE(tb.find(QStringLiteral("2\u00A0000")));
    EXPECT_EQ(tb.selStart(), 13);
    EXPECT_EQ(tb.selText(), QStringLiteral("2\u00A0000"));
}

TEST_F(DocumentControlTest, DroppedFilesAreTakenAsACopyAndTextAsOffered) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("a.txt")))});
    QMimeData text;
    text.setText(QStringLiteral("abc"));
    QSignalSpy dropped(tb.widget(), &DocumentEdit::dataDropped);
    QWidget* target = tb.widget()->viewport();
    for (QMimeData* data : {&files, &text}) {
        // Shift held: the drag proposes a move.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                              Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::ShiftModifier);
        ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(drop.dropAction(), data == &files ? Qt::CopyAction : Qt::MoveAction);
    }
    EXPECT_EQ(dropped.size(), 2);
}

TEST_F(DocumentControlTest, TextDraggedWithinTheDocumentMovesWithItsFormat) {
    struct Case {
        qsizetype selStart, selLength;
        int to; // document position of the drop
        bool copy;
        const char* text;
        qsizetype newStart; // where the dropped text is selected
    };
    const Case cases[] = {
        {0, 4, 8, false, "two one three", 4},     // forward: the gap closes first
        {4, 4, 0, false, "two one three", 0},     // backward
        {0, 4, 8, true, "one two one three", 8},  // Ctrl held: a copy
        {0, 4, 2, false, "one two three", 0},     // onto itself: nothing
        {8, 7, 0, false, "three\r\none two ", 0}, // with its paragraph break
    };
    for (const Case& c : cases) {
        tb.setText(c.selLength == 7 ? QStringLiteral("one two three\r\n")
                                    : QStringLiteral("one two three"));
        tb.select(0, 3);
        tb.setSelBold(true); // "one"
        tb.select(c.selStart, c.selLength);
        const bool changed = tb.widget()->dropSelection(c.to, c.copy);
        EXPECT_EQ(changed, c.selStart != 0 || c.to != 2) << c.text;
        EXPECT_EQ(tb.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(tb.selStart(), changed ? c.newStart : c.selStart) << c.text;
        EXPECT_EQ(tb.selLength(), c.selLength) << c.text;
        const qsizetype one = tb.text().indexOf(QStringLiteral("one"));
        tb.select(one, 3);
        EXPECT_EQ(tb.selBold(), Tri::On) << c.text;
    }
}

// A shown view is given the document back, whole and as it was set up,
// after its whole text is replaced with the document out of the view;
// inside a command only once the command ends.
TEST_F(DocumentControlTest, WholeTextReplacedInAShownViewComesBackIntoIt) {
    QTextEdit* view = tb.widget();
    view->resize(400, 300);
    view->show();
    QTextDocument* doc = tb.document();
    const QFont font = doc->defaultFont();
    QObject* const owner = doc->parent();
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("строка %1\r\n").arg(i);

    tb.setText(text);
    EXPECT_EQ(view->document(), doc);
    EXPECT_EQ(tb.text(), text);
    EXPECT_EQ(tb.selStart(), 0);

    tb.beginCommand();
    tb.setText(QStringLiteral("a\r\nb"));
    tb.select(3, 1);
    tb.setSelText(QStringLiteral("c"));
    ASSERT_EQ(tb.document(), doc);
    tb.endCommand();
    EXPECT_EQ(view->document(), doc);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("a\nc"));
    EXPECT_EQ(view->textCursor().position(), 3);

    // All of the text selected and replaced, outside a command.
    tb.select(0, tb.length());
    tb.setSelText(QStringLiteral("a\r\nc"));
    EXPECT_EQ(view->document(), doc);
    EXPECT_EQ(view->textCursor().position(), 3);

    const QByteArray rtf = tb.textRTF();
    tb.setText(QString());
    ASSERT_TRUE(tb.setTextRTF(rtf).ok);
    EXPECT_EQ(view->document(), doc);
    EXPECT_EQ(tb.text(), QStringLiteral("a\r\nc"));
    // The document is still the view's own, with its settings.
    EXPECT_EQ(doc->parent(), owner);
    EXPECT_TRUE(doc->isUndoRedoEnabled()); // the one-level undo's record
    EXPECT_EQ(doc->defaultFont(), font);
    // Typing reaches it and the layout is there to draw it.
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_TRUE(tb.text().contains(u'x'));
    EXPECT_NE(doc->documentLayout(), nullptr);
}

// Replacing all of the text gives the document that deleting the text and
// typing the new one gives: the last paragraph's format and the first
// character's format kept, everything else gone; a list stays a list.
TEST_F(DocumentControlTest, WholeTextReplacedAsDeletingAndInsertingWould) {
    const QString replacement = QStringLiteral("один\r\nдва\nтри");
    auto formatted = [](DocumentControl& d, bool list) {
        d.setText(QStringLiteral("первый\r\nвторой\r\nтретий"));
        d.select(0, 6);
        d.setSelBold(true);
        d.setSelAlignment(2);
        d.setSelIndent(720);
        if (list)
            d.setSelBullet(true);
        d.select(16, 6);
        d.setSelAlignment(1);
        d.setSelItalic(true);
    };
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "plain");
        formatted(tb, list);
        tb.select(0, tb.length());
        tb.setSelText(replacement);

        // The same by hand: the selection deleted and the text typed.
        DocumentControl ref;
        formatted(ref, list);
        QTextCursor c(ref.document());
        QTextCursor first(ref.document());
        first.setPosition(1);
        c.select(QTextCursor::Document);
        c.insertText(QStringLiteral("один\nдва\nтри"), first.charFormat());

        EXPECT_EQ(tb.text(), ref.text());
        EXPECT_EQ(tb.textRTF(), ref.textRTF());
        for (QTextBlock a = tb.document()->begin(), b = ref.document()->begin();
             a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            EXPECT_EQ(a.blockFormat(), b.blockFormat()) << a.text().toStdString();
            EXPECT_EQ(a.charFormat(), b.charFormat()) << a.text().toStdString();
            EXPECT_EQ(bool(a.textList()), bool(b.textList()));
        }
        EXPECT_EQ(tb.selStart(), tb.length());
    }
}
