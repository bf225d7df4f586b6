// Russian files in every 8-bit code page in the window: each opens in the
// code page its bytes show, which the menu and the status line name and
// Save writes back byte for byte; a file taken wrong is read again in the
// encoding the user names; new documents get the encoding of the setting.
#include "formfixture.h"
#include "testfiles.h"

#include "text/cyrillic_codecs.h"

#include <QLabel>

namespace {

using cyrillic::Codepage;
using textfile::Encoding;

const QString kText = QStringLiteral("Старый дом стоял на краю деревни, у самого леса.\r\n"
                                     "ЛЕТОМ В НЁМ ЖИЛИ ДАЧНИКИ, а зимой только сторож.");

struct Page {
    Codepage codepage;
    Encoding encoding;
    const char* item; // the encoding menu's item
    const char* name; // as the status line shows it
};
const Page kPages[] = {
    {Codepage::Windows1251, Encoding::Cp1251, "setcode1251", "Windows-1251"},
    {Codepage::Koi8r, Encoding::Koi8r, "setcodekoi8r", "KOI8-R"},
    {Codepage::Cp866, Encoding::Cp866, "setcodecp866", "CP866"},
    {Codepage::Iso88595, Encoding::Iso88595, "setcodeiso88595", "ISO-8859-5"},
    {Codepage::MacCyrillic, Encoding::MacCyrillic, "setcodemaccyrillic", "Mac Cyrillic"},
};

const char* const kEncodingItems[] = {"setcode1251",     "setcodekoi8r",       "setcodecp866",
                                      "setcodeiso88595", "setcodemaccyrillic", "setcodeutf8",
                                      "setcodeutf16"};

class Codepages : public FormFixture {
protected:
    void open(const QString& file) {
        if (form->unsavedChanges())
            ui.buttons << MsgResult::No;
        ui.files << file;
        run(QStringLiteral("mnufileopen"));
    }
    QByteArray saveAs(const QString& file) {
        ui.files << file;
        run(QStringLiteral("mnufilesave"));
        return readAll(file);
    }
    QStringList checkedEncodings() const {
        QStringList on;
        for (const char* n : kEncodingItems)
            if (form->isChecked(QString::fromLatin1(n)))
                on << QString::fromLatin1(n);
        return on;
    }
    qsizetype questions() const {
        qsizetype n = 0;
        for (const BoxRecord& b : ui.boxes)
            n += b.text == QStringLiteral("Вы хотите сохранить документ?");
        return n;
    }
};

} // namespace

TEST_F(Codepages, EachOpensAsItIsAndSavesBackByteForByte) {
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.name);
        const QByteArray bytes = cyrillic::encode(p.codepage, kText) + "\r\n";
        const QString file = path(QStringLiteral("in.txt"));
        writeFile(file, bytes);
        open(file);
        EXPECT_EQ(tb().text(), kText);
        EXPECT_EQ(tb().textFormat().encoding, p.encoding);
        EXPECT_EQ(checkedEncodings(), QStringList{QString::fromLatin1(p.item)});
        EXPECT_TRUE(form->formatLabel()->text().startsWith(QString::fromLatin1(p.name)))
            << form->formatLabel()->text().toStdString();
        EXPECT_FALSE(form->unsavedChanges());
        EXPECT_EQ(saveAs(path(QStringLiteral("out.txt"))), bytes);
    }
}

// Chosen by hand, a code page writes the document in it; a character it
// lacks is asked about first, naming the code page.
TEST_F(Codepages, TheMenuChoosesTheCodepageOfTheNextSave) {
    setDocument(QStringLiteral("Ёлка — «зелёная»"));
    run(QStringLiteral("setcodekoi8r"));
    EXPECT_EQ(checkedEncodings(), QStringList{QStringLiteral("setcodekoi8r")});
    ui.buttons << MsgResult::Yes;
    EXPECT_EQ(saveAs(path(QStringLiteral("k.txt"))),
              cyrillic::encode(Codepage::Koi8r, u"Ёлка ? ?зелёная?\r\n"));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.contains(QStringLiteral("в кодировке KOI8-R")))
        << ui.boxes.last().text.toStdString();
    // Mac Cyrillic has every one of these signs: no question.
    run(QStringLiteral("setcodemaccyrillic"));
    ui.boxes.clear();
    EXPECT_EQ(saveAs(path(QStringLiteral("m.txt"))),
              cyrillic::encode(Codepage::MacCyrillic, u"Ёлка — «зелёная»\r\n"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Codepages, ReopenReadsTheFileAgainInTheEncodingNamed) {
    const QByteArray koi8 = cyrillic::encode(Codepage::Koi8r, kText);
    const QString file = path(QStringLiteral("k.txt"));
    writeFile(file, koi8);
    open(file);
    ASSERT_EQ(tb().text(), kText);

    run(QStringLiteral("reopencode1251"));
    EXPECT_EQ(tb().text(), cyrillic::decode(Codepage::Windows1251, koi8));
    EXPECT_EQ(checkedEncodings(), QStringList{QStringLiteral("setcode1251")});
    EXPECT_FALSE(form->unsavedChanges());
    EXPECT_EQ(questions(), 0);
    // Untouched, it is written back as it was read.
    EXPECT_EQ(saveAs(path(QStringLiteral("same.txt"))), koi8);

    run(QStringLiteral("reopencodeutf16"));
    EXPECT_EQ(tb().textFormat().encoding, Encoding::Utf16Le);
    // The file read again is the document's file, now the one saved.
    run(QStringLiteral("reopencodekoi8r"));
    EXPECT_EQ(tb().text(), kText);
    EXPECT_EQ(state().documentPath, path(QStringLiteral("same.txt")));
}

TEST_F(Codepages, ReopenAsksFirstWhenTheDocumentChanged) {
    const QString file = path(QStringLiteral("k.txt"));
    writeFile(file, cyrillic::encode(Codepage::Koi8r, kText));
    open(file);
    tb().select(0, 0);
    tb().setSelText(QStringLiteral("Правка. "));

    ui.buttons << MsgResult::Cancel;
    run(QStringLiteral("reopencode1251"));
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(tb().text().startsWith(QStringLiteral("Правка. ")));

    // Yes saves the change (in KOI8-R) before the file is read again.
    ui.buttons << MsgResult::Yes;
    ui.files << file;
    run(QStringLiteral("reopencodekoi8r"));
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(tb().text(), QStringLiteral("Правка. ") + kText);
    EXPECT_EQ(readAll(file), cyrillic::encode(Codepage::Koi8r, QStringLiteral("Правка. ") + kText));
}

TEST_F(Codepages, ReopenNeedsAPlainTextFile) {
    // A new document has no file.
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("reopencode")));
    run(QStringLiteral("reopencode1251"));
    EXPECT_TRUE(tb().text().isEmpty());

    writeFile(path(QStringLiteral("a.txt")), "text");
    open(path(QStringLiteral("a.txt")));
    EXPECT_TRUE(form->isMenuEnabled(QStringLiteral("reopencode")));

    writeFile(path(QStringLiteral("b.rtf")), "{\\rtf1\\ansi word\\par}");
    open(path(QStringLiteral("b.rtf")));
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("reopencode")));
    run(QStringLiteral("reopencode1251"));
    EXPECT_EQ(tb().text(), QStringLiteral("word"));

    // Saved under a name of plain text, it can be read again.
    setDocument(QStringLiteral("простой"));
    saveAs(path(QStringLiteral("c.txt")));
    EXPECT_TRUE(form->isMenuEnabled(QStringLiteral("reopencode")));
    // Nor is a Word or OpenDocument package text to read again.
    saveAs(path(QStringLiteral("d.docx")));
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("reopencode")));
    saveAs(path(QStringLiteral("o.ODT")));
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("reopencode")));
    run(QStringLiteral("mnufilenew"));
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("reopencode")));
}

// The DOS recode follows a file the user opens, not one read again as asked.
TEST_F(Codepages, NoDosRecodeAfterAnExplicitReopen) {
    run(QStringLiteral("setprogDOS2WIN"));
    ASSERT_TRUE(form->isChecked(QStringLiteral("setprogDOS2WIN")));
    // «дом» in CP866: too short to tell, it reads as Windows-1251 and the
    // recode turns it back.
    const QString file = path(QStringLiteral("dos.txt"));
    writeFile(file, "\xA4\xAE\xAC");
    open(file);
    EXPECT_EQ(tb().text(), QStringLiteral("дом"));
    // The recode changed the document from its file: the question first.
    ui.buttons << MsgResult::No;
    run(QStringLiteral("reopencode1251"));
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(tb().text(), cyrillic::decode(Codepage::Windows1251, "\xA4\xAE\xAC"));
    run(QStringLiteral("reopencodecp866"));
    EXPECT_EQ(tb().text(), QStringLiteral("дом"));
}

TEST_F(Codepages, NewDocumentsTakeTheEncodingOfTheSetting) {
    EXPECT_TRUE(form->isChecked(QStringLiteral("setnewcode1251")));
    EXPECT_TRUE(form->isChecked(QStringLiteral("setnewbreakcrlf")));
    run(QStringLiteral("setnewcodecp866"));
    run(QStringLiteral("setnewbreaklf"));
    EXPECT_FALSE(form->isChecked(QStringLiteral("setnewcode1251")));
    EXPECT_FALSE(form->isChecked(QStringLiteral("setnewbreakcrlf")));
    // Chosen again, a choice stays.
    run(QStringLiteral("setnewcodecp866"));
    EXPECT_TRUE(form->isChecked(QStringLiteral("setnewcodecp866")));

    run(QStringLiteral("mnufilenew"));
    EXPECT_EQ(tb().textFormat().encoding, Encoding::Cp866);
    EXPECT_EQ(tb().textFormat().lineBreak, textfile::LineBreak::Lf);
    setDocument(QStringLiteral("дом\r\nлес"));
    EXPECT_EQ(saveAs(path(QStringLiteral("n.txt"))), QByteArray("\xA4\xAE\xAC\n\xAB\xA5\xE1\n"));

    // Kept in the settings file, for the next start.
    form->close();
    form = std::make_unique<Form1>(ui);
    Form1::StartOptions o;
    o.settingsPath = path(QStringLiteral("settings"));
    ASSERT_TRUE(form->load(o).ok);
    EXPECT_TRUE(form->isChecked(QStringLiteral("setnewcodecp866")));
    EXPECT_EQ(tb().textFormat().encoding, Encoding::Cp866);
    run(QStringLiteral("mnufilenewhtml"));
    EXPECT_EQ(tb().textFormat().lineBreak, textfile::LineBreak::Lf);
}
