// Every way a file comes in goes through one function: the kind of a file
// is decided by one rule, and the saved state is what is on the disk, so
// that the save question comes exactly when the document differs from its
// file, and no answer to it writes an empty document over a file.
#include "formfixture.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace {

const QByteArray kSaved = "\xF2\xE5\xEA\xF1\xF2\r\n"; // «текст» in Windows-1251

} // namespace

class Open : public FormFixture {
protected:
    qsizetype questions() const {
        qsizetype n = 0;
        for (const BoxRecord& b : ui.boxes)
            n += b.text == QStringLiteral("Вы хотите сохранить документ?");
        return n;
    }
    void drop(const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        Q_EMIT tb().widget()->dataDropped(&data);
        QCoreApplication::processEvents(); // the file is taken once the drop is over
    }
    // A window started as `quillet file`.
    void startWith(const QString& file) {
        ui.files.clear();
        ui.buttons.clear();
        ui.boxes.clear();
        form.reset();
        form = std::make_unique<Form1>(ui);
        Form1::StartOptions o;
        o.settingsPath = path(QStringLiteral("settings"));
        o.documentPath = file;
        ASSERT_TRUE(form->load(o).ok);
    }
    // Brings the window to the state an entry point leaves.
    void enter(const std::string& how) {
        const QString a = path(QStringLiteral("a.txt"));
        if (how == "open") {
            ui.files << a;
            run(QStringLiteral("mnufileopen"));
        } else if (how == "drop") {
            drop(a);
        } else if (how == "start-up") {
            startWith(a);
        } else if (how == "rtf") {
            ui.files << path(QStringLiteral("b.RTF"));
            run(QStringLiteral("mnufileopen"));
        } else if (how == "save") {
            setDocument(QStringLiteral("сохранённый"));
            ui.files << path(QStringLiteral("s.txt"));
            run(QStringLiteral("mnufilesave"));
        } else {
            // Saved as a file first, then made anew: the case that once
            // asked about the empty document and saved it over the file.
            ui.files << a;
            run(QStringLiteral("mnufileopen"));
            ui.files << path(QStringLiteral("s.txt"));
            run(QStringLiteral("mnufilesave"));
            run(QString::fromStdString(how));
        }
    }
};

TEST_F(Open, TheQuestionComesExactlyWhenTheDocumentDiffersFromItsFile) {
    writeFile(path(QStringLiteral("a.txt")), kSaved);
    writeFile(path(QStringLiteral("other.txt")), "other");
    {
        QFile rtf(path(QStringLiteral("b.RTF")));
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi word \\b bold\\b0\\par}");
    }
    for (const std::string how :
         {"open", "drop", "start-up", "rtf", "save", "mnufilenew", "mnufilenewhtml"}) {
        for (const std::string then : {"close", "mnufilenew", "mnufileopen"}) {
            for (const bool changed : {false, true}) {
                SCOPED_TRACE(how + " then " + then + (changed ? ", changed" : ", untouched"));
                startWith(QString());
                enter(how);
                if (changed) {
                    // For the RTF file a change of formatting alone counts.
                    if (how == "rtf") {
                        tb().select(0, 4);
                        tb().setSelItalic(true);
                    } else {
                        tb().select(tb().length(), 0);
                        tb().setSelText(QStringLiteral("!"));
                    }
                }
                ui.boxes.clear();
                ui.buttons.clear();
                ui.buttons << MsgResult::Cancel;
                if (then == "close") {
                    form->close();
                    EXPECT_EQ(form->isClosed(), !changed);
                } else {
                    ui.files.clear();
                    ui.files << path(QStringLiteral("other.txt"));
                    run(QString::fromStdString(then));
                }
                EXPECT_EQ(questions(), changed ? 1 : 0);
            }
        }
    }
    EXPECT_EQ(readAll(path(QStringLiteral("a.txt"))), kSaved);
}

TEST_F(Open, NoAnswerWritesANewDocumentOverTheLastFile) {
    const QString a = path(QStringLiteral("a.txt"));
    const QString other = path(QStringLiteral("other.txt"));
    writeFile(a, kSaved);
    writeFile(other, "other");
    const auto openSaveAndNew = [&] {
        ui.files << a;
        run(QStringLiteral("mnufileopen"));
        ui.files << a;
        run(QStringLiteral("mnufilesave"));
        run(QStringLiteral("mnufilenew"));
        ui.boxes.clear();
        ui.files.clear();
    };
    // Untouched, the new document lets Open go on without a question.
    openSaveAndNew();
    ui.files << other;
    run(QStringLiteral("mnufileopen"));
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(tb().text(), QStringLiteral("other"));

    // Typed in, it is asked about; Yes and Enter in the save dialog do not
    // write over the last file, since the dialog proposes no name.
    openSaveAndNew();
    setDocument(QStringLiteral("новое"));
    ui.buttons << MsgResult::Yes;
    ui.files << QString() << other;
    run(QStringLiteral("mnufileopen"));
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(ui.dialogStarts.last(), dir.path() + u'/');
    EXPECT_EQ(tb().text(), QStringLiteral("новое"));
    EXPECT_EQ(readAll(a), kSaved);
}

TEST_F(Open, TheKindRuleIsOneAndIgnoresLetterCase) {
    writeFile(path(QStringLiteral("page.HTM")), "<b>\xEF\xF0\xE8</b>\r\n");
    writeFile(path(QStringLiteral("page.html")), "<i>x</i>");
    writeFile(path(QStringLiteral("X.RTF")), "{\\rtf1\\ansi \\b bold\\b0\\par}");
    writeFile(path(QStringLiteral("letter")), "plain");
    struct Case {
        const char* name;
        bool html;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"page.HTM", true, "<b>при</b>", "Quillet HTML Mode"},
        {"page.html", true, "<i>x</i>", "Quillet HTML Mode"},
        {"X.RTF", false, "bold", "Quillet"},
        {"letter", false, "plain", "Quillet"},
    };
    for (const char* how : {"open", "drop", "start-up"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how) + " " + c.name);
            const QString file = path(QString::fromLatin1(c.name));
            startWith(QString());
            // The other mode first, for the file to change.
            run(c.html ? QStringLiteral("mnufilenew") : QStringLiteral("mnufilenewhtml"));
            if (std::string(how) == "open") {
                ui.files << file;
                run(QStringLiteral("mnufileopen"));
            } else if (std::string(how) == "drop") {
                drop(file);
            } else {
                startWith(file);
            }
            EXPECT_EQ(state().htmlMode, c.html);
            EXPECT_EQ(form->isMenuEnabled(QStringLiteral("htm")), c.html);
            EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.title));
            EXPECT_EQ(tb().text(), QString::fromUtf8(c.text));
            EXPECT_EQ(form->sizeComboText(), QStringLiteral("12"));
            EXPECT_EQ(state().documentPath, file);
            EXPECT_FALSE(form->unsavedChanges());
            EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
        }
    }
}

TEST_F(Open, AStartUpPageSavesBackUnderItsNameByteForByte) {
    const QString page = path(QStringLiteral("page.HTM"));
    const QByteArray bytes = "<html>\r\n<p>\xEF\xF0\xE8\xE2\xE5\xF2</p>\r\n</html>\r\n";
    writeFile(page, bytes);
    startWith(page);
    ui.files << QString(); // Enter: the name the dialog proposes
    run(QStringLiteral("mnufilesave"));
    EXPECT_EQ(ui.dialogStarts.last(), page);
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    EXPECT_EQ(readAll(page), bytes);
}

TEST_F(Open, SaveAsStartsAtTheOpenedFile) {
    const QString a = path(QStringLiteral("a.txt"));
    writeFile(a, kSaved);
    ui.cd().fileName = QStringLiteral("/elsewhere/last.txt"); // the folder last used
    ui.files << a;
    run(QStringLiteral("mnufileopen"));
    ui.files << QString();
    run(QStringLiteral("mnufilesave"));
    EXPECT_EQ(ui.dialogStarts.last(), a);
    EXPECT_EQ(readAll(a), kSaved);
}

TEST_F(Open, WhatCannotBeReadChangesNothing) {
    run(QStringLiteral("mnufilenewhtml"));
    setDocument(QStringLiteral("остаётся"));
    for (const QString& p : {path(QStringLiteral("gone.txt")), dir.path()}) {
        SCOPED_TRACE(p.toStdString());
        ui.boxes.clear();
        ui.buttons << MsgResult::No; // the typed text is let go, if the file can be read
        drop(p);
        EXPECT_EQ(tb().text(), QStringLiteral("остаётся"));
        EXPECT_TRUE(state().htmlMode);
        EXPECT_TRUE(form->unsavedChanges());
        EXPECT_EQ(state().documentPath, QString());
        ASSERT_FALSE(ui.boxes.isEmpty());
        EXPECT_EQ(ui.boxes.last().icon, MsgIcon::Critical);
    }
}

TEST_F(Open, AnUntouchedFormattedFileAsksNothingOnceShown) {
    const QString fixtures = QStringLiteral(QUILLET_SOURCE_DIR "/tests/office/fixtures/");
    for (const char* name : {"lo.docx", "lo.odt", "source.rtf"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(fixtures + QString::fromLatin1(name), file));
        startWith(file);
        showWindow();
        QTest::qWait(50);
        EXPECT_FALSE(form->unsavedChanges());
        form->close();
        EXPECT_TRUE(form->isClosed());
        EXPECT_EQ(questions(), 0);
    }
}
