// The editing commands run on a real document control with scripted
// dialogs and a stand-in window.
#include "editing/clipboard.h"
#include "editing/commands.h"
#include "editing/find.h"
#include "editing/formatting.h"
#include "editing/sortlines.h"
#include "editing/undo.h"

#include "commandfixture.h"

#include <QApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace {

// Sets the default locale for one test.
class LocaleScope {
public:
    // The member initialiser runs before the body, so old_ holds the default that was in force
    // until this test changed it.
    explicit LocaleScope(const QLocale& l) : old_(QLocale()) { QLocale::setDefault(l); }
    // A failed ASSERT returns from the test early; the destructor still runs then, so later tests
    // don't inherit the Russian locale.
    ~LocaleScope() { QLocale::setDefault(old_); }

private:
    QLocale old_;
};

// Runs the command handlers on a live document control and compares its text, selection and
// formatting with what is expected. Many tests rely on setDocument, when given no range, leaving
// the whole text selected: they format or wrap the text with no select call in between. Positions
// count CR and LF as two characters.
class EditingCommands : public CommandFixture {
protected:
    QString text() const { return tb.text(); }
    // Leaves the range selected afterwards. A test that needs a caret or another range has to call
    // select again, or the command under test acts on the bold part.
    void boldRange(qsizetype start, qsizetype length) {
        tb.select(start, length);
        tb.setSelBold(true);
    }
};

// --- undo and redo -------------------------------------------------------------

TEST_F(EditingCommands, UndoBeforeAnySnapshotEmptiesAndRedoBringsBack) {
    setDocument(QStringLiteral("первый\r\nвторой"));
    boldRange(0, 6);
    // With no snapshot recorded, Undo goes back to an empty document. It has to keep the current
    // text first, since the Redo below brings it back.
    run(Editundo);
    EXPECT_EQ(text(), QString());
    run(editredo);
    EXPECT_EQ(text(), QStringLiteral("первый\r\nвторой"));
    tb.select(0, 6);
    EXPECT_EQ(tb.selBold(), Tri::On); // formatting came back with it
}

// Undo copies the snapshot out instead of using it up, so the second Undo, after a Redo, reaches
// "before" again. Redo in turn depends on Undo having kept "after" before overwriting it.
TEST_F(EditingCommands, UndoRestoresTheSnapshotAndKeepsIt) {
    setDocument(QStringLiteral("before"));
    recordUndoSnapshot(ctx);
    setDocument(QStringLiteral("after"));
    run(Editundo);
    EXPECT_EQ(text(), QStringLiteral("before"));
    run(editredo);
    EXPECT_EQ(text(), QStringLiteral("after"));
    run(Editundo);
    EXPECT_EQ(text(), QStringLiteral("before"));
}

// The bool parameter says whether a snapshot is recorded before the text is replaced; GetParam
// reads it, while the document and the handlers come from the fixture.
class UndoUndoRedo : public EditingCommands, public ::testing::WithParamInterface<bool> {};

// With a snapshot, and with none (the first Undo empties the document).
TEST_P(UndoUndoRedo, GivesTheTypedTextBack) {
    const bool snapshot = GetParam();
    setDocument(QStringLiteral("до"));
    if (snapshot)
        recordUndoSnapshot(ctx);
    setDocument(QStringLiteral("напечатано"));
    boldRange(0, 4);
    run(Editundo);
    // The document already is what Undo would restore, so this call must leave the redo copy
    // alone. Were it to save the current text again, Redo would give "до", or nothing at all, in
    // place of the typed text.
    run(Editundo);
    EXPECT_EQ(text(), snapshot ? QStringLiteral("до") : QString());
    run(editredo);
    EXPECT_EQ(text(), QStringLiteral("напечатано"));
    tb.select(0, 4);
    EXPECT_EQ(tb.selBold(), Tri::On);
}

// Bool() yields false and true, so the test runs once on each path.
INSTANTIATE_TEST_SUITE_P(Snapshot, UndoUndoRedo, ::testing::Bool());

// Undo and Redo after every mix of edits behave as the one-level undo
// always has: the snapshot and what Redo holds are kept here as RTF, as
// the document once kept them, and after each step the document must be
// what they say. Typing, deleting and formatting go through the edit
// record; a whole new text goes through the copy.
TEST_F(EditingCommands, UndoAndRedoFollowTheSnapshotThroughAnyEdits) {
    DocumentControl empty;
    // An empty document still has an RTF form of its own, so Undo without a snapshot is compared
    // with this and not with an empty byte array.
    const QByteArray emptyRtf = empty.textRTF();
    // The seed fixes the whole sequence of operations, and the trace prints it, so a failing run
    // can be repeated exactly.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A new control and context for each seed, because the model below starts with neither a
        // snapshot nor a redo copy.
        DocumentControl doc;
        Context c{doc, ui, state, window};
        QRandomGenerator rng(seed);
        // The model of the undo state. No snapshot means that Undo leads to an empty document; no
        // redo means that no Undo has changed anything yet, so there is nothing to hold Redo to.
        std::optional<QByteArray> snapshot, redo;
        doc.setText(QStringLiteral("первая строка\r\nвторая"));
        for (int step = 0; step < 60; ++step) {
            // Nine values for seven kinds of step: 4 and 5 both insert text, which makes typing
            // twice as likely as any other kind, and 7 and 8 fall to the default branch for bold
            // and alignment.
            const int op = int(rng.bounded(9));
            const qsizetype len = doc.length();
            // Lives until the end of the loop body, so the checks inside the switch run while the
            // scope is still open.
            const CommandScope scope(doc);
            switch (op) {
            case 0:
                recordUndoSnapshot(c);
                // Taken right after the command recorded its own copy, with no edit between, so
                // both describe the same document.
                snapshot = doc.textRTF();
                break;
            case 1: {
                // Read before Undo runs, since this is the state that a following Redo has to
                // restore.
                const QByteArray now = doc.textRTF();
                if (!(snapshot ? now == *snapshot : len == 0))
                    redo = now;
                Editundo(c);
                // Compared as std::string, which gtest prints as readable text when the check
                // fails.
                EXPECT_EQ(doc.textRTF().toStdString(), snapshot.value_or(emptyRtf).toStdString())
                    << "undo, step " << step;
                break;
            }
            case 2:
                editredo(c);
                // The model never clears redo on later edits: typing after an Undo doesn't discard
                // the copy, and Redo still returns to the state before the last Undo that changed
                // the document.
                if (redo) {
                    EXPECT_EQ(doc.textRTF().toStdString(), redo->toStdString())
                        << "redo, step " << step;
                }
                break;
            case 3:
                // The step number makes each new text differ from those set earlier in the run, so
                // a stale copy can't pass for the right one.
                doc.setText(QStringLiteral("новый\r\nтекст %1").arg(step));
                break;
            case 4:
            case 5:
                // bounded() excludes its upper limit, so the + 1 lets the caret also land at the
                // very end of the text.
                doc.select(qsizetype(rng.bounded(int(len) + 1)), 0);
                // Every third step inserts a paragraph break along with the letters, so the edits
                // also split paragraphs: step 6 types x, a break and y, while step 7 types ab.
                doc.setSelText(step % 3 ? QStringLiteral("ab") : QStringLiteral("x\r\ny"));
                break;
            case 6:
                if (len > 0) {
                    // The start is at most len - 1 and the length at most len - from, so the range
                    // can't run past the end. With len 10 and from 7, the length is 0 to 3; a
                    // length of 0 deletes nothing.
                    const qsizetype from = qsizetype(rng.bounded(int(len)));
                    doc.select(from, qsizetype(rng.bounded(int(len - from) + 1)));
                    doc.setSelText(QString());
                }
                break;
            default:
                if (len > 0) {
                    const qsizetype from = qsizetype(rng.bounded(int(len)));
                    doc.select(from, qsizetype(rng.bounded(int(len - from) + 1)));
                    // Operation 7 inverts bold, with a mixed selection counting as not bold and so
                    // turning bold; operation 8 sets one of the alignments 0 to 2.
                    if (op == 7)
                        doc.setSelBold(doc.selBold() != Tri::On);
                    else
                        doc.setSelAlignment(int(rng.bounded(3)));
                }
                break;
            }
        }
    }
}

// Every way a whole new document comes in (a text, RTF, a Word or an
// OpenDocument file, all of the text replaced) drops the edit record; the
// snapshot must come back all the same.
TEST_F(EditingCommands, UndoAfterAWholeNewDocumentOfAnyKind) {
    // Serves to produce the same content in each file format, so that every way of loading below
    // must end in the same text.
    DocumentControl other;
    other.setText(QStringLiteral("новый документ"));
    const QByteArray docx = other.textPackage(office::Kind::Docx);
    const QByteArray odt = other.textPackage(office::Kind::Odt);
    const QByteArray rtf = other.textRTF();
    // An ASSERT inside one of these lambdas leaves just the lambda, not the test. The text check
    // after replace() is what stops the test when a load fails.
    const std::function<void()> ways[] = {
        [&] { tb.setText(QStringLiteral("новый документ")); },
        [&] { ASSERT_TRUE(tb.setTextRTF(rtf)); },
        [&] { ASSERT_TRUE(tb.loadData(QStringLiteral("new.docx"), docx, ReadAs::Docx)); },
        [&] { ASSERT_TRUE(tb.loadData(QStringLiteral("new.odt"), odt, ReadAs::Odt)); },
        [&] {
            // Goes through the selection, unlike setText in the first way, yet leaves nothing of
            // the former document either.
            tb.select(0, tb.length());
            tb.setSelText(QStringLiteral("новый документ"));
        },
    };
    int way = 0;
    for (const auto& replace : ways) {
        SCOPED_TRACE(way++);
        setDocument(QStringLiteral("прежний текст"));
        boldRange(0, 7);
        tb.select(8, 0);
        // Position 8 is just after "прежний" and its space, so the text becomes "прежний мой
        // текст". The snapshot thus holds bold text and an edit, not merely what setDocument put
        // there.
        tb.setSelText(QStringLiteral("мой "));
        recordUndoSnapshot(ctx);
        tb.select(0, 0);
        tb.setSelText(QStringLiteral("и ")); // an edit in the record, then the whole
        replace();
        // Checked before Undo, since an Undo after a failed load would seem to work while proving
        // nothing about replaced documents.
        ASSERT_EQ(text(), QStringLiteral("новый документ"));
        run(Editundo);
        EXPECT_EQ(text(), QStringLiteral("прежний мой текст"));
        tb.select(0, 7);
        EXPECT_EQ(tb.selBold(), Tri::On);
        run(editredo);
        EXPECT_EQ(text(), QStringLiteral("новый документ"));
    }
}

TEST_F(EditingCommands, RedoBeforeAnyUndoChangesNothing) {
    setDocument(QStringLiteral("text"));
    // With no redo copy, the command has to leave the text as it is and show no message.
    run(editredo);
    EXPECT_EQ(text(), QStringLiteral("text"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The snapshot is a copy of the document, not its RTF: every kind of
// formatting comes back as it was, and the document written as RTF after
// Undo and after Redo is what it was before each.
TEST_F(EditingCommands, UndoAndRedoBringBackEveryKindOfFormatting) {
    // Mixes paragraph properties (centred, right-aligned, indented, bulleted) with character ones
    // (two fonts, bold, italic, underline, strikeout, colour). Font sizes in RTF are in half
    // points, so \fs32 is 16 points and \fs20 is 10.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}"
        "\\qc\\li720\\ri360\\fs32 \\b Заголовок\\b0\\par"
        "\\pard\\f1\\fs20 \\i курсив\\i0, \\ul подчёркнуто\\ul0, \\strike зачёркнуто\\strike0, "
        "\\cf1 красный\\cf0\\par"
        "\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-360\\li720 один\\par"
        "{\\pntext\\'B7\\tab}два\\par"
        "\\pard\\qr справа}";
    ASSERT_TRUE(tb.setTextRTF(rtf));
    // The comparison uses what the control writes, not the RTF it was given: the two may describe
    // the same document in different words, but two writings of one document should agree.
    const QByteArray before = tb.textRTF();
    recordUndoSnapshot(ctx);
    tb.select(0, 3);
    tb.setSelText(QStringLiteral("иначе"));
    tb.select(0, tb.length());
    tb.setSelItalic(true);
    const QByteArray changed = tb.textRTF();
    // Were the edits to leave the RTF unchanged, the comparisons after Undo and Redo would hold
    // whatever those commands did.
    ASSERT_NE(changed, before);
    run(Editundo);
    EXPECT_EQ(tb.textRTF(), before);
    run(Editundo); // already there: the redo copy stays
    run(editredo);
    EXPECT_EQ(tb.textRTF(), changed);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// --- clipboard and select all --------------------------------------------------------

TEST_F(EditingCommands, CutAndCopyPutPlainTextOnTheClipboard) {
    setDocument(QStringLiteral("один два три"), 5, 3);
    boldRange(5, 3);
    run(editcopy);
    EXPECT_EQ(ui.clipboard, QStringLiteral("два"));
    EXPECT_EQ(text(), QStringLiteral("один два три"));
    run(editcut);
    EXPECT_EQ(ui.clipboard, QStringLiteral("два"));
    // Cut takes exactly the three selected letters, so the spaces on both sides remain and stand
    // next to each other.
    EXPECT_EQ(text(), QStringLiteral("один  три"));
    EXPECT_EQ(tb.selLength(), 0);
}

TEST_F(EditingCommands, CutAndCopyWithNothingSelectedClearTheClipboard) {
    for (const Handler& h :
         {Handler(editcopy), Handler(editcut), Handler(toolscopy), Handler(toolscut)}) {
        setDocument(QStringLiteral("abc"), 1, 0);
        // Old content, so that a handler which leaves the clipboard untouched fails the check.
        // With an empty selection the command writes an empty string over it.
        ui.clipboard = QStringLiteral("old");
        run(h);
        EXPECT_EQ(ui.clipboard, QString());
        EXPECT_EQ(text(), QStringLiteral("abc"));
    }
}

TEST_F(EditingCommands, PasteLeavesThePastedTextSelected) {
    struct Case {
        QString clip;
        QString selected; // as the document reads it
    };
    const Case cases[] = {
        {QStringLiteral("x"), QStringLiteral("x")},
        {QStringLiteral("a\r\nb\r\nc"), QStringLiteral("a\r\nb\r\nc")},
        // Bare line feeds become the document's CR LF: the whole paste
        // stays selected all the same.
        {QStringLiteral("a\nb\nc"), QStringLiteral("a\r\nb\r\nc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.clip));
        // Selects "old" between the brackets, so the paste has to replace a selection and the
        // brackets show whether anything outside it was touched.
        setDocument(QStringLiteral("[old]"), 1, 3);
        ui.clipboard = c.clip;
        run(editpaste);
        EXPECT_EQ(tb.selStart(), 1);
        // The length of the clipboard text isn't enough to select the paste: five characters with
        // bare line feeds become seven in the document, and selecting five would leave out the
        // last line feed and the c.
        EXPECT_EQ(tb.selText(), c.selected);
        EXPECT_EQ(text(), u'[' + c.selected + u']');
    }
}

TEST_F(EditingCommands, PasteOfNoTextDeletesTheSelection) {
    setDocument(QStringLiteral("abcdef"), 2, 2);
    // Pasting an empty string still replaces the selection: "cd" goes and the caret stays at 2,
    // where it began.
    ui.clipboard.clear();
    run(toolspaste);
    EXPECT_EQ(text(), QStringLiteral("abef"));
    EXPECT_EQ(tb.selStart(), 2);
    EXPECT_EQ(tb.selLength(), 0);
}

TEST_F(EditingCommands, SelectAllSelectsTheWholeText) {
    setDocument(QStringLiteral("a\r\nб\r\n"), 1, 0);
    run(editselectall);
    EXPECT_EQ(tb.selStart(), 0);
    // Two letters and two CR LF pairs: 2 + 2 * 2 = 6, so the final line break is selected as well.
    EXPECT_EQ(tb.selLength(), 6);
}

// --- find and replace ------------------------------------------------------------------

TEST_F(EditingCommands, FindSelectsTheTextTyped) {
    setDocument(QStringLiteral("Кот и кот"), 0, 0);
    // The document has no word written wholly in capitals, so finding three letters shows that the
    // search ignores case.
    ui.answers << QStringLiteral("КОТ");
    run(Editfind);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].kind, QStringLiteral("input"));
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Введите строку поиска"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quillet"));
    EXPECT_EQ(tb.selLength(), 3);
}

TEST_F(EditingCommands, FindOfAMissingOrEmptyTextShowsNothingMore) {
    for (const QString& answer : {QStringLiteral("собака"), QString()}) {
        setDocument(QStringLiteral("Кот и кот"), 2, 1);
        ui.boxes.clear();
        // An empty string put in the list is an answer confirmed with OK; a question that finds
        // the list empty counts as cancelled. Here both the missing and the empty text are
        // confirmed, and the one box counted below is the question itself.
        ui.answers << answer;
        run(toolsfind);
        EXPECT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(tb.selStart(), 2);
        EXPECT_EQ(tb.selLength(), 1);
    }
}

TEST_F(EditingCommands, ReplaceAllInTheWholeDocumentDropsItsFormatting) {
    setDocument(QStringLiteral("Кот и КОТ"), 0, 0);
    boldRange(0, 3);
    // Drops the selection that boldRange left. A selection would confine the replacement to the
    // first word, as ReplaceAllInTheSelectionOnly shows, and the second would stay.
    tb.select(4, 0);
    ui.answers << QStringLiteral("кот") << QStringLiteral("пёс");
    run(editreplace);
    EXPECT_EQ(text(), QStringLiteral("пёс и пёс"));
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Введите заменяемый фрагмент"));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Введите новый фрагмент"));
    tb.select(0, tb.length());
    EXPECT_EQ(tb.selBold(), Tri::Off);
}

TEST_F(EditingCommands, ReplaceAllWithNothingToReplaceStillRewritesAsPlainText) {
    // Two empty answers confirmed with OK: both boxes are shown.
    setDocument(QStringLiteral("жирный"), 0, 0);
    boldRange(0, 6);
    tb.select(0, 0);
    ui.answers << QString() << QString();
    run(editreplace);
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(text(), QStringLiteral("жирный"));
    tb.select(0, 6);
    EXPECT_EQ(tb.selBold(), Tri::Off);
}

TEST_F(EditingCommands, ReplaceCancelledAtEitherQuestionChangesNothing) {
    // An empty list cancels the first question, and a list of one answer cancels the second. The
    // number of boxes shown is therefore one more than the number of answers.
    for (const QStringList& given : {QStringList{}, QStringList{QStringLiteral("ж")}}) {
        ui.boxes.clear();
        setDocument(QStringLiteral("жирный"), 0, 0);
        boldRange(0, 6);
        tb.select(0, 0);
        ui.answers.append(given);
        run(editreplace);
        EXPECT_EQ(ui.boxes.size(), given.size() + 1);
        EXPECT_EQ(text(), QStringLiteral("жирный"));
        tb.select(0, 6);
        // Bold is the telling check: a replacement that found nothing would leave the same letters
        // but rewrite them as plain text.
        EXPECT_EQ(tb.selBold(), Tri::On) << given.size();
    }
}

TEST_F(EditingCommands, ReplaceAllInTheSelectionOnly) {
    setDocument(QStringLiteral("aaaa|aaaa"), 0, 4);
    // Matching ignores case and doesn't overlap, so the four selected letters hold two matches and
    // become "aa". The result isn't searched again, or it would shrink to "a"; the letters after
    // the bar lie outside the selection.
    ui.answers << QStringLiteral("AA") << QStringLiteral("a");
    run(editreplace);
    EXPECT_EQ(text(), QStringLiteral("aa|aaaa"));
}

// --- the size and font boxes -------------------------------------------------------------

TEST_F(EditingCommands, SizeBoxReadsSizesByTheLocale) {
    // In this locale the decimal separator is a comma, so "10,5" reads as ten and a half.
    LocaleScope ru(QLocale(QLocale::Russian, QLocale::Russia));
    setDocument(QStringLiteral("текст"));
    window.sizeText = QStringLiteral("10,5");
    run(Combo1enter);
    EXPECT_EQ(tb.selFontSize(), 10.5);
    window.sizeText = QStringLiteral("14");
    run(Combo1choice);
    EXPECT_EQ(tb.selFontSize(), 14.0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(EditingCommands, SizeBoxRejectsWhatIsNoSize) {
    LocaleScope ru(QLocale(QLocale::Russian, QLocale::Russia));
    // Two kinds of refusal: text that is no number, including an empty box, and numbers that can't
    // be a font size because they are zero, negative or too large.
    for (const char* bad : {"abc", "", "0", "-5", "100000", "1e9"}) {
        for (const Handler& h : {Handler(Combo1choice), Handler(Combo1enter)}) {
            SCOPED_TRACE(bad);
            setDocument(QStringLiteral("текст"));
            // A known size, so that a handler which applied a bad value, or reset the size on
            // failure, would be noticed.
            tb.setSelFontSize(12.0);
            ui.boxes.clear();
            window.sizeText = QString::fromUtf8(bad);
            run(h);
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Вводите целые числа"));
            EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
            EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quillet"));
            EXPECT_EQ(tb.selFontSize(), 12.0);
            EXPECT_EQ(text(), QStringLiteral("текст"));
            EXPECT_EQ(window.sizeText, QString::fromUtf8(bad)); // the box keeps what was typed
        }
    }
}

TEST_F(EditingCommands, InHtmlAChosenSizeWritesAFontTagButEnterDoesNot) {
    // In this mode choosing from the list edits the source text, wrapping the selection in a tag,
    // while Enter still formats the rich text. Offset 3 with length 5 is the word just after the
    // opening p tag.
    state.htmlMode = true;
    setDocument(QStringLiteral("<p>слово</p>"), 3, 5);
    window.sizeText = QStringLiteral("14");
    run(Combo1choice);
    EXPECT_EQ(text(), QStringLiteral("<p><font size=\"14pt\">слово</font></p>"));

    // The document is set anew because the previous run put a tag into it, which moved the word
    // away from offset 3.
    setDocument(QStringLiteral("<p>слово</p>"), 3, 5);
    run(Combo1enter);
    EXPECT_EQ(text(), QStringLiteral("<p>слово</p>"));
    EXPECT_EQ(tb.selFontSize(), 14.0);

    // The tag takes any number as it stands, sizes the control cannot set
    // included; what is no number is refused as in a plain document.
    for (const char* size : {"-2", "100000"}) {
        setDocument(QStringLiteral("x"));
        window.sizeText = QString::fromLatin1(size);
        run(Combo1choice);
        EXPECT_EQ(text(), QStringLiteral("<font size=\"%1pt\">x</font>").arg(window.sizeText));
    }
    setDocument(QStringLiteral("x"));
    window.sizeText = QStringLiteral("abc");
    run(Combo1choice);
    EXPECT_EQ(text(), QStringLiteral("x"));
    // The boxes haven't been cleared in this test, so a count of one also shows that the sizes -2
    // and 100000 raised no message.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Вводите целые числа"));
}

TEST_F(EditingCommands, FontBoxSetsTheFontName) {
    setDocument(QStringLiteral("текст"));
    window.fontText = QStringLiteral("DejaVu Serif");
    run(Combo3choice);
    EXPECT_EQ(tb.selFontName(), QStringLiteral("DejaVu Serif"));
}

// --- style, alignment and list buttons -----------------------------------------------------

struct StyleButton {
    // Shown in failure traces, and used by StyleButtonsTurnAMixedSelectionOn to leave out the list
    // button.
    const char* name;
    Handler run;
    // Reads the property as three-valued, since a selection can hold both formatted and plain
    // text; the setter below takes a plain bool because it makes the whole selection alike.
    Tri (DocumentControl::*get)() const;
    void (DocumentControl::*set)(bool);
};

const StyleButton styleButtons[] = {
    {"Command13", Command13, &DocumentControl::selBold, &DocumentControl::setSelBold},
    {"Command14", Command14, &DocumentControl::selItalic, &DocumentControl::setSelItalic},
    {"Command15", Command15, &DocumentControl::selUnderline, &DocumentControl::setSelUnderline},
    {"Command20", Command20, &DocumentControl::selStrikeThru, &DocumentControl::setSelStrikeThru},
    {"toolsmark", toolsmark, &DocumentControl::selBullet, &DocumentControl::setSelBullet},
};

TEST_F(EditingCommands, StyleButtonsInvertTheirProperty) {
    for (const StyleButton& b : styleButtons) {
        SCOPED_TRACE(b.name);
        setDocument(QStringLiteral("abcd"));
        run(b.run);
        EXPECT_EQ((tb.*b.get)(), Tri::On);
        run(b.run);
        EXPECT_EQ((tb.*b.get)(), Tri::Off);
    }
}

TEST_F(EditingCommands, StyleButtonsTurnAMixedSelectionOn) {
    for (const StyleButton& b : styleButtons) {
        // Wrapping the name in a QByteArray compares the characters; comparing two const char
        // pointers would compare addresses.
        if (QByteArray(b.name) == "toolsmark")
            continue; // a list is a paragraph property
        SCOPED_TRACE(b.name);
        setDocument(QStringLiteral("abcd"), 0, 2);
        (tb.*b.set)(true);
        // Widens the selection from the two formatted characters to all four, which makes the
        // property mixed. The button treats mixed as not on, so one press turns it on everywhere
        // instead of off.
        tb.select(0, 4);
        ASSERT_EQ((tb.*b.get)(), Tri::Mixed);
        run(b.run);
        EXPECT_EQ((tb.*b.get)(), Tri::On);
    }
}

TEST_F(EditingCommands, BoldOnACaretAppliesToTheTextTypedNext) {
    setDocument(QStringLiteral("abc"), 3, 0);
    // A caret has no characters to format, so the control must remember bold for the next
    // insertion. The text before the caret stays as it was.
    run(Command13);
    tb.setSelText(QStringLiteral("x"));
    tb.select(3, 1);
    EXPECT_EQ(tb.selBold(), Tri::On);
    tb.select(0, 3);
    EXPECT_EQ(tb.selBold(), Tri::Off);

    // The same for keys typed into the control.
    setDocument(QStringLiteral("abc"), 3, 0);
    run(Command13);
    // Sends real key events to the widget, a different way in from setSelText, and the remembered
    // format must survive it too.
    QTest::keyClicks(tb.widget(), QStringLiteral("yz"));
    EXPECT_EQ(text(), QStringLiteral("abcyz"));
    tb.select(3, 2);
    EXPECT_EQ(tb.selBold(), Tri::On);
}

TEST_F(EditingCommands, AlignmentButtons) {
    const struct {
        Handler run;
        // 0 is left, 1 right and 2 centred. The left button comes last in the list because a new
        // document is already left-aligned: run first, it would pass without doing anything.
        int alignment;
    } cases[] = {{Command9, 2}, {Command10, 1}, {Command8, 0}};
    setDocument(QStringLiteral("a\r\nb"));
    for (const auto& c : cases) {
        run(c.run);
        EXPECT_EQ(tb.selAlignment(), c.alignment);
    }
}

TEST_F(EditingCommands, InHtmlTheButtonsRunTheWrappingCommands) {
    state.htmlMode = true;
    const struct {
        Handler run;
        const char* command;
    } cases[] = {
        {Command13, "htmleditb"}, {Command14, "htmlediti"},  {Command15, "htmleditu"},
        {Command20, "htmledits"}, {Command8, "htmleditl"},   {Command9, "htmleditc"},
        {Command10, "htmleditr"}, {toolsmark, "htmleditsp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        setDocument(QStringLiteral("<b>x</b>"));
        window.commandsRun.clear();
        run(c.run);
        EXPECT_EQ(window.commandsRun, QStringList{QString::fromLatin1(c.command)});
        EXPECT_EQ(tb.selBold(), Tri::Off);
        EXPECT_EQ(tb.selAlignment(), 0);
        EXPECT_EQ(tb.selBullet(), Tri::Off);
    }
    // The shift buttons format the rich text in either mode.
    setDocument(QStringLiteral("x"));
    // The loop above leaves its last command recorded, which would fail the check that the shift
    // button runs none.
    window.commandsRun.clear();
    run(Command3);
    EXPECT_EQ(tb.selIndent(), 300);
    EXPECT_TRUE(window.commandsRun.isEmpty());
}

TEST_F(EditingCommands, FocusFirstButtonsGiveTheDocumentTheFocus) {
    window.host.show();
    // Both widgets have to sit in one window for the focus to move between them.
    tb.widget()->setParent(&window.host);
    tb.widget()->show();
    // A child of the host that lives on the stack. It is destroyed when the test body ends, before
    // the fixture's window, so the host doesn't try to delete it.
    QWidget other(&window.host);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    // A widget reports hasFocus() only while its window is the active one.
    QApplication::setActiveWindow(&window.host);
    for (const Handler& h :
         {Handler(Command15), Handler(Command20), Handler(Command8), Handler(Command9),
          Handler(Command10), Handler(toolsmark), Handler(toolscut), Handler(toolscopy),
          Handler(editpaste), Handler(editselectall), Handler(formatclean)}) {
        // Taken away before every handler, since the one before has just given the focus to the
        // document.
        other.setFocus();
        ASSERT_FALSE(tb.widget()->hasFocus());
        run(h);
        EXPECT_TRUE(tb.widget()->hasFocus());
    }
    // These handlers leave the focus where it is, so the document must still lack it afterwards.
    for (const Handler& h : {Handler(Command13), Handler(Command14), Handler(Command3),
                             Handler(Command4), Handler(editcopy), Handler(editcut)}) {
        other.setFocus();
        run(h);
        EXPECT_FALSE(tb.widget()->hasFocus());
    }
    // A QWidget deletes its children when it is destroyed; detached, the control's widget doesn't
    // go down with the host.
    tb.widget()->setParent(nullptr);
}

// --- shifting -----------------------------------------------------------------------

TEST_F(EditingCommands, ShiftMovesALeftAlignedParagraphAsABlock) {
    struct Case {
        bool right;
        int left, rightIndent;
        int expectLeft, expectRight;
    };
    const int w = 10795; // the main window's width at the document's 10695
    // One shift is 300. Moving right adds it to the left indent and takes it from the right one,
    // which stops at 0: 600 and 400 give 900 and 100. Moving left does the reverse: 200 and 0 give
    // 0 and 300, the right indent growing by the full step. The width limit is checked before the
    // move, so a left indent of w - 15 still goes to w + 285, while one already at w stays.
    const Case cases[] = {
        {true, 0, 0, 300, 0},
        {true, 600, 400, 900, 100},
        {true, 600, 200, 900, 0},
        {true, w, 0, w, 0}, // no further right than the window's width
        {true, w - 15, 0, w + 285, 0},
        {false, 200, 0, 0, 300},
        {false, 900, 300, 600, 600},
        {false, 300, w, 0, w}, // the right indent stops at the width too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.right ? "right " : "left ") << c.left << "," << c.rightIndent);
        setDocument(QStringLiteral("абзац"));
        tb.setSelIndent(c.left);
        tb.setSelRightIndent(c.rightIndent);
        run(c.right ? Handler(Command3) : Handler(Command4));
        EXPECT_EQ(tb.selIndent(), c.expectLeft);
        EXPECT_EQ(tb.selRightIndent(), c.expectRight);
    }
}

TEST_F(EditingCommands, ShiftMovesEachSelectedParagraphFromItsOwnIndents) {
    struct Indents {
        int left, right;
    };
    const Indents start[] = {{0, 600}, {900, 0}, {0, 0}};
    // Builds the document afresh for each handler, so the second result doesn't start from the
    // indents the first one left.
    auto indentsAfter = [&](const Handler& h) {
        setDocument(QStringLiteral("один\r\nдва\r\nтри"));
        for (int i = 0; i < 3; ++i) {
            // Where the three paragraphs start: "один" and its CR LF take 6 characters, "два" and
            // its own take 5 more.
            tb.select(i == 0 ? 0 : i == 1 ? 6 : 11, 0);
            tb.setSelIndent(start[i].left);
            tb.setSelRightIndent(start[i].right);
        }
        // Covers positions 1 to 12, and the third paragraph starts at 11, so the outer two are
        // selected just in part and still move whole.
        tb.select(1, 11); // from inside the first paragraph into the third
        run(h);
        EXPECT_EQ(tb.selStart(), 1); // the selection stays
        EXPECT_EQ(tb.selLength(), 11);
        QList<std::pair<int, int>> out;
        for (qsizetype at : {0, 6, 11}) {
            tb.select(at, 0);
            out.append({tb.selIndent(), tb.selRightIndent()});
        }
        return out;
    };
    // Each pair follows from its own start: 0 and 600 give 300 and 300, 900 and 0 give 1200 and 0,
    // 0 and 0 give 300 and 0. Reading one indent for the whole selection and writing it back would
    // make all three alike.
    EXPECT_EQ(indentsAfter(Command3),
              (QList<std::pair<int, int>>{{300, 300}, {1200, 0}, {300, 0}}));
    EXPECT_EQ(indentsAfter(Command4), (QList<std::pair<int, int>>{{0, 900}, {600, 300}, {0, 300}}));
}

TEST_F(EditingCommands, ShiftLeavesOtherAlignmentsAlone) {
    // The value -1 isn't passed to the control; it marks the case where the two paragraphs differ
    // in alignment.
    for (int alignment : {1, 2, -1}) {
        SCOPED_TRACE(alignment);
        setDocument(QStringLiteral("a\r\nb"));
        tb.setSelIndent(600);
        tb.setSelRightIndent(600);
        if (alignment >= 0) {
            tb.setSelAlignment(alignment);
        } else { // mixed: one paragraph centred
            tb.select(0, 1);
            tb.setSelAlignment(2);
            tb.select(0, tb.length());
        }
        run(Command3);
        run(Command4);
        EXPECT_EQ(tb.selIndent(), 600);
        EXPECT_EQ(tb.selRightIndent(), 600);
    }
}

TEST_F(EditingCommands, ShiftTakesTheWindowWidthFromTheDocument) {
    tb.setWidth(1000);
    // The window is taken to be 100 wider than the document control, which is also how the 10795
    // in the block test comes from 10695.
    EXPECT_EQ(mainWindowWidth(tb), 1100);
    setDocument(QStringLiteral("x"));
    tb.setSelIndent(1050);
    run(Command3);
    // The indent of 1050 is still below 1100, so the whole step of 300 is applied and passes the
    // limit. The next run finds 1350, already beyond it, and leaves the indent alone.
    EXPECT_EQ(tb.selIndent(), 1350);
    run(Command3);
    EXPECT_EQ(tb.selIndent(), 1350);
}

// --- font colour and clearing -----------------------------------------------------------

TEST_F(EditingCommands, FontColourFromTheDialogAndCancelChangesNothing) {
    setDocument(QStringLiteral("abc"));
    run(formatselfontcolor); // cancelled before any choice
    EXPECT_EQ(ui.cd().flags, 1);
    QTextCursor c(tb.document());
    // A text cursor's charFormat() describes the character before it, so position 1 reads the
    // first letter.
    c.setPosition(1);
    // Checks that no colour was set at all; comparing with black would miss a cancelled dialog
    // that wrote black into the text.
    EXPECT_FALSE(c.charFormat().hasProperty(QTextFormat::ForegroundBrush));

    // The lowest byte is red, so 0x0000FF must come out as QColor(255, 0, 0). Read in the usual
    // red-green-blue order it would be blue.
    ui.colors << 0x0000FFu; // red in blue-green-red order
    run(formatselfontcolor);
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));

    ui.colors << 0x00FF00u;
    run(formatselfontcolor);
    run(formatselfontcolor); // cancelled: the text keeps the colour it has
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 255, 0));
    EXPECT_EQ(ui.cd().color, 0x00FF00u); // and the dialog starts from it next time
}

TEST_F(EditingCommands, ClearFormatResetsCharacterFormattingOnly) {
    setDocument(QStringLiteral("первый\r\nвторой"));
    tb.setSelBold(true);
    tb.setSelItalic(true);
    tb.setSelUnderline(true);
    tb.setSelStrikeThru(true);
    tb.setSelFontSize(20.0);
    tb.setSelFontName(QStringLiteral("DejaVu Sans Mono"));
    tb.setSelColor(0x00FF00u);
    tb.setSelAlignment(2);
    tb.setSelIndent(600);
    tb.setSelBullet(true);
    // A selection reaching from the first paragraph into the second. The command clears the whole
    // document regardless of it and leaves the caret at the start.
    tb.select(3, 5);
    run(formatclean);
    EXPECT_EQ(tb.selStart(), 0);
    EXPECT_EQ(tb.selLength(), 0);
    tb.select(0, tb.length());
    EXPECT_EQ(tb.selBold(), Tri::Off);
    EXPECT_EQ(tb.selItalic(), Tri::Off);
    EXPECT_EQ(tb.selUnderline(), Tri::Off);
    EXPECT_EQ(tb.selStrikeThru(), Tri::Off);
    // Back to 12, the size the text gets on clearing, from the 20 set above.
    EXPECT_EQ(tb.selFontSize(), 12.0);
    // Alignment is reset along with the character styles, while the font name, indent, bullets and
    // colour checked below stay as they were set.
    EXPECT_EQ(tb.selAlignment(), 0);
    EXPECT_EQ(tb.selFontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(tb.selIndent(), 600);
    EXPECT_EQ(tb.selBullet(), Tri::On);
    QTextCursor c(tb.document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 255, 0));
}

TEST_F(EditingCommands, ClearFormatDoesNothingInHtml) {
    state.htmlMode = true;
    setDocument(QStringLiteral("abc"));
    // Bold set directly on the control, so there is something the command could clear if it
    // ignored the mode.
    tb.setSelBold(true);
    run(formatclean);
    EXPECT_EQ(tb.selBold(), Tri::On);
}

// --- sorting ----------------------------------------------------------------------

TEST_F(EditingCommands, SortButtonSortsTheSelectedLines) {
    LocaleScope ru(QLocale(QLocale::Russian, QLocale::Russia));
    // The three lines without the last break: 5 + 2 + 5 + 2 + 6 = 20. "конец" stays outside the
    // selection and must keep its place.
    setDocument(QStringLiteral("груша\r\nАрбуз\r\nяблоко\r\nконец"), 0, 20);
    ASSERT_EQ(tb.selText(), QStringLiteral("груша\r\nАрбуз\r\nяблоко"));
    boldRange(0, 5);
    // boldRange left just the first word selected, so the three lines are selected again before
    // sorting.
    tb.select(0, 20);
    run(toolsAZ);
    EXPECT_EQ(text(), QStringLiteral("Арбуз\r\nгруша\r\nяблоко\r\nконец"));
    tb.select(0, 20);
    EXPECT_EQ(tb.selBold(), Tri::On); // the new text takes the first character's format
}

// The button reads the selection as the document holds it; the document
// must come out as sorting the selection's CR LF text and putting it back
// leaves it, wherever the selection starts and ends.
TEST_F(EditingCommands, SortButtonGivesWhatSortingTheSelectedTextGives) {
    LocaleScope ru(QLocale(QLocale::Russian, QLocale::Russia));
    // Lines of one letter with an empty one among them, 18 characters in all. The letters are at
    // 0, 3, 6, 9, 14 and 17, which is how the starts and lengths below are worked out.
    const QString doc = QStringLiteral("x\r\nб\r\nв\r\nА\r\n\r\nё\r\ny");
    const struct {
        qsizetype start, length;
    } cases[] = {
        {3, 7},              // from a line's start to the end of another
        {3, 9},              // ending with a line break
        {2, 8},              // from the middle of a break
        {10, 5},             // from the end of a line, over an empty line
        {0, doc.size()},     // all of it
        {doc.size() - 1, 1}, // the last character alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
        setDocument(doc, c.start, c.length);
        const QString selected = tb.selText();
        run(toolsAZ);
        const QString sorted = text();
        // The same document and selection again, so that the expected text comes from sortLines
        // and setSelText acting on the state the button had. The button's result was copied out
        // first, because this overwrites it.
        setDocument(doc, c.start, c.length);
        tb.setSelText(sortLines(selected));
        EXPECT_EQ(sorted, text());
    }
}

TEST_F(EditingCommands, SortButtonWithNothingSelectedChangesNothing) {
    // The lines are out of order on purpose: a button that took a bare caret to mean the whole
    // document would swap them.
    setDocument(QStringLiteral("b\r\na"), 1, 0);
    run(toolsAZ);
    EXPECT_EQ(text(), QStringLiteral("b\r\na"));
}

} // namespace
