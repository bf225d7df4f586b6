// The window as a person meets it: boxes that can be left, dialogs whose
// Cancel changes nothing, failed launches that say so, the keyboard back in
// the text after the bar, and a window that fits its screen.
#include "formfixture.h"

#include "app/formatbar.h"
#include "document/documentedit.h"
#include "text/cp1251.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace {

// Runs the form's commands by name against scripted services: a test queues answers, colours,
// files or buttons in ui, runs a command, then reads back the boxes and launches that ui recorded
// and what became of the text. A question that finds nothing queued is cancelled, which is how the
// tests reach Cancel. The records pile up until they are cleared, so a count of boxes is taken
// from a new fixture or just after a clear. Other tests show the form and send it mouse, key and
// drop events, which need an exposed or active window first.
QStringList messageTexts(const ScriptedServices& ui) {
    QStringList out;
    for (const BoxRecord& b : ui.boxes)
        if (b.kind == u"message")
            out << b.text;
    return out;
}

} // namespace

TEST_F(FormFixture, CancelledInputBoxesEndTheCommandWithNothingChanged) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const struct {
        const char* command;
        bool html;
    } cases[] = {
        {"formatnumNumSystem", false},   {"pastesymbolrndnum", false},
        {"pastesymbolrndsymbol", false}, {"Editfind", false},
        {"editreplace", false},          {"settingskurs", false},
        {"htmleditsize", true},          {"HTMTable", true},
    };
    // A known rate other than zero, so that the check after the loop can tell a rate left alone
    // from one overwritten by a cancelled settingskurs.
    state().euroRate = 30;
    for (const auto& c : cases) {
        run(QString::fromLatin1(c.html ? "mnufilenewhtml" : "mnufilenew"));
        setDocument(QStringLiteral("255"));
        // Drops whatever boxes the set-up raised, so that the count below is of this command's
        // own.
        ui.boxes.clear();
        run(QString::fromLatin1(c.command));
        EXPECT_EQ(tb().text(), QStringLiteral("255")) << c.command;
        // ASSERT rather than EXPECT, because the next check reads the first box.
        ASSERT_EQ(ui.boxes.size(), 1) << c.command << ": no message, no second question";
        EXPECT_TRUE(ui.boxes[0].cancelled) << c.command;
    }
    EXPECT_EQ(state().euroRate, 30);
    // The default locale belongs to the whole process, so it is put back to C for the tests that
    // run after this one.
    QLocale::setDefault(QLocale::c());
}

TEST_F(FormFixture, AnEmptyOrWrongAnswerIsToldAndAskedAgain) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    setDocument(QStringLiteral("255"));
    ui.answers << QString() << QStringLiteral("abc");
    run(QStringLiteral("formatnumNumSystem"));
    EXPECT_EQ(messageTexts(ui), QStringList(2, QStringLiteral("Вы выделили не число")));
    // The order is question, message, question, message, question: five boxes, of which
    // messageTexts picks the two messages.
    EXPECT_EQ(ui.boxes.size(), 5); // two answers told, and the third question cancelled
    EXPECT_EQ(tb().text(), QStringLiteral("255"));

    ui.boxes.clear();
    // The empty answer is told once, and the repeated question then takes 3, so one message is
    // expected here against two above.
    ui.answers << QString() << QStringLiteral("3");
    run(QStringLiteral("pastesymbolrndnum"));
    EXPECT_EQ(messageTexts(ui), QStringList{QStringLiteral("Вы должны вводить целые числа")});
    EXPECT_EQ(tb().length(), 3);
    QLocale::setDefault(QLocale::c());
}

TEST_F(FormFixture, CancelledColourDialogsChangeNothing) {
    // One colour for two runs: the first takes it, and the second finds the queue empty and is
    // cancelled.
    ui.colors << 0x123456;
    run(QStringLiteral("ViewColorBack"));
    run(QStringLiteral("ViewColorBack")); // cancelled
    EXPECT_EQ(tb().backColor(), 0x123456u);

    setDocument(QStringLiteral("text"));
    ui.colors << 0xFFFFFF;
    run(QStringLiteral("formatselfontcolor"));
    run(QStringLiteral("formatselfontcolor")); // cancelled: stays white, not black
    tb().select(1, 1);
    QTextCursor c = tb().cursorFor(1, 1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 255, 255));

    // Queued for a question the close may ask about the text. The settings file read afterwards
    // must hold the colour that was picked, not one left by the cancelled run.
    ui.buttons << MsgResult::No;
    form->close();
    EXPECT_EQ(loadSettings(form->settingsPath()).settings.backColor, 0x123456u);
}

TEST_F(FormFixture, AFailedLaunchNamesWhatCouldNotBeOpened) {
    ui.launchesFail = true;
    for (const char* name : {"helpdoc", "helpsite", "helpmail"}) {
        // GTEST_SKIP returns from the whole test, so the checks after the loop are not reached
        // either when one of these commands cannot run.
        if (!form->canRun(QString::fromLatin1(name)))
            GTEST_SKIP() << "built without the help menu";
        ui.boxes.clear();
        ui.launches.clear();
        run(QString::fromLatin1(name));
        ASSERT_EQ(ui.launches.size(), 1);
        ASSERT_EQ(ui.boxes.size(), 1) << name;
        // Compared with the target the launch was really given, so the message and the launch
        // cannot drift apart.
        EXPECT_TRUE(ui.boxes[0].text.contains(ui.launches[0].target)) << name;
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    }
    // The help says that it is the help that did not open, why, and where
    // its file is.
    ui.launchFailReason = QStringLiteral("нет программы");
    ui.boxes.clear();
    ui.launches.clear();
    if (form->canRun(QStringLiteral("helpdoc"))) {
        run(QStringLiteral("helpdoc"));
        ASSERT_EQ(ui.boxes.size(), 1);
        // launchesFail is still set, so this launch fails as well; the reason it now gives must
        // follow the colon.
        EXPECT_TRUE(ui.boxes[0].text.startsWith(
            QStringLiteral("Не удалось открыть справку: нет программы.")))
            << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[0].text.contains(ui.launches[0].target));
    }
    // The same kind of command with launches working must stay silent, which ties the message to
    // the failure and not to the launch.
    ui.launchesFail = false;
    ui.boxes.clear();
    run(QStringLiteral("helpsite"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(FormFixture, TheCalculatorIsChosenAmongProgramsOrAllFiles) {
    ui.files << QStringLiteral("/usr/bin/true");
    run(QStringLiteral("settingscalcpath"));
    EXPECT_EQ(state().calcPath, QStringLiteral("/usr/bin/true"));
    const CommonDialogState& cd = ui.cd();
    EXPECT_EQ(qtNameFilters(cd.filter),
              (QStringList{QStringLiteral("Программы (*)"), QStringLiteral("Все файлы (*)")}));
    // The filter index counts too: the dialog must be left on the programs entry, not on the one
    // for all files.
    EXPECT_TRUE(isProgramsFilter(cd.filter, cd.filterIndex));
}

TEST_F(FormFixture, WhatIsHiddenLeavesItsRoomToTheDocument) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget* doc = tb().widget();
    // The geometry with nothing hidden is the measure for the rest of the test; pixel sizes
    // written in here would depend on the fonts and the screen.
    const QRect shown = doc->geometry();
    run(QStringLiteral("viewtools"));
    EXPECT_FALSE(form->formatBar()->isVisible());
    EXPECT_EQ(doc->geometry().top(), 0); // the first line is not under the bar's row
    // The bottom has not moved, because what vievbar hides is still there and keeps its room.
    EXPECT_EQ(doc->geometry().bottom(), shown.bottom());
    run(QStringLiteral("vievbar"));
    const QRect bothHidden = doc->geometry();
    EXPECT_GT(bothHidden.bottom(), shown.bottom());

    // A resize keeps what the options give.
    form->resize(form->size() + QSize(0, 40));
    // Lets pending resize and layout events be handled before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->geometry().top(), 0);
    // All 40 added pixels go to the document: a height of 500 must become 540.
    EXPECT_EQ(doc->geometry().height(), bothHidden.height() + 40);

    run(QStringLiteral("viewtools"));
    run(QStringLiteral("vievbar"));
    EXPECT_TRUE(form->formatBar()->isVisible());
    EXPECT_EQ(doc->geometry().top(), shown.top());
    // The window is still 40 pixels taller than at the start, so the height comes back to the
    // first one plus 40, not to the first one.
    EXPECT_EQ(doc->geometry().height(), shown.height() + 40);
}

TEST_F(FormFixture, TheWindowNeverNeedsMoreThanTheScreen) {
    // Magnified twice, the offscreen screen is far smaller than the window
    // would be: the test runs itself again that way.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        // Qt reads the scale factor when the application object is made, so it cannot be changed
        // in this process. The child finds the variable set, skips this branch and does the real
        // checks, so it does not start a further copy.
        QProcess again;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        again.setProcessEnvironment(env);
        again.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=FormFixture.TheWindowNeverNeedsMoreThanTheScreen")});
        // Waits up to 60 seconds; ASSERT stops here on a timeout, since there would be no exit
        // code to judge yet.
        ASSERT_TRUE(again.waitForFinished(60000));
        // The child's failures show here only as a nonzero exit code, so its output is added to
        // the message.
        EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardOutput().toStdString();
        return;
    }
    const QRect room = form->screen()->availableGeometry();
    ASSERT_LT(room.width(), form->px(10815)) << "the screen is not small enough to tell";
    form->show();
    QCoreApplication::processEvents();
    EXPECT_LE(form->frameGeometry().width(), room.width());
    EXPECT_LE(form->frameGeometry().height(), room.height());
    // Made as small as it goes, it snaps back to no more than the screen.
    form->resize(10, 10);
    QCoreApplication::processEvents();
    EXPECT_LE(form->frameGeometry().width(), room.width());
    // The lower bound shows that the minimum size still holds and is only cut down to the screen:
    // with 400 pixels of room, a width from 398 to 400 passes.
    EXPECT_GE(form->frameGeometry().width(), room.width() - 2);
}

namespace {

// A window shown and active, with the keyboard in the document.
void activate(Form1& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    // Qt reports a focus widget only while one of its windows is active, so the focus is set after
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.tb().widget()->setFocus();
}

} // namespace

TEST_F(FormFixture, TypingAfterABarControlGoesIntoTheDocument) {
    activate(*form);
    FormatBar* bar = form->formatBar();
    for (const char* name : {"Command13", "Command14", "Command8", "Command3", "toolsmark"}) {
        setDocument(QStringLiteral("ab"));
        // The caret stands between a and b, so the letter typed after the click must give aXb. The
        // key goes to whichever widget has the focus, and a button that kept it would leave the
        // text unchanged.
        tb().select(1, 0);
        QTest::mouseClick(bar->button(QString::fromLatin1(name)), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), tb().widget()) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        EXPECT_TRUE(tb().text().startsWith(QStringLiteral("aXb"), Qt::CaseInsensitive)) << name;
    }

    // The size box: Enter with a size hands the keyboard back; a size it
    // cannot take keeps it there, to be put right.
    QComboBox* size = bar->sizeBox();
    size->setFocus();
    size->setEditText(QStringLiteral("14"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tb().widget());
    size->setFocus();
    size->setEditText(QStringLiteral("abc"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(messageTexts(ui).last(), QStringLiteral("Вводите целые числа"));
    EXPECT_TRUE(size->hasFocus());
}

TEST_F(FormFixture, StateButtonsShowTheFormatAtTheCaret) {
    // Command8 is down in a new document and must come up once Command9 is run: the two exclude
    // each other.
    EXPECT_TRUE(form->formatBar()->button(QStringLiteral("Command8"))->isChecked());
    setDocument(QStringLiteral("plain bold"));
    tb().select(6, 4);
    run(QStringLiteral("Command13"));
    tb().select(0, 0);
    run(QStringLiteral("Command9")); // centred
    FormatBar* bar = form->formatBar();
    const auto pressed = [&](const char* name) {
        return bar->button(QString::fromLatin1(name))->isChecked();
    };
    // Position 8 is inside "bold", which covers 6 to 9; position 2, used further down, is inside
    // "plain".
    tb().widget()->setTextCursor(tb().cursorFor(8, 0));
    EXPECT_TRUE(pressed("Command13"));
    // Announced as a button that is pressed, not as a check box.
    QAccessibleInterface* bold =
        QAccessible::queryAccessibleInterface(bar->button(QStringLiteral("Command13")));
    EXPECT_EQ(bold->role(), QAccessible::Button);
    EXPECT_TRUE(bold->state().checkable);
    EXPECT_TRUE(bold->state().checked);
    // Alignment belongs to the whole paragraph, so it shows here although the command was run with
    // the caret at 0.
    EXPECT_TRUE(pressed("Command9"));
    EXPECT_FALSE(pressed("Command8"));
    EXPECT_FALSE(pressed("Command14"));
    tb().widget()->setTextCursor(tb().cursorFor(2, 0));
    EXPECT_FALSE(pressed("Command13"));
    // Bold on a caret is the state for what is typed next.
    run(QStringLiteral("Command14"));
    EXPECT_TRUE(pressed("Command14"));
    for (const QString& name : FormatBar::stateButtonNames())
        EXPECT_TRUE(bar->button(name)->isCheckable()) << name.toStdString();
}

TEST_F(FormFixture, TheFontBoxShowsTheFamilyInUseAndEachFamilyOnce) {
    QComboBox* box = form->formatBar()->fontBox();
    // QFontInfo gives the family really used, which may differ from the one the font asks for.
    const QString used = withoutFoundry(QFontInfo(tb().document()->defaultFont()).family());
    EXPECT_FALSE(used.isEmpty());
    EXPECT_EQ(form->fontComboText(), used);
    QSet<QString> seen;
    for (int i = 0; i < box->count(); ++i) {
        const QString f = box->itemText(i);
        EXPECT_FALSE(f.endsWith(u']')) << f.toStdString();
        // Names are compared case-folded, so two entries that differ only in case count as a
        // repeat.
        EXPECT_FALSE(seen.contains(f.toCaseFolded())) << f.toStdString();
        seen.insert(f.toCaseFolded());
    }
}

TEST_F(FormFixture, TextFromAnotherProgramGoesWhereItIsDropped) {
    activate(*form);
    setDocument(QStringLiteral("one two"));
    tb().select(0, 3); // the caret and selection are elsewhere
    DocumentEdit* edit = tb().widget();
    // The point just before "two", in viewport coordinates; the events go to the viewport because
    // that is where a scroll area receives them.
    const QPoint at = edit->cursorRect(tb().cursorFor(4, 0)).center();
    QMimeData data;
    data.setText(QStringLiteral("X"));
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A drop follows an enter in a real drag, so the enter is sent first although it is built
    // second.
    QApplication::sendEvent(edit->viewport(), &enter);
    QApplication::sendEvent(edit->viewport(), &drop);
    // "one " takes positions 0 to 3, so X lands at 4, and the selected "one" is not replaced.
    EXPECT_EQ(tb().text(), QStringLiteral("one Xtwo"));
}
