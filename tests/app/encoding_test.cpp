// Plain-text files in the window: what a file was is read once, shown in
// the menus and the status line, and written back by the next save.
#include "formfixture.h"
#include "testfiles.h"

#include "text/cp1251.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace {

QString fixture(const char* name) {
    return QStringLiteral(QUILLET_SOURCE_DIR "/tests/app/fixtures/encoding/") +
           QString::fromLatin1(name);
}

// Writes each UTF-16 code unit low byte first: П, U+041F, becomes 1F 04. A character beyond U+FFFF
// is two units in the string and so comes out as four bytes. No byte order mark is added; a caller
// that expects one puts U+FEFF at the start of the text.
QByteArray utf16le(const QString& text) {
    QByteArray out;
    for (QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

// Each of these characters, the dash, the quotes and the euro sign included, has a place in
// Windows-1251, so the text goes through every encoding used here without loss.
const QString kPrivet = QStringLiteral("Привет, мир — «ёлка» €");

class EncodingTest : public FormFixture {
protected:
    // Opens file; a changed document before it is let go unsaved, and that
    // question is left out of the boxes, since these tests count the others.
    void open(const QString& file) {
        // Noted before the command runs, because opening replaces the document and its changed
        // state. The answer is queued only if the question is due, so that none is left over for a
        // later box.
        const bool asks = form->unsavedChanges();
        if (asks)
            ui.buttons << MsgResult::No;
        ui.files << file;
        run(QStringLiteral("mnufileopen"));
        if (asks)
            ui.boxes.removeIf([](const BoxRecord& b) {
                // The box is known by its exact words; if the program's question is reworded, this
                // has to follow or the box counts in the tests will be off.
                return b.text == QStringLiteral("Вы хотите сохранить документ?");
            });
    }
    // Gives the bytes of the file after the save, or "<missing>" if there is no such file. A test
    // of a refused save therefore needs a name not yet used, or it would read the older file.
    QByteArray saveAs(const char* name) {
        const QString out = path(QString::fromLatin1(name));
        ui.files << out;
        run(QStringLiteral("mnufilesave"));
        return readAll(out);
    }
    // The items come out in the order of this list, the encoding before the line break, and
    // expected lists have to keep to it. The other code pages are not looked at, so a check on one
    // of them would show only as a missing encoding.
    QStringList checkedItems() {
        QStringList on;
        for (const char* n :
             {"setcode1251", "setcodeutf8", "setcodeutf16", "setbreakcrlf", "setbreaklf"})
            if (form->isChecked(QString::fromLatin1(n)))
                on << QString::fromLatin1(n);
        return on;
    }
};

} // namespace

TEST_F(EncodingTest, OpenThenSaveGivesBackTheSameBytes) {
    struct Case {
        const char* file;
        QString text; // as the document reads it, breaks as CR LF
        const char* shown;
        QStringList checked;
        // Null means that the save has to give back the very file that was opened.
        const char* saved = nullptr; // when the save changes the file
    } cases[] = {
        {"utf8-lf.txt",
         kPrivet + QStringLiteral("\r\nвторая строка"),
         "UTF-8 · LF",
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreaklf")}},
        {"utf8-bom-crlf.txt",
         kPrivet + QStringLiteral("\r\nвторая строка"),
         "UTF-8 BOM · CR LF",
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreakcrlf")}},
        {"utf8-no-final-break.txt",
         kPrivet + QStringLiteral("\r\nбез перевода в конце"),
         "UTF-8 · LF",
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreaklf")}},
        {"cp1251-crlf.txt",
         kPrivet + QStringLiteral("\r\nвторая строка"),
         "Windows-1251 · CR LF",
         {QStringLiteral("setcode1251"), QStringLiteral("setbreakcrlf")}},
        {"cp1251-lf.txt",
         kPrivet + QStringLiteral("\r\nвторая строка"),
         "Windows-1251 · LF",
         {QStringLiteral("setcode1251"), QStringLiteral("setbreaklf")}},
        {"ascii.txt",
         QStringLiteral("plain ASCII\r\nonly"),
         "Windows-1251 · LF",
         {QStringLiteral("setcode1251"), QStringLiteral("setbreaklf")}},
        {"utf16le-bom.txt",
         kPrivet + QStringLiteral(" 😀\r\nвторая строка"),
         "UTF-16 LE · CR LF",
         {QStringLiteral("setcodeutf16"), QStringLiteral("setbreakcrlf")}},
        // Mixed breaks: the most frequent one (LF) for all of them.
        {"mixed.txt",
         QStringLiteral("один\r\nдва\r\nтри\r\nчетыре\r\nпять"),
         "UTF-8 · LF",
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreaklf")},
         "mixed-saved.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        open(fixture(c.file));
        // The text leaves out the break at the end of the file, so whether that break was
        // remembered shows only in the bytes saved below.
        EXPECT_EQ(tb().text(), c.text);
        EXPECT_EQ(form->formatLabel()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(checkedItems(), c.checked);
        // Only mixed.txt names another file here: its breaks are evened out to LF, so it cannot
        // come back as it was.
        EXPECT_EQ(saveAs("out.txt"), readAll(fixture(c.saved ? c.saved : c.file)));
    }
    // Looked at once for all the cases: open() takes out its own question, so a box from any of
    // them would still be here.
    EXPECT_TRUE(ui.boxes.isEmpty()); // no lossy question, no warning
}

TEST_F(EncodingTest, NewAndRtfDocumentsAreWindows1251WithCrLf) {
    open(fixture("utf8-lf.txt"));
    ui.buttons << MsgResult::No; // the opened file counts as changed
    run(QStringLiteral("mnufilenew"));
    EXPECT_EQ(form->formatLabel()->text(), QStringLiteral("Windows-1251 · CR LF"));
    setDocument(QStringLiteral("ёж"));
    // ё and ж are B8 and E6 in Windows-1251. The CR LF after them is not in the text that was set:
    // a new document is saved with a final break.
    EXPECT_EQ(saveAs("new.txt"), QByteArray("\xB8\xE6\r\n"));

    open(fixture("utf8-lf.txt"));
    // The name's extension makes this save RTF. The document came from a UTF-8 file with LF, and
    // the check after reopening shows that neither is carried over through the RTF file.
    ASSERT_EQ(saveAs("doc.rtf").left(5), QByteArray("{\\rtf"));
    open(path(QStringLiteral("doc.rtf")));
    EXPECT_EQ(checkedItems(),
              (QStringList{QStringLiteral("setcode1251"), QStringLiteral("setbreakcrlf")}));
}

TEST_F(EncodingTest, ChoosingChangesOnlyWhatTheNextSaveWrites) {
    open(fixture("cp1251-crlf.txt"));
    const QString text = tb().text();
    // The steps build on each other, so their order matters: each sets the encoding or the break
    // and leaves the other as the step before had it. LF chosen after UTF-8 gives UTF-8 with LF,
    // and UTF-16 chosen next keeps that LF. The last step comes back to the bytes of the fixture.
    struct Step {
        const char* item;
        // The UTF-16 files start with U+FEFF, which utf16le() turns into the mark FF FE; the UTF-8
        // ones have no mark.
        QByteArray bytes;
        QStringList checked;
    } steps[] = {
        {"setcodeutf8",
         QByteArray("Привет, мир — «ёлка» €\r\nвторая строка\r\n"),
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreakcrlf")}},
        {"setbreaklf",
         QByteArray("Привет, мир — «ёлка» €\nвторая строка\n"),
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreaklf")}},
        // Choosing the checked item again keeps it checked.
        {"setbreaklf",
         QByteArray("Привет, мир — «ёлка» €\nвторая строка\n"),
         {QStringLiteral("setcodeutf8"), QStringLiteral("setbreaklf")}},
        {"setcodeutf16",
         utf16le(QStringLiteral("\uFEFFПривет, мир — «ёлка» €\nвторая строка\n")),
         {QStringLiteral("setcodeutf16"), QStringLiteral("setbreaklf")}},
        {"setbreakcrlf",
         utf16le(QStringLiteral("\uFEFFПривет, мир — «ёлка» €\r\nвторая строка\r\n")),
         {QStringLiteral("setcodeutf16"), QStringLiteral("setbreakcrlf")}},
        {"setcode1251",
         readAll(fixture("cp1251-crlf.txt")),
         {QStringLiteral("setcode1251"), QStringLiteral("setbreakcrlf")}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        run(QString::fromLatin1(s.item));
        // The document reads with CR LF whatever break is chosen; the choice shows only in the
        // saved file.
        EXPECT_EQ(tb().text(), text);
        EXPECT_EQ(checkedItems(), s.checked);
        EXPECT_EQ(saveAs("out.txt").toHex(), s.bytes.toHex());
    }
}

TEST_F(EncodingTest, LossyQuestionOnlyWhereTheEncodingCannotHoldTheText) {
    open(fixture("utf8-lf.txt"));
    setDocument(QStringLiteral("日本 😀"));
    // setDocument() replaces the text but keeps the format of the file opened before it, hence
    // UTF-8 and a final LF.
    EXPECT_EQ(saveAs("u.txt"), QByteArray("日本 😀\n"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    run(QStringLiteral("setcode1251"));
    // No turns down the lossy save, so w.txt is not written at all.
    ui.buttons << MsgResult::No;
    EXPECT_EQ(saveAs("w.txt"), QByteArray("<missing>"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);
}

TEST_F(EncodingTest, InvalidBytesAreReadAndReportedOnce) {
    // odd.txt is 7 bytes: the mark FF FE, two whole characters, then half of a third, which reads
    // as one U+FFFD. In bad.txt D0 96 is Ж, while FF and FE can stand nowhere in UTF-8 and give a
    // U+FFFD each; the z after them is still read.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"odd.txt", QByteArray("\xFF\xFEh\0i\0!", 7), QStringLiteral("hi\uFFFD")},
        {"bad.txt", QByteArray("\xEF\xBB\xBF\xD0\x96\xFF\xFEz"), QStringLiteral("Ж\uFFFD\uFFFDz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each file, so that the single box counted below belongs to this one.
        ui.boxes.clear();
        writeFile(path(QString::fromLatin1(c.name)), c.bytes);
        open(path(QString::fromLatin1(c.name)));
        EXPECT_EQ(tb().text(), c.text);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromLatin1(c.name)));
    }
}

TEST_F(EncodingTest, DosRecodeOnlyForFilesReadAsWindows1251) {
    form->setChecked(QStringLiteral("setprogDOS2WIN"), true);
    // "®Ґ" is what DOS bytes of "ое" look like when read as Windows-1251.
    const QString dos = QStringLiteral("®Ґ®Ґ");
    // In UTF-8 these signs are certain, so the recode has to leave them alone even though it is
    // switched on.
    writeFile(path(QStringLiteral("utf8.txt")), dos.toUtf8());
    open(path(QStringLiteral("utf8.txt")));
    EXPECT_EQ(tb().text(), dos);
    // Here the same signs are the bytes AE A5 AE A5. Read as Windows-1251 they are ®Ґ®Ґ, and the
    // recode takes them as CP866, where AE is о and A5 is е.
    writeFile(path(QStringLiteral("dos.txt")), cp1251::encode(dos));
    open(path(QStringLiteral("dos.txt")));
    EXPECT_EQ(tb().text(), QStringLiteral("оеое"));
}

TEST_F(EncodingTest, StartUpFileAndDroppedFileAreReadTheSameWay) {
    Form1::StartOptions o;
    o.documentPath = fixture("utf8-lf.txt");
    // A second form on the same ui as the fixture's, so a box it showed would count in the check
    // at the end of the test.
    Form1 started(ui);
    EXPECT_TRUE(started.load(o));
    EXPECT_EQ(started.tb().text(), kPrivet + QStringLiteral("\r\nвторая строка"));
    EXPECT_EQ(started.formatLabel()->text(), QStringLiteral("UTF-8 · LF"));

    const QString bad = path(QStringLiteral("bad.txt"));
    // Six bytes of big-endian UTF-16: the mark FE FF, then 00 61 for a, then D8 00, the first half
    // of a surrogate pair with nothing after it, which reads as U+FFFD.
    writeFile(bad, QByteArray("\xFE\xFF\0a\xD8\0", 6));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(bad)});
    // The view's signal is sent by hand in place of a real drag with the mouse.
    Q_EMIT tb().widget()->dataDropped(&data);
    QCoreApplication::processEvents(); // the file is taken once the drop is over
    EXPECT_EQ(tb().text(), QStringLiteral("a\uFFFD"));
    // The file has no line break to go by, and CR LF is shown for it.
    EXPECT_EQ(form->formatLabel()->text(), QStringLiteral("UTF-16 BE · CR LF"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
}

TEST_F(EncodingTest, StatusLineShowsTheFormatBesideTheTextWhereItFits) {
    form->show();
    open(fixture("utf8-lf.txt"));
    // What the window's border and title add to its size. It is taken off below, because resize()
    // sets the inside only while the widths tried are those of the whole window.
    const QSize frame = form->frameGeometry().size() - form->size();
    for (int width : {10815, 16000}) {
        form->resize(form->px(width) - frame.width(), form->px(6570, true) - frame.height());
        // Lets the resize be handled before the labels are measured.
        QCoreApplication::processEvents();
        const QLabel* status = form->statusLabel();
        const QLabel* format = form->formatLabel();
        ASSERT_TRUE(format->isVisibleTo(form.get())) << width;
        // QRect::right() is the last column inside the rectangle, so a label flush with the edge
        // ends at width - 1.
        EXPECT_EQ(format->geometry().right(), status->width() - 1);
        // The status text ends before the format starts.
        EXPECT_LE(status->contentsRect().right(), format->geometry().left());
        // The text has to fit in the room left to it as well, or its end would be cut off.
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()),
                  status->contentsRect().width());
    }
}
