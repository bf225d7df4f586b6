// .docx and .odt through the window: opened by the one open function, by
// their name or their content, counted as saved; saved as either; and a
// package that held what the document cannot keep is not written over
// without a word.
#include "formfixture.h"
#include "testfiles.h"

#include "office/office.h"
#include "office/zipwriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Kept apart from the body because the prefix must be bound on the root element for the w: tags to
// be well-formed XML.
const QString kW =
    QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"");

// Builds a package by hand with just two parts, the content types being a bare stub. The body is
// pasted in unescaped, so a caller must pass well-formed markup.
QByteArray docx(const QString& body) {
    office::ZipWriter z;
    z.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    z.add(QStringLiteral("word/document.xml"),
          (QStringLiteral("<w:document ") + kW + QStringLiteral("><w:body>") + body +
           QStringLiteral("</w:body></w:document>"))
              .toUtf8());
    return z.finish();
}

// One paragraph in two runs, the second bold. xml:space="preserve" protects the space after the
// comma, which a reader may otherwise trim, giving "Привет,мир". It must stay defined above kRich,
// which is built from it when the program starts.
const QString kPlain = QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Привет, </w:t></w:r>"
                                      "<w:r><w:rPr><w:b/></w:rPr><w:t>мир</w:t></w:r></w:p>");
// A table and a picture: what a save would lose.
const QString kRich =
    kPlain + QStringLiteral("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>ячейка</w:t></w:r></w:p>"
                            "</w:tc></w:tr></w:tbl><w:p><w:r><w:drawing><a:blip "
                            "xmlns:a=\"a\"/></w:drawing></w:r></w:p>");

// Unlike docx(), this goes through the program's own writer, so the .odt cases test reading and
// writing together.
QByteArray odt(const QString& text) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    return office::writeOdt(doc);
}

} // namespace

class Office : public FormFixture {
protected:
    // The name is queued before the command runs, since the command asks for it while running. If
    // the document has unsaved changes, the caller must queue an answer in ui.buttons first.
    void open(const QString& file) {
        ui.files << file;
        run(QStringLiteral("mnufileopen"));
    }
};

TEST_F(Office, OpensByNameOrContentAsSaved) {
    writeFile(path(QStringLiteral("a.docx")), docx(kPlain));
    writeFile(path(QStringLiteral("b.ODT")), odt(QStringLiteral("Привет, мир")));
    writeFile(path(QStringLiteral("mail.txt")), docx(kPlain)); // a package under another name
    writeFile(path(QStringLiteral("letter")), odt(QStringLiteral("Привет, мир")));
    for (const char* name : {"a.docx", "b.ODT", "mail.txt", "letter"}) {
        SCOPED_TRACE(name);
        // All four files hold the same text, so without a new document in between, an open that
        // did nothing would pass on the text left by the round before.
        run(QStringLiteral("mnufilenew"));
        ui.boxes.clear();
        open(path(QString::fromLatin1(name)));
        EXPECT_EQ(tb().text(), QStringLiteral("Привет, мир"));
        EXPECT_FALSE(state().htmlMode);
        EXPECT_FALSE(form->unsavedChanges());
        EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    }
    // A change of formatting alone counts, as for RTF.
    open(path(QStringLiteral("a.docx")));
    // Marks the six letters of "Привет". The text stays the same, so only the italics can make the
    // document differ from its file.
    tb().select(0, 6);
    tb().setSelItalic(true);
    EXPECT_TRUE(form->unsavedChanges());
}

TEST_F(Office, SaysWhatItLeftOutAndWhyItCannotRead) {
    writeFile(path(QStringLiteral("rich.docx")), docx(kRich));
    open(path(QStringLiteral("rich.docx")));
    // Three paragraphs joined by two line ends: the plain one, the table cell as a paragraph of
    // its own, and the one that held only the picture, now empty.
    EXPECT_EQ(tb().text(), QStringLiteral("Привет, мир\r\nячейка\r\n"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Рисунки и объекты не показаны: 1"));

    // A zip archive keeps its directory at the end, so the first 200 bytes have the start of a
    // package but no list of its parts.
    const QByteArray broken = docx(kPlain).left(200);
    writeFile(path(QStringLiteral("broken.docx")), broken);
    ui.boxes.clear();
    open(path(QStringLiteral("broken.docx")));
    EXPECT_EQ(tb().text(), QStringLiteral("Привет, мир\r\nячейка\r\n")); // unchanged
    EXPECT_EQ(state().documentPath, path(QStringLiteral("rich.docx")));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes.last().text.startsWith(QStringLiteral("Не удалось прочитать файл «")))
        << ui.boxes.last().text.toStdString();
    // The message must also give the reason, here that the file is cut short.
    EXPECT_TRUE(ui.boxes.last().text.contains(QStringLiteral("обрезан")));
}

TEST_F(Office, SavesAsEitherAndReadsBackTheSame) {
    setDocument(QStringLiteral("Текст"));
    // Only the first two of five letters are made bold, so the document has two fragments and the
    // check below can look at the first one.
    tb().select(0, 2);
    tb().setSelBold(true);
    for (const char* name : {"out.docx", "out.odt"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        ui.files << file;
        run(QStringLiteral("mnufilesave"));
        EXPECT_FALSE(form->unsavedChanges());
        // The file is read into a fresh document by office::read, not through the window, so the
        // check does not depend on what the window still holds.
        QTextDocument back;
        QTextCursor c(&back);
        ASSERT_TRUE(office::read(readAll(file), c).ok);
        EXPECT_EQ(back.toPlainText(), QStringLiteral("Текст"));
        EXPECT_EQ(back.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    }
    // An extension that cannot be written is refused with a message naming the four that can.
    ui.files << path(QStringLiteral("out.doc"));
    run(QStringLiteral("mnufilesave"));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(
        ui.boxes.last().text,
        QStringLiteral("Записать можно только файлы .txt, .rtf, .docx и .odt: допишите к имени "
                       "файла «.txt», «.rtf», «.docx» или «.odt»."));
}

TEST_F(Office, AskBeforeWritingOverWhatWouldBeLost) {
    const QString file = path(QStringLiteral("rich.docx"));
    const QByteArray original = docx(kRich);
    const QString question =
        QStringLiteral("Документ содержит то, что не будет сохранено (рисунки и "
                       "объекты, таблицы). Сохранить под другим именем?");
    // One answer to the question and what must follow. Cancel writes nothing and leaves the change
    // unsaved; No writes over the package; Yes leads to the save dialog, and the package stays as
    // it was.
    struct Case {
        MsgResult answer;
        bool dialog;      // the save dialog is shown
        bool overwritten; // the package is written over
    };
    for (const Case& c : {Case{MsgResult::Cancel, false, false}, Case{MsgResult::No, false, true},
                          Case{MsgResult::Yes, true, false}}) {
        SCOPED_TRACE(int(c.answer));
        // Written again each round, because the No round replaces the package with one that has
        // lost its table and picture.
        writeFile(file, original);
        // Only the Cancel round leaves a change behind. The answer is queued just for that case,
        // as one that nobody takes would be used up by the next question.
        if (form->unsavedChanges())
            ui.buttons << MsgResult::No; // the last case's change is let go
        run(QStringLiteral("mnufilenew"));
        open(file);
        // An empty selection at the start makes the next line insert the text instead of replacing
        // some.
        tb().select(0, 0);
        tb().setSelText(QStringLiteral("Ещё: ")); // a change to save
        // Cleared after opening, which reports the picture left out, so that the first box below
        // is the one the save brings up.
        ui.boxes.clear();
        ui.dialogStarts.clear();
        ui.buttons << c.answer;
        if (c.dialog)
            ui.files << path(QStringLiteral("copy.odt"));
        run(QStringLiteral("mnufilesave"));
        ASSERT_FALSE(ui.boxes.isEmpty());
        EXPECT_EQ(ui.boxes.first().text, question);
        EXPECT_EQ(ui.dialogStarts.size(), c.dialog ? 1 : 0);
        if (c.dialog) { // under another name: the dialog proposes none
            EXPECT_EQ(ui.dialogStarts.last(), dir.path() + u'/');
        }
        // Compared byte for byte: in the Yes round the text goes to copy.odt and rich.docx must
        // not change at all.
        EXPECT_EQ(readAll(file) != original, c.overwritten);
        EXPECT_EQ(form->unsavedChanges(), c.answer == MsgResult::Cancel);
        // Once saved, the file holds what the document holds: no question.
        if (c.answer != MsgResult::Cancel) {
            ui.boxes.clear();
            ui.files << QString();
            run(QStringLiteral("mnufilesave"));
            EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
        }
    }
}
