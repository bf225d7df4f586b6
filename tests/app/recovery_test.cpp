// The recovery copy of an unsaved document: written after a pause, gone
// once the document is saved, replaced or closed, and offered at the next
// start when its window did not end.
#include "formfixture.h"

#include "app/recovery.h"
#include "app/recoveryfile.h"
#include "app/recoverynotice.h"
#include "rtf/rtf.h"
#include "testfiles.h"
#include "tinydisk.h"
#include "typetext.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden files are listed as well, so a leftover cannot escape the checks. A copy with its lock
// counts as two, and a folder that does not exist yet gives an empty list, which lets tests call
// this before anything has been written.
QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(RecoveryFile, RoundTripAndDamage) {
    RecoveryHeader h;
    // The header is made of lines of the form key=value, so a name with a line break and an equals
    // sign would break it if written as it is. It has to come back exactly, along with the percent
    // sign.
    h.fileName = QStringLiteral("/дом/письмо\n=%.rtf");
    h.kind = QStringLiteral("rtf");
    // The time is fixed and in UTC, so the comparison after decoding does not depend on the
    // machine's time zone.
    h.time = QDateTime(QDate(2026, 12, 20), QTime(17, 52, 59), Qt::UTC);
    h.htmlMode = true;
    h.lineBreaks = QStringLiteral("LF");
    h.finalBreak = false;
    // An entry with no field of its own in the header is kept in other and must survive the round
    // trip.
    h.other.insert(QStringLiteral("later"), QStringLiteral("kept"));
    const QByteArray rtf = "{\\rtf1 \\b x\\b0\\par}";
    const QByteArray bytes = encodeRecovery(h, rtf);
    EXPECT_TRUE(bytes.startsWith("Quillet recovery 1\nname="));
    // The test sets no encoding, so this value is the header's default.
    EXPECT_TRUE(bytes.contains("\nencoding=Windows-1251\n"));
    const RecoveryRead r = decodeRecovery(bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r->header.fileName, h.fileName);
    EXPECT_EQ(r->header.kind, h.kind);
    EXPECT_EQ(r->header.encoding, QStringLiteral("Windows-1251"));
    EXPECT_EQ(r->header.time, h.time);
    EXPECT_TRUE(r->header.htmlMode);
    EXPECT_EQ(r->header.lineBreaks, QStringLiteral("LF"));
    EXPECT_FALSE(r->header.finalBreak);
    EXPECT_EQ(r->header.other.value(QStringLiteral("later")), QStringLiteral("kept"));
    EXPECT_EQ(r->rtf, rtf);

    // An empty file, foreign text, a copy cut inside the name, a copy cut right after the blank
    // line that ends the header, and a whole header followed by something that is not RTF. Thirty
    // bytes reach past the first line, which takes 19, into the name. Each must fail with a
    // message and not give a partial document.
    for (const QByteArray& bad : {QByteArray(), QByteArray("garbage"), bytes.left(30),
                                  bytes.left(bytes.indexOf("\n\n") + 2),
                                  QByteArray("Quillet recovery 1\nname=x\n\nnot rtf")}) {
        const RecoveryRead b = decodeRecovery(bad);
        EXPECT_FALSE(b.ok) << bad.toStdString();
        EXPECT_FALSE(b.error.isEmpty());
    }
}

// The tests make their windows themselves, since some need two at once or one after another on the
// same folder. The temporary folder belongs to the fixture and so outlives every window made in a
// test body.
class RecoveryInForm1 : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("recovery")); }

    // A main window with its scripted dialogs. The order of the members matters: form is built on
    // ui, and members are destroyed in reverse order, so the window goes before the services it
    // uses.
    struct Window {
        ScriptedServices ui;
        std::unique_ptr<Form1> form;
        Window(const QString& folder, const QString& settings) {
            form = std::make_unique<Form1>(ui);
            // Recovery is switched on and its delays are shortened before load, so the document is
            // followed from the start and the tests do not have to wait for long pauses.
            form->enableRecovery(folder);
            form->recovery()->setDelays(20, 200);
            Form1::StartOptions o;
            o.settingsPath = settings;
            // An ASSERT cannot stand in a constructor, because it expands to a return statement
            // with an expression, so a failed load is noted with EXPECT.
            EXPECT_TRUE(form->load(o));
        }
        DocumentControl& tb() { return form->tb(); }
        // Types as a person would, then waits for the copy to be written.
        bool typeAndWait(const QString& text) {
            tb().widget()->setFocus();
            typeText(tb().widget(), text);
            // pending() is true from the change until its copy is written, so the wait ends as
            // soon as the copy is there. It gives false after ten seconds, which callers turn into
            // a failure.
            return QTest::qWaitFor([&] { return !form->recovery()->pending(); }, 10000);
        }
    };
    // Each call uses the same recovery folder and the same settings file, so a later window finds
    // what an earlier one left behind.
    std::unique_ptr<Window> open() {
        return std::make_unique<Window>(folder(), dir.filePath(QStringLiteral("settings")));
    }
};

TEST_F(RecoveryInForm1, TheCopyHoldsTheDocumentAndGoesOnSaveNewAndClose) {
    auto w = open();
    ASSERT_TRUE(w->typeAndWait(QStringLiteral("привет мир")));
    w->tb().select(0, 6);
    w->tb().setSelBold(true);
    // The bold was set through the control and not by typing, so a fresh copy is asked for here.
    // The wait that follows makes sure the file read below already holds it.
    w->form->recovery()->writeSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->form->recovery()->pending(); }, 10000));
    const QString path = w->form->recovery()->path();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFile::exists(Recovery::lockPathFor(path)));
    const RecoveryRead r = decodeRecovery(readAll(path));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The copy taken slice by slice is the document, formatting and all.
    EXPECT_EQ(r->rtf, w->tb().textRTF());

    // A save removes it, with its lock.
    w->ui.files << dir.filePath(QStringLiteral("saved.rtf"));
    // The folder is listed straight after the command with no wait in between, so both files must
    // be gone by the time it returns.
    ASSERT_TRUE(w->form->runCommand(QStringLiteral("mnufilesave")));
    EXPECT_TRUE(recoveryFiles(folder()).isEmpty());

    // So does New, with any answer that lets the document go.
    ASSERT_TRUE(w->typeAndWait(QStringLiteral("ещё")));
    EXPECT_EQ(recoveryFiles(folder()).size(), 2); // the copy and its lock
    w->ui.buttons << MsgResult::No;
    w->form->runCommand(QStringLiteral("mnufilenew"));
    EXPECT_TRUE(recoveryFiles(folder()).isEmpty());

    // Cancel at closing keeps the copy, since the document stays; No ends
    // the window and removes it.
    ASSERT_TRUE(w->typeAndWait(QStringLiteral("и ещё")));
    w->ui.buttons << MsgResult::Cancel;
    w->form->close();
    EXPECT_EQ(recoveryFiles(folder()).size(), 2);
    // Each question uses up one queued answer, so the second close needs its own. It also shows
    // that a cancelled close leaves the window able to close later.
    w->ui.buttons << MsgResult::No;
    w->form->close();
    EXPECT_TRUE(w->form->isClosed());
    EXPECT_TRUE(recoveryFiles(folder()).isEmpty());
}

TEST_F(RecoveryInForm1, AStartUpFileIsCopiedOnlyOnceItChanges) {
    const QString file = dir.filePath(QStringLiteral("start.txt"));
    // The header's default encoding is Windows-1251, so finding UTF-8 in the copy shows that the
    // value was taken from this file.
    writeFile(file, "на диске\n"); // UTF-8 with LF
    ScriptedServices ui;
    Form1 form(ui);
    form.enableRecovery(folder());
    form.recovery()->setDelays(20, 100);
    Form1::StartOptions o;
    o.documentPath = file;
    ASSERT_TRUE(form.load(o).ok);
    // The wait is longer than both delays set above, so a copy wrongly planned for the untouched
    // file would have been written by now.
    QTest::qWait(200);
    EXPECT_FALSE(form.recovery()->pending());
    EXPECT_TRUE(recoveryFiles(folder()).isEmpty());
    // A command that changes nothing of the file's standing keeps it so.
    ASSERT_TRUE(form.runCommand(QStringLiteral("editselectall")));
    // The whole text is still selected, so the typed character replaces it. That is the first real
    // change to the document and the one that must bring the copy about.
    typeText(form.tb().widget(), QStringLiteral("!"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.recovery()->pending(); }, 10000));
    const RecoveryRead r = decodeRecovery(readAll(form.recovery()->path()));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r->header.fileName, file);
    // The kind tells what the user's own file is. The body of the copy is RTF all the same, as the
    // formatting has to survive.
    EXPECT_EQ(r->header.kind, QStringLiteral("txt"));
    EXPECT_EQ(r->header.encoding, QStringLiteral("UTF-8"));
    EXPECT_EQ(r->header.lineBreaks, QStringLiteral("LF"));
}

TEST_F(RecoveryInForm1, TheCopyIsTheDocumentWithEveryKindOfFormatting) {
    auto w = open();
    DocumentControl& tb = w->tb();
    {
        // The scope object ends with this block, so all the edits are finished before the copy is
        // asked for.
        const CommandScope scope(tb);
        // The last paragraph is far longer than the others, which gives the slice-by-slice copy a
        // long stretch of text inside a single paragraph.
        tb.setText(QStringLiteral("Заголовок\rпервый пункт\rвторой пункт\rтретий\rконец ") +
                   QString(3000, u'ж'));
        tb.select(0, 9);
        tb.setSelFontName(QStringLiteral("DejaVu Sans"));
        tb.setSelFontSize(20);
        tb.setSelAlignment(2);
        // The range starts in the first item and reaches into the third, so the bullet has to
        // apply to three whole paragraphs although two of them may be selected only in part.
        tb.select(11, 30);
        tb.setSelBullet(true);
        // Italic and colour fall inside the bulleted range, so character and paragraph formatting
        // meet in one paragraph.
        tb.select(13, 5);
        tb.setSelItalic(true);
        tb.setSelColor(0x0000FF);
        // Of the 3000 repeated letters, the first 1000 stay plain, the next 1000 are underlined
        // and the last 1000 are plain again. The underline thus begins and ends inside the
        // paragraph, while the indent belongs to all of it.
        tb.select(tb.length() - 2000, 1000);
        tb.setSelUnderline(true);
        tb.setSelIndent(720);
    }
    w->form->recovery()->writeSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->form->recovery()->pending(); }, 10000));
    const RecoveryRead r = decodeRecovery(readAll(w->form->recovery()->path()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The RTF must be equal byte for byte to what the control gives in one go, so a formatting
    // change lost or doubled where two slices meet would show.
    EXPECT_EQ(r->rtf, tb.textRTF());
}

// A question that takes its time, as a person does: events go on meanwhile.
class SlowServices : public ScriptedServices {
public:
    // Called after the wait and before the answer is taken, so it sees how things stand while the
    // question is still open.
    std::function<void()> whileAsking;
    MsgResult msgBox(const QString& text, MsgButtons set, MsgIcon icon,
                     const QString& title) override {
        // qWait runs the event loop, so timers can fire while the question is open. It lasts
        // longer than the two delays the test below sets, which gives a write every chance to
        // happen too early.
        QTest::qWait(300);
        if (whileAsking)
            whileAsking();
        return ScriptedServices::msgBox(text, set, icon, title);
    }
};

TEST_F(RecoveryInForm1, NothingIsWrittenWhileACommandRuns) {
    SlowServices ui;
    Form1 form(ui);
    form.enableRecovery(folder());
    form.recovery()->setDelays(20, 100);
    EXPECT_TRUE(form.load({}));
    form.tb().widget()->setFocus();
    // There is no wait after the typing, so the copy is still due when the command begins.
    typeText(form.tb().widget(), QStringLiteral("текст"));
    // A count of files is never negative, so if the question were not asked at all, the check for
    // 0 would fail and not pass by chance.
    qsizetype filesWhileAsking = -1;
    ui.whileAsking = [&] { filesWhileAsking = recoveryFiles(folder()).size(); };
    ui.buttons << MsgResult::Cancel;
    ASSERT_TRUE(form.runCommand(QStringLiteral("mnufilenew")));
    EXPECT_EQ(filesWhileAsking, 0);
    // Cancel keeps the document, so the copy held back during the command is still owed. It is
    // written afterwards, together with its lock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.recovery()->pending(); }, 10000));
    EXPECT_EQ(recoveryFiles(folder()).size(), 2);
}

TEST_F(RecoveryInForm1, AnotherStartOffersTheCopyOfAWindowThatDidNotEnd) {
    // Declared outside the block because the copy has to be found again after the window that
    // wrote it is destroyed.
    QString path;
    {
        auto w = open();
        ASSERT_TRUE(w->typeAndWait(QStringLiteral("черновик")));
        path = w->form->recovery()->path();
        // While its window runs, a second window leaves it alone.
        auto second = open();
        // Both windows use the same folder, but the copy's lock is held by the first, so the
        // second has nothing to offer. Closing it must not remove the other window's copy either.
        second->form->offerRecovery();
        EXPECT_TRUE(second->ui.boxes.isEmpty());
        second->form->close();
        EXPECT_TRUE(QFile::exists(path));
        // The first window "crashes": its lock goes the way a dead
        // process's does, and the copy stays.
        QFile keep(path);
        // Leaving the block destroys the window in good order, which is not what a crash does. A
        // duplicate under another name comes through that and is put back afterwards without a
        // lock.
        ASSERT_TRUE(keep.copy(path + QStringLiteral(".keep")));
    }
    // QFile::rename does not overwrite, so its success also shows that the original copy went away
    // with its window.
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".keep"), path));

    // No removes it.
    {
        auto w = open();
        w->ui.buttons << MsgResult::No;
        w->form->offerRecovery();
        ASSERT_EQ(w->ui.boxes.size(), 1);
        // The document never had a file, so the question says "без имени" in place of a name. The
        // time that follows varies from run to run, so only the text before and after it is
        // compared.
        EXPECT_TRUE(w->ui.boxes[0].text.startsWith(
            QStringLiteral("Найден несохранённый документ (без имени, ")));
        EXPECT_TRUE(w->ui.boxes[0].text.endsWith(QStringLiteral("). Восстановить его?")));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(RecoveryInForm1, YesRestoresTheDocumentUnsavedUnderItsName) {
    RecoveryHeader h;
    h.fileName = dir.filePath(QStringLiteral("письмо.rtf"));
    h.kind = QStringLiteral("rtf");
    h.time = QDateTime(QDate(2026, 12, 20), QTime(17, 52), Qt::UTC);
    h.encoding = QStringLiteral("UTF-8 BOM");
    h.lineBreaks = QStringLiteral("CR");
    QDir().mkpath(folder());
    const QString path = QDir(folder()).filePath(QStringLiteral("old.recovery"));
    // A copy written by hand has no lock beside it, so it looks like one left by a window that did
    // not end.
    writeFile(
        path,
        encodeRecovery(h, "{\\rtf1\\ansi\\ansicpg1251 {\\b \\'e6\\'e8\\'f0}\\'ed\\'fb\\'e9\\par}"));
    auto w = open();
    w->ui.buttons << MsgResult::Yes;
    w->form->offerRecovery();
    ASSERT_EQ(w->ui.boxes.size(), 1);
    EXPECT_TRUE(w->ui.boxes[0].text.startsWith(
        QStringLiteral("Найден несохранённый документ (письмо.rtf, ")));
    EXPECT_EQ(w->tb().text(), QStringLiteral("жирный"));
    // The first three letters come from the bold group in the RTF and the other three stand
    // outside it, so this checks that formatting comes back and not just text.
    w->tb().select(0, 3);
    EXPECT_EQ(w->tb().selBold(), Tri::On);
    // The recovered text is not in the user's own file yet, so the window has to treat it as
    // changed, or it could be closed without a question.
    EXPECT_TRUE(w->form->unsavedChanges());
    // The dialog must offer the name from the header and not that of the recovery file.
    EXPECT_EQ(w->ui.cd().fileName, h.fileName);
    // Its next plain-text save writes what the document was written in.
    const textfile::Format expected{textfile::Encoding::Utf8, true, textfile::LineBreak::Cr, true};
    EXPECT_EQ(w->tb().textFormat(), expected);
    // The window keeps it in the same file from now on.
    EXPECT_EQ(w->form->recovery()->path(), path);
    // The window now writes to the file it recovered from, so no second copy is left to be offered
    // at the next start. The file must still decode after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->form->recovery()->pending(); }, 10000));
    EXPECT_TRUE(decodeRecovery(readAll(path)).ok);
}

TEST_F(RecoveryInForm1, AnUnreadableCopyIsReportedOnceAndMovedAside) {
    QDir().mkpath(folder());
    const QString path = QDir(folder()).filePath(QStringLiteral("bad.recovery"));
    // The first line is right, but the blank line and the RTF are missing, so the file is
    // recognised as a recovery copy and still cannot be decoded.
    writeFile(path, "Quillet recovery 1\nname=x\n");
    // Each pass makes a new window and destroys it at the end, as two starts of the program would.
    // The first reports the file and renames it, so the second finds no copy to complain about.
    for (int start = 0; start < 2; ++start) {
        auto w = open();
        w->form->offerRecovery();
        EXPECT_EQ(w->ui.boxes.size(), start == 0 ? 1 : 0);
    }
    EXPECT_FALSE(QFile::exists(path));
    // The content is kept unchanged under the longer name, so nothing the user might still want
    // from it is lost.
    EXPECT_EQ(readAll(path + QStringLiteral(".unreadable")),
              QByteArray("Quillet recovery 1\nname=x\n"));
}

TEST_F(RecoveryInForm1, ALockHeldByALiveProcessIsLeftAlone) {
    QDir().mkpath(folder());
    const QString path = QDir(folder()).filePath(QStringLiteral("held.recovery"));
    writeFile(path, encodeRecovery(RecoveryHeader{}, "{\\rtf1 x\\par}"));
    // The test itself plays the other window. QLockFile records the process that holds a lock, and
    // this one is alive, so the lock does not count as stale. It is declared before the window and
    // therefore held until after the window is gone.
    QLockFile held(Recovery::lockPathFor(path));
    ASSERT_TRUE(held.tryLock(0));
    auto w = open();
    w->form->offerRecovery();
    EXPECT_TRUE(w->ui.boxes.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
}

// A recovery folder that cannot be written: the user is told once for the
// document, the status line says so while it lasts, the copy is tried
// again at the next pause, and the line says when it is written again.
TEST(RecoveryNotice, AFolderThatCannotBeWrittenIsToldOnceAndWhenItWorksAgain) {
    // Root writes into any folder, so it gets a disk mounted read-only.
    std::unique_ptr<TinyDisk> disk;
    // For an ordinary user the mode bits are enough to close a folder, so a plain temporary folder
    // serves.
    QTemporaryDir plain;
    QString folder = plain.filePath(QStringLiteral("recovery"));
    if (::geteuid() == 0) {
        disk = std::make_unique<TinyDisk>(1024);
        // Mounting can be refused even to root, in a container for example. The test is then
        // skipped with the reason, since it has no folder it could make unwritable.
        if (!disk->mounted())
            GTEST_SKIP() << disk->why();
        folder = disk->path(QStringLiteral("recovery"));
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray name = QFile::encodeName(folder);
    // One switch for both cases, true when it worked: the mounted disk is made read-only, or the
    // folder's mode is changed. Mode 0500 still lets the folder be listed and entered but allows
    // no new files, and 0700 gives that back.
    auto setWritable = [&](bool writable) {
        if (disk)
            return disk->makeReadOnly(!writable);
        return ::chmod(name.constData(), writable ? 0700 : 0500) == 0;
    };
    // The folder is created first and closed to writing afterwards, so what fails is writing the
    // copy and not making the folder.
    ASSERT_TRUE(setWritable(false));

    ScriptedServices ui;
    Form1 form(ui);
    form.enableRecovery(folder);
    // The second delay is longer than any wait below, so the attempts seen here come from the
    // pauses after typing.
    form.recovery()->setDelays(20, 60000);
    ASSERT_TRUE(form.load({}));
    int failures = 0, writes = 0;
    // The signal comes for failed attempts as well, with ok false. The conditional yields one of
    // the two counters itself, so the increment acts on that one.
    QObject::connect(form.recovery(), &Recovery::written,
                     [&](bool ok, const QString&) { ++(ok ? writes : failures); });
    form.tb().widget()->setFocus();
    typeText(form.tb().widget(), QStringLiteral("раз"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.boxes.isEmpty(); }, 10000));
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("Не удалось сохранить копию для восстановления: папка «%1» "
                             "недоступна для записи")
                  .arg(folder));
    EXPECT_EQ(form.statusLabel()->text(), RecoveryNotice::failingNote());
    EXPECT_TRUE(recoveryFiles(folder).isEmpty());

    // Tried again at the next pause, told no more.
    typeText(form.tb().widget(), QStringLiteral(" два"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures >= 2; }, 10000));
    // The second failure proves that another attempt was made. The short wait after it gives a
    // second box time to appear before the boxes are counted.
    QTest::qWait(50);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(writes, 0);

    ASSERT_TRUE(setWritable(true));
    // Typing once more starts the next attempt, and this one finds the folder open again.
    typeText(form.tb().widget(), QStringLiteral(" три"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes >= 1; }, 10000));
    EXPECT_EQ(form.statusLabel()->text(), RecoveryNotice::againNote());
    EXPECT_FALSE(form.recoveryNotice()->failing());
    const RecoveryRead r = decodeRecovery(readAll(form.recovery()->path()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The copy is read into a separate document because only its plain text matters here. The
    // words typed while writing failed must be in it along with the last one.
    QTextDocument doc;
    QTextCursor c(&doc);
    ASSERT_TRUE(rtf::read(r->rtf, c));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("раз два три"));
    // The recovery is told in the status line alone, so the count of boxes has not grown.
    EXPECT_EQ(ui.boxes.size(), 1);
    // Removes the copy while its folder can still be written to.
    form.recovery()->discard();
}

TEST_F(RecoveryInForm1, AStartUpFileIsNotLetGoForARecoveredDocument) {
    const QString a = dir.filePath(QStringLiteral("A.txt"));
    writeFile(a, "asked for");
    QDir().mkpath(folder());
    // Each call writes the same file, so at most one copy is there to be offered. No lock is made,
    // which marks it as abandoned, and the header names the document the copy belongs to.
    const auto leaveCopy = [&](const QString& name) {
        RecoveryHeader h;
        h.fileName = name;
        h.kind = recoveryKind(name);
        h.time = QDateTime::currentDateTimeUtc();
        writeFile(QDir(folder()).filePath(QStringLiteral("b.recovery")),
                  encodeRecovery(h, "{\\rtf1 unsaved\\par}"));
    };
    // The caller owns the services and the window, so it can look at both after the start. A
    // failed ASSERT in here leaves only this function and not the test, which then goes on to its
    // own checks.
    const auto start = [&](ScriptedServices& ui, Form1& form) {
        form.enableRecovery(folder());
        Form1::StartOptions o;
        o.documentPath = a;
        ASSERT_TRUE(form.load(o).ok);
        ui.buttons << MsgResult::Yes;
        form.offerRecovery();
    };
    {
        // Another document's copy: it is recovered here, and the file asked
        // for opens in a window of its own.
        leaveCopy(dir.filePath(QStringLiteral("B.txt")));
        ScriptedServices ui;
        Form1 form(ui);
        start(ui, form);
        EXPECT_EQ(form.tb().text(), QStringLiteral("unsaved"));
        ASSERT_EQ(ui.launches.size(), 1);
        EXPECT_EQ(ui.launches[0].kind, QStringLiteral("window"));
        EXPECT_EQ(ui.launches[0].target, a);
        // Leaves no copy behind for the second case, which writes its own.
        form.recovery()->discard();
    }
    {
        // The file's own unsaved changes: they are what the user gets back.
        leaveCopy(a);
        ScriptedServices ui;
        Form1 form(ui);
        start(ui, form);
        EXPECT_EQ(form.tb().text(), QStringLiteral("unsaved"));
        EXPECT_TRUE(ui.launches.isEmpty());
        // The file on disk still holds "asked for", so the recovered text counts as a change that
        // has not been saved.
        EXPECT_TRUE(form.unsavedChanges());
        form.recovery()->discard();
    }
}
