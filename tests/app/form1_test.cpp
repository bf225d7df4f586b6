/*
 * Drives the main window through its commands with the dialogs answered from a script, then checks
 * the text, the window's state, the files written and the boxes shown. A test queues its answers
 * in ui before run() or close(), because the command takes them while it runs; a file or printer
 * dialog with nothing queued counts as cancelled. Settings pass from one window to the next
 * through a file that close() writes and load() reads. Tests that set the default QLocale put the
 * C locale back on their last line, since the whole process shares it.
 */
#include "formfixture.h"
#include "testfiles.h"

#include "app/accesskeys.h"
#include "app/commandtable.h"
#include "app/formatbar.h"
#include "app/layout.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

TEST_F(FormFixture, MenuBarInItsOrder) {
    // The menus are made when the window is first shown.
    EXPECT_TRUE(form->menuBar()->actions().isEmpty());
    form->show();
    QStringList titles;
    for (QAction* a : form->menuBar()->actions())
        titles << captionOf(a);
    EXPECT_EQ(titles.size(), 8);
    // Menus with nothing built in them yet do not show.
    const QStringList order = {QStringLiteral("Файл"),      QStringLiteral("Правка"),
                               QStringLiteral("Вид"),       QStringLiteral("HTML"),
                               QStringLiteral("Формат"),    QStringLiteral("Вставка"),
                               QStringLiteral("Настройки"), QStringLiteral("Справка")};
    // Starting at -1 lets the first title pass at index 0. The indexes must then grow strictly,
    // which rules out both a wrong order and a repeated menu.
    qsizetype last = -1;
    for (const QString& t : titles) {
        const qsizetype at = order.indexOf(t);
        // indexOf gives -1 for a title outside the list, and the test stops there with its name.
        ASSERT_GE(at, 0) << t.toStdString();
        EXPECT_GT(at, last);
        last = at;
    }
    QStringList file;
    // An entry that opens a submenu is listed by the submenu's object name, a plain item by the
    // action's own.
    for (QAction* a : form->menuFor(QStringLiteral("mnufile"))->actions())
        file << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(file, (QStringList{QStringLiteral("mnufilenew"), QStringLiteral("mnufilenewhtml"),
                                 QStringLiteral("mnufileopen"), QStringLiteral("reopencode"),
                                 QStringLiteral("mnufilesave"), QStringLiteral("mnufileprint"),
                                 QStringLiteral("mnufilepreview"), QStringLiteral("mnufilepdf"),
                                 QStringLiteral("mnufilerecent"), QStringLiteral("mnufileexit")}));
    EXPECT_EQ(form->command(QStringLiteral("mnufilesave"))->shortcut,
              QKeySequence(Qt::CTRL | Qt::Key_T));
}

TEST_F(FormFixture, NewHtmlAndNewSwitchTheMenus) {
    setDocument(QStringLiteral("text"));
    // The text differs from the saved snapshot, so New HTML asks first; No lets it drop the text.
    ui.buttons << MsgResult::No;
    run(QStringLiteral("mnufilenewhtml"));
    EXPECT_TRUE(state().htmlMode);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillet HTML Mode"));
    EXPECT_TRUE(form->isMenuEnabled(QStringLiteral("htm")));
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("formatfichi")));
    EXPECT_FALSE(form->canRun(QStringLiteral("formatclean")) &&
                 form->command(QStringLiteral("formatclean")));
    EXPECT_TRUE(tb().text().isEmpty());
    // The page is empty by now, so no answer is queued for this second switch.
    run(QStringLiteral("mnufilenew"));
    EXPECT_FALSE(state().htmlMode);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillet"));
    EXPECT_FALSE(form->isMenuEnabled(QStringLiteral("htm")));
    EXPECT_TRUE(form->isMenuEnabled(QStringLiteral("formatcode")));
}

TEST_F(FormFixture, SavePlainTextTwiceKeepsOneCopy) {
    setDocument(QStringLiteral("строка\nвторая"));
    const QString p = path(QStringLiteral("a.txt"));
    // One path for each of the two saves.
    ui.files << p << p;
    run(QStringLiteral("mnufilesave"));
    run(QStringLiteral("mnufilesave"));
    // Line breaks go out as CR LF, with one more after the last line. Comparing the whole file
    // shows that the second save replaced the first and did not append to it.
    EXPECT_EQ(readAll(p), cp1251::encode(QStringLiteral("строка\r\nвторая\r\n")));
    EXPECT_EQ(ui.cd().filter, QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|"
                                             "Документ Word (*.docx)|*.docx|"
                                             "Документ OpenDocument (*.odt)|*.odt|"));
    EXPECT_EQ(ui.cd().filterIndex, 1);
    // The snapshot is taken of the text in the editor, not of the encoded bytes with their added
    // line break.
    EXPECT_EQ(state().savedText, TextDigest::of(tb().text()));
}

// An empty savedText means that no save has succeeded yet. Each of the three attempts fails in its
// own way and must leave it empty, or closing would later drop the draft without a question.
TEST_F(FormFixture, SaveThatWritesNothingKeepsTheDocumentUnsaved) {
    setDocument(QStringLiteral("draft"));
    run(QStringLiteral("mnufilesave")); // cancelled dialog
    EXPECT_TRUE(state().savedText.isEmpty());
    ui.files << path(QStringLiteral("letter"));
    run(QStringLiteral("mnufilesave")); // a name Save cannot write
    EXPECT_TRUE(state().savedText.isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("letter"))));
    // Exactly one box after two attempts: the cancelled dialog stays silent, and the refused name
    // gets a message that mentions the .txt ending.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral(".txt")));
    ui.files << path(QStringLiteral("no/such/dir/a.txt"));
    run(QStringLiteral("mnufilesave")); // a failed write
    EXPECT_TRUE(state().savedText.isEmpty());
    // Boxes pile up over the test, so the newest one is read with last().
    EXPECT_EQ(ui.boxes.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.boxes.last().text.contains(QStringLiteral("a.txt")));
}

TEST_F(FormFixture, CharactersOutsideTheCodePageAskBeforeSaving) {
    // Neither ï nor ☺ exists in Windows-1251, so a save would lose them.
    setDocument(QStringLiteral("naïve ☺"));
    const QString p = path(QStringLiteral("x.txt"));
    ui.files << p;
    ui.buttons << MsgResult::No;
    run(QStringLiteral("mnufilesave"));
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_TRUE(state().savedText.isEmpty());
    EXPECT_EQ(ui.boxes.last().icon, MsgIcon::Question);
    // The first run used up its path and its button, so both are queued again for the second.
    ui.files << p;
    ui.buttons << MsgResult::Yes;
    run(QStringLiteral("mnufilesave"));
    // A character that cannot be encoded becomes a single question mark: "naïve ☺" turns into
    // "na?ve ?", then the closing line break.
    EXPECT_EQ(readAll(p), QByteArray("na?ve ?\r\n"));
}

TEST_F(FormFixture, HtmlModeSavesThePageUnderAnyName) {
    run(QStringLiteral("mnufilenewhtml"));
    // The text is set after the switch, because New HTML empties the document.
    setDocument(QStringLiteral("<html>"));
    // In plain text mode a name with no ending is refused; in HTML mode the same kind of name is
    // written just as given.
    ui.files << path(QStringLiteral("page"));
    run(QStringLiteral("mnufilesave"));
    EXPECT_EQ(readAll(path(QStringLiteral("page"))), QByteArray("<html>\r\n"));
    EXPECT_EQ(ui.cd().filter, QStringLiteral("Web - страницы (*.htm)|*.htm"));
}

TEST_F(FormFixture, OpenByTheNamesEnding) {
    // The three bytes are "при" in Windows-1251, so the check on the text also covers the
    // decoding. The hex escape ends at '<', which is not a hex digit.
    writeFile(path(QStringLiteral("page.htm")), "<b>\xEF\xF0\xE8</b>");
    writeFile(path(QStringLiteral("PAGE.HTM")), "upper");
    ui.files << path(QStringLiteral("page.htm"));
    run(QStringLiteral("mnufileopen"));
    EXPECT_EQ(ui.cd().filterIndex, 2);
    EXPECT_EQ(ui.cd().filter, QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|HTML|*.htm|"
                                             "Документ Word (*.docx)|*.docx|"
                                             "Документ OpenDocument (*.odt)|*.odt|"));
    EXPECT_TRUE(state().htmlMode);
    EXPECT_EQ(tb().text(), QStringLiteral("<b>при</b>"));
    EXPECT_EQ(form->sizeComboText(), QStringLiteral("12"));
    // Back to plain text mode first, so that the second open has to turn HTML mode on by itself.
    run(QStringLiteral("mnufilenew"));
    ui.files << path(QStringLiteral("PAGE.HTM"));
    run(QStringLiteral("mnufileopen"));
    EXPECT_TRUE(state().htmlMode); // the ending, whatever its letter case
    EXPECT_EQ(tb().text(), QStringLiteral("upper"));
}

TEST_F(FormFixture, FailedOpenLeavesEverythingAsItWas) {
    run(QStringLiteral("mnufilenewhtml"));
    setDocument(QStringLiteral("precious"));
    ui.files << path(QStringLiteral("gone.txt"));
    // No answers the question about the unsaved text, which is box 0; the message about the
    // missing file is box 1.
    ui.buttons << MsgResult::No;
    run(QStringLiteral("mnufileopen"));
    // Text, mode and title are the old ones, so a file has to be read successfully before anything
    // of the current document is given up.
    EXPECT_EQ(tb().text(), QStringLiteral("precious"));
    EXPECT_TRUE(state().htmlMode);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillet HTML Mode"));
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.boxes[1].text.contains(QStringLiteral("gone.txt")));
}

TEST_F(FormFixture, PrintGoesToTheChosenPrinter) {
    setDocument(QStringLiteral("to paper"));
    run(QStringLiteral("mnufileprint")); // cancelled
    EXPECT_EQ(ui.cd().flags, 265);
    const QString pdf = path(QStringLiteral("out.pdf"));
    ui.printers << pdf;
    // With the selection cleared the dialog gets flags 264 where it had 265: the two values differ
    // only in the lowest bit.
    tb().select(0, 0);
    run(QStringLiteral("mnufileprint"));
    // The chosen printer is a path ending in .pdf, so the output lands in a file whose first bytes
    // can be checked without a real printer.
    EXPECT_EQ(ui.cd().flags, 264);
    EXPECT_EQ(ui.cd().dialogTitle, QStringLiteral("Print"));
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
}

TEST_F(FormFixture, ClosingAsksOnlyWhenTheTextChanged) {
    form->close(); // empty document equals the empty snapshot
    EXPECT_TRUE(form->isClosed());
    EXPECT_TRUE(ui.boxes.isEmpty());
    // The settings are written on closing even though no option was touched.
    EXPECT_TRUE(QFile::exists(form->settingsPath()));
}

TEST_F(FormFixture, ClosingSeesAChangeOfLetterCase) {
    setDocument(QStringLiteral("Text"));
    // The snapshot is set by hand to differ from the text only in the case of one letter. A
    // comparison that ignored case would find them equal and close without asking.
    state().savedText = TextDigest::of(u"text");
    ui.buttons << MsgResult::Cancel;
    form->close();
    EXPECT_FALSE(form->isClosed());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Вы хотите сохранить документ?"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Question);
    // Cancel still writes the settings.
    EXPECT_TRUE(QFile::exists(form->settingsPath()));
}

TEST_F(FormFixture, NoAtTheQuestionEndsKeepingTheSettingsChanged) {
    run(QStringLiteral("settingbit"));
    // A second open window, handed to the form, shows that Exit takes the other windows down too.
    // The pointer is read after the exit, so at that point the window must be hidden but not yet
    // destroyed.
    auto* about = new QWidget;
    about->show();
    form->adoptWindow(QStringLiteral("Form2"), about);
    setDocument(QStringLiteral("unsaved"));
    ui.buttons << MsgResult::No;
    run(QStringLiteral("mnufileexit"));
    EXPECT_TRUE(form->isClosed());
    EXPECT_FALSE(about->isVisible());
    // The option was switched on before the exit, so No gives up the text but not the settings.
    EXPECT_TRUE(loadSettings(form->settingsPath()).settings.joinVSK);
}

TEST_F(FormFixture, YesSavesAndStaysOpen) {
    setDocument(QStringLiteral("keep me"));
    ui.buttons << MsgResult::Yes;
    ui.files << path(QStringLiteral("k.txt"));
    form->close();
    // Yes saves and cancels this close. The text then equals its snapshot, so the second close()
    // goes through with no answer queued.
    EXPECT_FALSE(form->isClosed());
    EXPECT_EQ(readAll(path(QStringLiteral("k.txt"))), QByteArray("keep me\r\n"));
    form->close();
    EXPECT_TRUE(form->isClosed());
}

TEST_F(FormFixture, EscClosesOnlyWithItsOption) {
    // The option starts switched off, so the same key press is tried before and after it is turned
    // on.
    QTest::keyClick(tb().widget(), Qt::Key_Escape);
    EXPECT_FALSE(form->isClosed());
    run(QStringLiteral("setprogexit"));
    EXPECT_TRUE(form->isChecked(QStringLiteral("setprogexit")));
    QTest::keyClick(tb().widget(), Qt::Key_Escape);
    EXPECT_TRUE(form->isClosed());
}

TEST_F(FormFixture, EscInTheMenuBarLeavesTheMenusNotTheWindow) {
    // Alt on its own puts the menu bar in keyboard mode; Esc there backs
    // out of the menus, as a dropdown's Esc closes just the dropdown.
    run(QStringLiteral("setprogexit"));
    form->show();
    // Focus moves and the Alt handling depend on an active window, so the test waits for
    // activation before it sends keys.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    tb().widget()->setFocus();
    QTest::keyPress(tb().widget(), Qt::Key_Alt);
    // The release still carries the Alt modifier, as a real keyboard reports it for the key being
    // let go.
    QTest::keyRelease(tb().widget(), Qt::Key_Alt, Qt::AltModifier);
    QWidget* bar = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QMenuBar*>(bar));
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(form->isClosed());
    EXPECT_EQ(QApplication::focusWidget(), tb().widget());
    // The same key now closes the window, which shows that the option was on and that the menu bar
    // alone held the first Esc back.
    QTest::keyClick(tb().widget(), Qt::Key_Escape);
    EXPECT_TRUE(form->isClosed());
}

TEST_F(FormFixture, RatesAreAskedUntilTheyAreNumbers) {
    // The Russian locale has a decimal comma, which "28,5" needs to count as a number.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Three answers for two rates: "abc" is turned down, "28,5" is then taken for the euro and
    // "90" for the dollar.
    ui.answers << QStringLiteral("abc") << QStringLiteral("28,5") << QStringLiteral("90");
    run(QStringLiteral("settingskurs"));
    EXPECT_DOUBLE_EQ(state().euroRate, 28.5);
    EXPECT_DOUBLE_EQ(state().dollarRate, 90);
    // The four boxes are the euro prompt, the complaint about "abc", the euro prompt again and the
    // dollar prompt.
    ASSERT_EQ(ui.boxes.size(), 4);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Введите курс евро(центы через запятую)"));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Вы выделили не число"));
    EXPECT_EQ(ui.boxes[3].text, QStringLiteral("Введите курс доллара(центы через запятую)"));
    form->close();
    const Settings s = loadSettings(form->settingsPath()).settings;
    EXPECT_DOUBLE_EQ(s.euroRate, 28.5);
    // Rates are stored as whole hundredths, one to a line: 28.5 becomes 2850 and 90 becomes 9000.
    // No decimal sign is written, so the file does not depend on the locale.
    EXPECT_TRUE(readAll(form->settingsPath()).contains("\r\n2850\r\n9000\r\n"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(FormFixture, SettingsComeBackAtTheNextStart) {
    run(QStringLiteral("setprogDOS2WIN"));
    run(QStringLiteral("settingbit"));
    ui.colors << 0x123456;
    run(QStringLiteral("ViewColorBack"));
    ui.files << QStringLiteral("/usr/bin/true");
    run(QStringLiteral("settingscalcpath"));
    form->close();
    // The second window reads what closing wrote, so there is no point in going on if the first
    // one is still open.
    ASSERT_TRUE(form->isClosed());

    // Fresh services with empty queues, so what the second window shows can come only from the
    // settings file.
    ScriptedServices ui2;
    Form1 again(ui2);
    Form1::StartOptions o;
    o.settingsPath = form->settingsPath();
    EXPECT_TRUE(again.load(o));
    EXPECT_TRUE(again.isChecked(QStringLiteral("setprogDOS2WIN")));
    EXPECT_TRUE(again.isChecked(QStringLiteral("settingbit")));
    // An option left alone must come back off; otherwise a load that switched everything on would
    // pass.
    EXPECT_FALSE(again.isChecked(QStringLiteral("setprogexit")));
    EXPECT_EQ(again.tb().backColor(), 0x123456u);
    EXPECT_EQ(again.state().calcPath, QStringLiteral("/usr/bin/true"));
}

TEST_F(FormFixture, CalculatorStartsTheChosenProgram) {
    // With no program chosen, the button launches nothing.
    run(QStringLiteral("Command1"));
    EXPECT_TRUE(ui.launches.isEmpty());
    state().calcPath = QStringLiteral("/usr/bin/galculator");
    run(QStringLiteral("Command1"));
    ASSERT_EQ(ui.launches.size(), 1);
    EXPECT_EQ(ui.launches[0].kind, QStringLiteral("program"));
    EXPECT_EQ(ui.launches[0].target, QStringLiteral("/usr/bin/galculator"));
}

TEST_F(FormFixture, CommandLineDocumentOpensByItsKindAndCountsAsSaved) {
    writeFile(path(QStringLiteral("start.htm")), "<p>hi</p>");
    ScriptedServices ui2;
    Form1 w(ui2);
    Form1::StartOptions o;
    // The path comes wrapped in quotes, as a command line may give it, and load() has to take them
    // off to find the file.
    o.documentPath = QLatin1Char('"') + path(QStringLiteral("start.htm")) + QLatin1Char('"');
    ASSERT_TRUE(w.load(o).ok);
    EXPECT_EQ(w.tb().text(), QStringLiteral("<p>hi</p>"));
    EXPECT_TRUE(w.state().htmlMode);
    w.close();
    EXPECT_TRUE(w.isClosed());
    // No question on closing: the text just loaded is its own snapshot, even though this window
    // never saved it.
    EXPECT_TRUE(ui2.boxes.isEmpty());
}

TEST_F(FormFixture, ViewOptionsMoveTheDocument) {
    const int top = tb().top(), height = tb().height();
    run(QStringLiteral("viewtools"));
    EXPECT_FALSE(form->isChecked(QStringLiteral("viewtools")));
    // The bottom edge stays put: hiding the toolbar moves the top up by 300 and adds the same 300
    // to the height. Hiding the status line then adds 255 below, 555 in total.
    EXPECT_EQ(tb().top(), top - 300);
    EXPECT_EQ(tb().height(), height + 300);
    run(QStringLiteral("vievbar"));
    EXPECT_EQ(tb().height(), height + 300 + 255);
    // The form has not been shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the label itself was hidden.
    EXPECT_FALSE(form->statusLabel()->isVisibleTo(form.get()));
}

TEST_F(FormFixture, StatusLineAfterAResizeAtTheMinimumWidth) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    form->show();
    // The sizes are the window's outer ones, frame included.
    const QSize frame = form->frameGeometry().size() - form->size();
    form->resize(form->px(10815) - frame.width(), form->px(6570, true) - frame.height());
    QCoreApplication::processEvents();
    const QString text = form->statusLabel()->text();
    const QString head = QStringLiteral("Длина =18,9 см  Высота(видимая) = 9,37 см");
    // The 53 blanks are the gap that a resize gives at this width.
    EXPECT_TRUE(text.startsWith(head + QString(53, u' ') + QStringLiteral("Сегодня:")))
        << text.toStdString();
    QLocale::setDefault(QLocale::c());
}

TEST_F(FormFixture, StatusTextFitsItsLineAfterResizeAndTimerTick) {
    // The timer writes a wider gap than Resize; both texts stay whole, the
    // left end included, at the smallest width and at a wide one.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    form->show();
    const QSize frame = form->frameGeometry().size() - form->size();
    for (int asked : {10815, 16000}) {
        form->resize(form->px(asked) - frame.width(), form->px(6570, true) - frame.height());
        QCoreApplication::processEvents();
        // The width is read back from the window and not taken from asked, because the window has
        // the last word on its size and pixels round the twips.
        const int width = layout::pixelsToTwips(form->frameGeometry().width(), form->logicalDpiX());
        const QLabel* label = form->statusLabel();
        for (int divisor : {layout::kResizeGapDivisor, layout::kTimerGapDivisor}) {
            // Both texts are built here with the two divisors, so the test need not wait for the
            // timer.
            const QString text =
                layout::statusText(tb().width(), tb().height(), layout::statusGap(width, divisor),
                                   QDateTime::currentDateTime());
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width())
                << width << " / " << divisor;
        }
    }
    QLocale::setDefault(QLocale::c());
}

// Listing the fonts and measuring the status text cost more than the rest
// of start-up, so a window that is not shown does neither until asked.
TEST(FormStartUp, FontBoxAndStatusFontWaitForTheWindowToBeShown) {
    ScriptedServices ui;
    ui.fonts = {QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    {
        Form1 w(ui);
        EXPECT_TRUE(w.load({}));
        const QComboBox* box = w.formatBar()->fontBox();
        // An empty box after load() shows that the fonts were not listed yet; showing the window
        // brings in both.
        EXPECT_EQ(box->count(), 0);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(box->count(), 2);
        EXPECT_EQ(w.fontComboText(), QStringLiteral("Times New Roman"));
        // The text is fitted to its line once the window is seen.
        const QString text = w.statusLabel()->text();
        // Blanks at either end are left out of the measure, since losing them would cut off no
        // visible text.
        EXPECT_LE(w.statusLabel()->fontMetrics().horizontalAdvance(text.trimmed()),
                  w.statusLabel()->contentsRect().width());
    }
    // Never shown: the box is filled when a command or a script asks for it.
    Form1 hidden(ui);
    EXPECT_TRUE(hidden.load({}));
    // Setting the name is enough to fill the box of a window that stays hidden, and with the whole
    // list, not just the name asked for.
    hidden.setFontComboText(QStringLiteral("Arial"));
    EXPECT_EQ(hidden.fontComboText(), QStringLiteral("Arial"));
    EXPECT_EQ(hidden.formatBar()->fontBox()->count(), 2);
}

TEST_F(FormFixture, WindowSnapsBackToItsSmallestSize) {
    form->show();
    form->resize(100, 40);
    QCoreApplication::processEvents();
    // One pixel of slack for rounding between twips and pixels.
    EXPECT_GE(form->frameGeometry().width(), form->px(10815) - 1);
    EXPECT_GE(form->frameGeometry().height(), form->px(1261, true) - 1);
}

TEST_F(FormFixture, DroppedFileReplacesTheDocumentDroppedTextTheSelection) {
    writeFile(path(QStringLiteral("dropped.htm")), "<i>x</i>");
    setDocument(QStringLiteral("old"));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path(QStringLiteral("dropped.htm")))});
    // Dropping a file replaces the document, so the unsaved "old" is asked about first.
    ui.buttons << MsgResult::No;
    // The widget's signal is sent directly, which spares the test a real drag with the mouse.
    Q_EMIT tb().widget()->dataDropped(&files);
    QCoreApplication::processEvents(); // the file is taken once the drop is over
    EXPECT_EQ(tb().text(), QStringLiteral("<i>x</i>"));
    EXPECT_TRUE(state().htmlMode); // a page, as the open dialog takes it
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillet HTML Mode"));
    EXPECT_EQ(ui.cd().fileName, path(QStringLiteral("dropped.htm")));

    // Only HTML is on offer here, and it goes in as its plain words, without the tags.
    QMimeData html;
    html.setHtml(QStringLiteral("<b>bold</b> words"));
    tb().select(0, tb().length());
    Q_EMIT tb().widget()->dataDropped(&html);
    EXPECT_EQ(tb().text(), QStringLiteral("bold words"));
    setDocument(QStringLiteral("<i>x</i>"));

    // A marker: dropped text has no file behind it and must leave the remembered name alone.
    ui.cd().fileName = QStringLiteral("kept");
    // Four characters from index 3 of "<i>x</i>" are "x</i". TEXT takes their place between "<i>"
    // and the last ">", giving "<i>TEXT>".
    tb().select(3, 4);
    QMimeData text;
    text.setText(QStringLiteral("TEXT"));
    Q_EMIT tb().widget()->dataDropped(&text);
    EXPECT_EQ(tb().text(), QStringLiteral("<i>TEXT>"));
    EXPECT_EQ(ui.cd().fileName, QStringLiteral("kept"));
}

TEST_F(FormFixture, CtrlZReachesTheWindowsUndoNotTheEditors) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    tb().setFocus();
    setDocument(QStringLiteral("snapshot"));
    // The undo goes back to this snapshot, so the text is changed only after it is taken.
    tb().takeUndoSnapshot();
    setDocument(QStringLiteral("changed"));
    QTest::keyClick(tb().widget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tb().text(), QStringLiteral("snapshot"));
    // F4 runs the other way and brings back the text that the undo replaced.
    QTest::keyClick(tb().widget(), Qt::Key_F4);
    EXPECT_EQ(tb().text(), QStringLiteral("changed"));
}

TEST_F(FormFixture, LosingTheFocusRecordsTheUndoSnapshot) {
    setDocument(QStringLiteral("before"));
    // Sent by hand, so the test needs neither a shown window nor a second widget to take the
    // focus.
    Q_EMIT tb().widget()->focusLost();
    setDocument(QStringLiteral("after"));
    run(QStringLiteral("Editundo"));
    EXPECT_EQ(tb().text(), QStringLiteral("before"));
}

TEST_F(FormFixture, EveryMenuItemOfTheTableIsInItsMenu) {
    for (const Command& c : form->commands()) {
        // Only commands that do something and name a menu as their parent are looked up; submenus,
        // toolbar buttons and entries without a parent are passed over.
        if (c.submenu || !c.run || c.parent == kToolbar || c.parent.isEmpty())
            continue;
        QMenu* m = form->menuFor(c.parent);
        // The menu is used right below, so a missing one ends the test with the names of the
        // command and its parent.
        ASSERT_NE(m, nullptr) << c.name.toStdString() << " in " << c.parent.toStdString();
        bool found = false;
        for (QAction* a : m->actions())
            found = found || a->objectName() == c.name;
        EXPECT_TRUE(found) << c.name.toStdString();
    }
}

TEST_F(FormFixture, TheDocumentHasTheFocusWhenTheWindowFirstShows) {
    // Keys typed at once go into the document; on the bar's first button a
    // blank would run New and throw the command-line document away.
    setDocument(QStringLiteral("from the command line"));
    // The caret goes to the end, so the typed blank must show up as the last character.
    tb().select(tb().length(), 0);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), tb().widget());
    // The key goes to whichever widget has the focus, not straight to the document, so a wrong
    // first focus would also show in the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(tb().text(), QStringLiteral("from the command line "));
}
