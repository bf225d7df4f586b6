// Nothing the user typed is thrown away unasked: the closing question sees
// formatting in a formatted file, and the commands that replace the
// document ask it first.
#include "formfixture.h"
#include "testfiles.h"

#include "app/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

class Unsaved : public FormFixture {
protected:
    // Saves the document under name through the menu.
    void saveAs(const QString& name) {
        ui.files << path(name);
        run(QStringLiteral("mnufilesave"));
        ASSERT_FALSE(form->unsavedChanges()) << name.toStdString();
    }
    // A document typed since the last save, with nothing queued.
    void fresh(const QString& text) {
        ui.buttons.clear();
        ui.files.clear();
        state().savedText.clear();
        state().formattedFile = false;
        setDocument(QString());
        run(QStringLiteral("mnufilenew")); // plain mode, nothing asked
        setDocument(text);
    }
    void boldFirstWord() {
        tb().select(0, 5);
        tb().setSelBold(true);
    }
    qsizetype questions() const {
        qsizetype n = 0;
        for (const BoxRecord& b : ui.boxes)
            n += b.text == QStringLiteral("Вы хотите сохранить документ?");
        return n;
    }
};

TEST_F(Unsaved, AFormattingChangeCountsInRtfOnly) {
    for (const char* name : {"doc.rtf", "doc.txt"}) {
        SCOPED_TRACE(name);
        setDocument(QStringLiteral("слово и ещё слово"));
        saveAs(QString::fromLatin1(name));
        boldFirstWord();
        const bool rtf = QString::fromLatin1(name).endsWith(QLatin1String("rtf"));
        EXPECT_EQ(form->unsavedChanges(), rtf);
    }
    // Opened as RTF and saved again: formatting counts from the saved state.
    ui.files << path(QStringLiteral("doc.rtf"));
    run(QStringLiteral("mnufileopen"));
    saveAs(QStringLiteral("doc.rtf"));
    boldFirstWord();
    ui.buttons << MsgResult::Cancel;
    form->close();
    EXPECT_FALSE(form->isClosed());
    EXPECT_EQ(questions(), 1);
}

TEST_F(Unsaved, CommandsThatReplaceTheDocumentAskFirst) {
    writeFile(path(QStringLiteral("other.txt")), "другой");
    struct Case {
        const char* command;
        bool drop = false;
    };
    const Case cases[] = {{"mnufilenew"}, {"mnufilenewhtml"}, {"mnufileopen"},
                          {"toolsnew"},   {"toolsopen"},      {"drop", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The file a save dialog gets, if any, then the file to open.
        const auto replace = [&](const QString& savedAs = {}) {
            ui.files.clear();
            if (!savedAs.isEmpty())
                ui.files << path(savedAs);
            if (c.drop) {
                QMimeData files;
                files.setUrls({QUrl::fromLocalFile(path(QStringLiteral("other.txt")))});
                Q_EMIT tb().widget()->dataDropped(&files);
                QCoreApplication::processEvents();
            } else {
                ui.files << path(QStringLiteral("other.txt"));
                run(QString::fromLatin1(c.command));
            }
        };
        // Cancel: nothing happens.
        fresh(QStringLiteral("набранное"));
        ui.boxes.clear();
        ui.buttons << MsgResult::Cancel;
        replace();
        EXPECT_EQ(tb().text(), QStringLiteral("набранное"));
        ASSERT_EQ(questions(), 1);
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);

        // Yes with a save that writes nothing (a name Save cannot write):
        // no further.
        ui.buttons << MsgResult::Yes;
        replace(QStringLiteral("letter"));
        EXPECT_EQ(tb().text(), QStringLiteral("набранное"));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("letter"))));

        // Yes, saved: the file holds the text, and the command goes on.
        ui.buttons << MsgResult::Yes;
        replace(QStringLiteral("saved.txt"));
        EXPECT_EQ(readAll(path(QStringLiteral("saved.txt"))),
                  QByteArray("\xed\xe0\xe1\xf0\xe0\xed\xed\xee\xe5\r\n"));
        EXPECT_NE(tb().text(), QStringLiteral("набранное"));

        // No: the command goes on.
        fresh(QStringLiteral("набранное снова"));
        ui.buttons << MsgResult::No;
        replace();
        EXPECT_NE(tb().text(), QStringLiteral("набранное снова"));
        ui.buttons.clear();
    }
}

TEST_F(Unsaved, AFailedSaveGoesNoFurther) {
    setDocument(QStringLiteral("текст"));
    ui.buttons << MsgResult::Yes;
    ui.files << path(QStringLiteral("no/such/folder/a.txt"));
    run(QStringLiteral("mnufilenew"));
    EXPECT_EQ(tb().text(), QStringLiteral("текст"));
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(form->unsavedChanges());
}

TEST_F(Unsaved, WhatIsNotAFileIsRefusedAndChangesNothing) {
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& p : {QStringLiteral("/dev/zero"), fifo, dir.path()}) {
        SCOPED_TRACE(p.toStdString());
        run(QStringLiteral("mnufilenewhtml"));
        setDocument(QStringLiteral("остаётся"));
        ui.boxes.clear();
        ui.buttons << MsgResult::No;
        ui.files << p;
        run(QStringLiteral("mnufileopen"));
        EXPECT_EQ(tb().text(), QStringLiteral("остаётся"));
        EXPECT_TRUE(state().htmlMode);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(
            ui.boxes[1].text.startsWith(QStringLiteral("Не удалось прочитать файл «%1»: ").arg(p)));
        EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Critical);

        // The same file named on the command line leaves the empty document.
        ScriptedServices ui2;
        Form1 w(ui2);
        Form1::StartOptions o;
        o.documentPath = p;
        EXPECT_FALSE(w.load(o).ok);
        EXPECT_TRUE(w.tb().text().isEmpty());
        ASSERT_EQ(ui2.boxes.size(), 1);
        EXPECT_TRUE(ui2.boxes[0].text.startsWith(QStringLiteral("Не удалось прочитать файл")));
    }
}

TEST_F(Unsaved, AnUnreadableSettingsFileIsReportedAndKept) {
    // A folder stands where the file should be; a file without read
    // permission does too, where the tests do not run as root.
    const QString unreadable = path(QStringLiteral("locked"));
    writeFile(unreadable, "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"calc\"\r\n");
    ::chmod(QFile::encodeName(unreadable).constData(), 0);
    QStringList paths = {path(QStringLiteral("folder"))};
    ASSERT_TRUE(QDir().mkdir(paths[0]));
    if (!QFile(unreadable).open(QIODevice::ReadOnly))
        paths << unreadable;
    for (const QString& p : paths) {
        SCOPED_TRACE(p.toStdString());
        ScriptedServices ui2;
        Form1 w(ui2);
        Form1::StartOptions o;
        o.settingsPath = p;
        EXPECT_TRUE(w.load(o));
        ASSERT_EQ(ui2.boxes.size(), 1);
        EXPECT_TRUE(ui2.boxes[0].text.startsWith(
            QStringLiteral("Не удалось прочитать файл настроек «%1»: ").arg(p)));
        EXPECT_EQ(w.state().euroRate, 0);
        w.state().euroRate = 50;
        w.close();
        EXPECT_TRUE(w.isClosed());
        EXPECT_EQ(ui2.boxes.size(), 1); // reported once, and not written over
    }
    ::chmod(QFile::encodeName(unreadable).constData(), 0600);
    EXPECT_EQ(readAll(unreadable), QByteArray("255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"calc\"\r\n"));
}

// A settings file of many groups is read to its end, where the group that
// counts is; one beyond the limit is reported, not read in part, and not
// written back on closing.
TEST_F(Unsaved, ALargeSettingsFileIsReadWholeOrNotAtAll) {
    const QByteArray filler = "255\r\n100\r\n200\r\n1\r\n1\r\n1\r\n\"7000\"\r\n1\r\n";
    const QByteArray last = "0\r\n9000\r\n8000\r\n0\r\n0\r\n0\r\n\"/bin/calc\"\r\n1\r\n";
    struct Case {
        qint64 bytes;
        bool whole;
    };
    for (const Case c : {Case{3 << 20, true}, Case{kMaxSettingsFileBytes + 1, false}}) {
        SCOPED_TRACE(c.bytes);
        // Whole groups, a count of them that is no multiple of seven.
        qint64 groups = (c.bytes - last.size()) / filler.size() + 1;
        if ((groups + 1) % 7 == 0)
            ++groups;
        QByteArray data = filler.repeated(qsizetype(groups)) + last;
        const QString p = path(QStringLiteral("settings"));
        writeFile(p, data);
        ScriptedServices ui2;
        Form1 w(ui2);
        Form1::StartOptions o;
        o.settingsPath = p;
        ASSERT_TRUE(w.load(o));
        if (c.whole) {
            EXPECT_TRUE(ui2.boxes.isEmpty());
            EXPECT_DOUBLE_EQ(w.state().euroRate, 90);
            EXPECT_EQ(w.state().calcPath, QStringLiteral("/bin/calc"));
            EXPECT_FALSE(w.isChecked(QStringLiteral("setprogDOS2WIN")));
        } else {
            ASSERT_EQ(ui2.boxes.size(), 1);
            EXPECT_EQ(ui2.boxes[0].text,
                      QStringLiteral("Не удалось прочитать файл настроек «%1»: файл больше 16 МБ")
                          .arg(p));
            EXPECT_EQ(w.state().euroRate, 0);
            EXPECT_TRUE(w.state().calcPath.isEmpty());
            EXPECT_FALSE(w.isChecked(QStringLiteral("setprogDOS2WIN")));
        }
        w.close();
        EXPECT_TRUE(w.isClosed());
        if (!c.whole) {
            EXPECT_TRUE(readAll(p) == data) << "the file was written over";
        }
    }
}

TEST_F(Unsaved, ARateOfZeroOrLessIsAskedAgain) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ui.answers << QStringLiteral("-35") << QStringLiteral("0") << QStringLiteral("28,5")
               << QStringLiteral("90");
    run(QStringLiteral("settingskurs"));
    QLocale::setDefault(QLocale::c());
    EXPECT_DOUBLE_EQ(state().euroRate, 28.5);
    EXPECT_DOUBLE_EQ(state().dollarRate, 90);
    ASSERT_EQ(ui.boxes.size(), 6);
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Курс должен быть больше нуля"));
    EXPECT_EQ(ui.boxes[3].text, QStringLiteral("Курс должен быть больше нуля"));
}
