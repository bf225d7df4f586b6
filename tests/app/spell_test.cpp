// The spelling check in the real window: underlines, the context menu, the
// switch and the check command.
#include "app/accesskeys.h"
#include "app/form1.h"
#include "app/spellsupport.h"
#include "platform/scriptedservices.h"
#include "spell/speller.h"
#include "testfiles.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both are needed, as the texts below mix Russian and English words.
bool dictionariesInstalled() {
    return QFile::exists(QStringLiteral("/usr/share/hunspell/ru_RU.dic")) &&
           QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic"));
}

// Each test opens one window over scripted services: answers are queued in ui.buttons before a
// command runs, and the boxes it shows are read from ui.boxes afterwards. Positions given to the
// helpers are character offsets into the document, counted from 0.
class SpellWindow : public ::testing::Test {
protected:
    // Declared ahead of form, which is built over it, and so destroyed after it.
    ScriptedServices ui;
    std::unique_ptr<Form1> form;
    QTemporaryDir dir;

    // A window over a checker of its own, whose personal list lies in the
    // test's folder; `dictionaries` false gives it none to find.
    void open(bool dictionaries = true, const QByteArray& settings = {}) {
        if (dictionaries && !dictionariesInstalled())
            GTEST_SKIP() << "hunspell-ru and hunspell-en-us are not installed (tools/deps.sh)";
        // The folder named none is never created, so a checker pointed at it finds no dictionary
        // even where the system has them.
        const QStringList dirs = dictionaries ? spell::Speller::standardDictionaryDirs()
                                              : QStringList{dir.filePath(QStringLiteral("none"))};
        Form1::StartOptions o;
        o.settingsPath = path(QStringLiteral("settings"));
        // Written before load(), which reads it. With no settings given there is no file, and the
        // window starts from its defaults, with the spelling switch on.
        if (!settings.isEmpty()) {
            writeFile(o.settingsPath, settings);
        }
        o.speller = std::make_shared<spell::Speller>(dirs, personal());
        form = std::make_unique<Form1>(ui);
        ASSERT_TRUE(form->load(o));
        form->show();
        // Only text in view is checked, so the window has to be on the screen with its real size
        // before a test asks for underlines.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void run(const QString& name) { ASSERT_TRUE(form->runCommand(name)) << name.toStdString(); }
    QString personal() const { return path(QStringLiteral("data/dictionary.txt")); }
    DocumentControl& tb() { return form->tb(); }
    SpellSupport& spell() { return form->spell(); }
    void setDocument(const QString& text) {
        tb().setText(text);
        tb().setSelStart(0);
    }
    // Refreshes first, so a test gets the present state at once and need not wait for the pause
    // after typing. The words come in document order.
    QStringList underlined() {
        spell().underliner().refresh();
        QStringList out;
        for (const spell::DocWord& w : spell().underliner().underlined())
            out << w.text;
        return out;
    }
    // The context menu as the menu key puts it up over a document position.
    QStringList menuAt(int docPos) {
        QMenu* popup = form->menuFor(QStringLiteral("popup"));
        // Fills the menu without showing it. The entries stay in the popup afterwards, and
        // choose() picks from them, so menuAt() has to be called first.
        spell().preparePopup(popup, docPos);
        QStringList out;
        for (QAction* a : popup->actions())
            out << (a->isSeparator() ? QStringLiteral("—") : captionOf(a));
        return out;
    }
    // Triggers the first entry with this caption in the popup as it was last prepared. A caption
    // that is not there is recorded as a failure, but the test goes on.
    void choose(const QString& caption) {
        for (QAction* a : form->menuFor(QStringLiteral("popup"))->actions())
            if (captionOf(a) == caption) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }
    QStringList messages() const {
        QStringList out;
        for (const BoxRecord& b : ui.boxes)
            out << b.text;
        return out;
    }
};

// The entries the context menu has of its own. They are expected last and in this order, and alone
// when there is nothing to offer.
const QStringList kOwnItems = {QStringLiteral("Вырезать"), QStringLiteral("Копировать"),
                               QStringLiteral("Вставить")};

TEST_F(SpellWindow, UnderlinesTheMisspeltWordsAfterAPause) {
    open();
    EXPECT_TRUE(form->isChecked(SpellSupport::kSwitch));
    // Three words are wrong. The abbreviation in capitals and the web address are in no dictionary
    // either, but must pass.
    setDocument(QStringLiteral("Превет, как дила?\r\nВсё хорошо, МГУ и www.xyzzy.org, ошибкаа"));
    // Right after the change the check is only due, not done; the wait below sees it happen by
    // itself.
    EXPECT_TRUE(spell().underliner().isPending());
    // The pause, then the check, with no help from the test.
    QTRY_COMPARE_WITH_TIMEOUT(spell().underliner().underlined().size(), 3, 5000);
    EXPECT_EQ(underlined(), (QStringList{QStringLiteral("Превет"), QStringLiteral("дила"),
                                         QStringLiteral("ошибкаа")}));
    // The underline is drawn, not written: no character of the document
    // carries it.
    for (QTextBlock b = tb().document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().underlineStyle(), QTextCharFormat::NoUnderline);

    // The command flips the switch. Off has to clear the marks already drawn, and on again has to
    // find the three words anew although the text has not changed.
    run(SpellSupport::kSwitch);
    EXPECT_FALSE(form->isChecked(SpellSupport::kSwitch));
    EXPECT_TRUE(underlined().isEmpty());
    EXPECT_TRUE(tb().widget()->extraSelections().isEmpty());
    run(SpellSupport::kSwitch);
    EXPECT_EQ(underlined().size(), 3);
}

TEST_F(SpellWindow, OnlyWhatCanBeSeenIsChecked) {
    open();
    QStringList lines(3000, QStringLiteral("Всё хорошо."));
    lines[5] = QStringLiteral("Первая ашибка.");
    lines[1500] = QStringLiteral("Вторая ошипка.");
    // One paragraph of a hundred thousand words: only a stretch of it is read.
    lines[2999] =
        QStringList(100000, QStringLiteral("слово")).join(u' ') + QStringLiteral(" ашипко");
    // The last paragraph has 100000 words of five letters, each followed by a blank, so its
    // mistake begins 600000 characters in. Finding it means reading near the view, not from the
    // paragraph's start.
    setDocument(lines.join(QStringLiteral("\r\n")));
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("ашибка")});
    // The offset is found in text(), where lines end in CR LF, and setSelStart() counts the same
    // way. Moving the caret alone is not enough: the view must follow it, since that decides what
    // is checked.
    tb().setSelStart(tb().text().indexOf(QStringLiteral("ошипка")));
    tb().widget()->ensureCursorVisible();
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("ошипка")});
    tb().setSelStart(tb().length());
    tb().widget()->ensureCursorVisible();
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("ашипко")});
}

TEST_F(SpellWindow, HtmlModeChecksOnlyTheTextBetweenTags) {
    open();
    // Comes before the text is set, because the command replaces the document.
    ASSERT_TRUE(form->runCommand(QStringLiteral("mnufilenewhtml")));
    // The misspelt class value lies inside a tag and must not be reported. The entity ends the
    // first word, which is therefore checked as Превет alone.
    setDocument(QStringLiteral("<p class=\"ашибка\">Превет&nbsp;мир</p>"));
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("Превет")});
}

TEST_F(SpellWindow, TheSavedRtfDoesNotSeeTheUnderlines) {
    open();
    setDocument(QStringLiteral("Превет, как дила?"));
    // Some real formatting, so that the RTF compared below holds more than plain text.
    tb().select(0, 6);
    tb().setSelBold(true);
    // Makes sure that underlines are there when the first RTF is taken; without them the
    // comparison would prove nothing.
    ASSERT_EQ(underlined().size(), 2);
    const QByteArray on = tb().textRTF();
    const QString text = tb().text();
    run(SpellSupport::kSwitch);
    ASSERT_TRUE(underlined().isEmpty());
    EXPECT_EQ(on, tb().textRTF());
    EXPECT_EQ(tb().text(), text);
}

TEST_F(SpellWindow, TheMenuOffersSuggestionsThenItsOwnItems) {
    open();
    setDocument(QStringLiteral("Мир, превет! Всё хорошо."));
    // The misspelt word covers positions 5 to 10, so 7 is inside it.
    const QStringList menu = menuAt(7);
    ASSERT_GE(menu.size(), 7);
    // Suggestions, a line, what to do with the word, a line, the own items.
    const qsizetype first = menu.indexOf(QStringLiteral("—"));
    // With five suggestions, for example, the first line is entry 5, the two commands are 6 and 7,
    // the second line is 8, and the own items follow from 9.
    const qsizetype sep = menu.indexOf(QStringLiteral("—"), first + 1);
    ASSERT_GE(first, 1);
    EXPECT_LE(first, 5); // at most five suggestions
    EXPECT_TRUE(menu.mid(0, first).contains(QStringLiteral("привет")));
    EXPECT_EQ(sep, first + 3);
    EXPECT_EQ(menu.mid(first + 1, 2), (QStringList{QStringLiteral("Пропустить все"),
                                                   QStringLiteral("Добавить в словарь")}));
    EXPECT_EQ(menu.mid(sep + 1), kOwnItems);
    // Every entry keeps an access key of its own.
    QSet<QChar> keys;
    for (QAction* a : form->menuFor(QStringLiteral("popup"))->actions()) {
        // The access key is the letter behind the ampersand, compared in lower case because the
        // keys do not tell case apart.
        const qsizetype amp = a->text().indexOf(u'&');
        if (a->isSeparator() || amp < 0)
            continue;
        EXPECT_FALSE(keys.contains(a->text()[amp + 1].toLower())) << a->text().toStdString();
        keys.insert(a->text()[amp + 1].toLower());
    }
    // One suggestion at least, two commands and three own items make six, so the loop above has
    // really compared keys.
    EXPECT_GE(keys.size(), 6);
    // A word spelt right, or a blank: the menu as it always was.
    EXPECT_EQ(menuAt(1), kOwnItems);
    // Position 12 is the blank after the exclamation mark.
    EXPECT_EQ(menuAt(12), kOwnItems);
    // Preparing the menu again must first take away what the last call added, or the entries would
    // pile up.
    EXPECT_EQ(menuAt(7).size(), menu.size()); // the last items went
    // With the check off, nothing is offered.
    run(SpellSupport::kSwitch);
    EXPECT_EQ(menuAt(7), kOwnItems);
}

TEST_F(SpellWindow, TheMenuKeyPutsTheSuggestionsUp) {
    open();
    setDocument(QStringLiteral("превет"));
    tb().setSelStart(2);
    DocumentEdit* edit = tb().widget();
    const QPoint at = edit->cursorRect().center();
    // The event carries the place twice, relative to the viewport and on the screen. The reason
    // Keyboard marks it as coming from the menu key, not from a click.
    QContextMenuEvent e(QContextMenuEvent::Keyboard, at, edit->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(edit, &e);
    QMenu* popup = form->menuFor(QStringLiteral("popup"));
    // The menu may come up only after the event has been handled, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 2000);
    QStringList captions;
    for (QAction* a : popup->actions())
        captions << captionOf(a);
    // Looks at the first five entries only, as there are at most five suggestions.
    EXPECT_TRUE(captions.mid(0, 5).contains(QStringLiteral("привет")));
    EXPECT_EQ(captions.mid(captions.size() - 3), kOwnItems);
    popup->hide();
}

TEST_F(SpellWindow, AClickMustBeOverTheWordItself) {
    open();
    setDocument(QStringLiteral("Мир превет\r\nдом"));
    DocumentEdit* edit = tb().widget();
    QMenu* popup = form->menuFor(QStringLiteral("popup"));
    QTextCursor c(tb().document());
    // Position 6 lies within the second word, which covers 4 to 9; its caret rectangle gives a
    // point that is surely over the word.
    c.setPosition(6);
    const QRect inWord = edit->cursorRect(c);
    // Returns the number of entries, separators included. The point is given in the viewport and
    // turned into screen coordinates, which preparePopupAt() takes.
    auto captionsAt = [&](QPoint p) {
        spell().preparePopupAt(popup, edit->viewport()->mapToGlobal(p));
        return popup->actions().size();
    };
    EXPECT_GT(captionsAt(inWord.center()), 4);
    // Far to the right of the line's end the caret would land on the word
    // all the same; the menu stays as it is.
    EXPECT_EQ(captionsAt(QPoint(edit->viewport()->width() - 5, inWord.center().y())), 3);
}

TEST_F(SpellWindow, ASuggestionReplacesTheWordKeepingItsBoldAndUndoes) {
    open();
    setDocument(QStringLiteral("Мир, превет! Всё."));
    tb().select(5, 6);
    tb().setSelBold(true);
    // Takes the selection off the word, so the replacement has to go by the position the menu was
    // prepared for.
    tb().setSelStart(0);
    menuAt(8);
    choose(QStringLiteral("привет"));
    EXPECT_EQ(tb().text(), QStringLiteral("Мир, привет! Всё."));
    tb().select(5, 6);
    EXPECT_EQ(tb().selBold(), Tri::On);
    // The right and the wrong spelling are both six letters long, so positions 4 and 11 are still
    // the blank before the word and the mark after it. Neither may have become bold.
    tb().select(4, 1);
    EXPECT_EQ(tb().selBold(), Tri::Off);
    tb().select(11, 1);
    EXPECT_EQ(tb().selBold(), Tri::Off);
    EXPECT_TRUE(underlined().isEmpty());
    // A single undo has to bring the old word back.
    run(QStringLiteral("Editundo"));
    EXPECT_EQ(tb().text(), QStringLiteral("Мир, превет! Всё."));
}

TEST_F(SpellWindow, IgnoreAllAndTheDictionaryTakeTheUnderlinesAway) {
    open();
    setDocument(QStringLiteral("квиллет и Квиллет; Фывапр"));
    ASSERT_EQ(underlined().size(), 3);
    // Position 2 is in the first word. Ignoring it also clears the capitalised one, but not the
    // third word.
    menuAt(2);
    choose(QStringLiteral("Пропустить все"));
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("Фывапр")});
    // Ignoring leaves nothing on disk; only adding to the dictionary, below, makes the file.
    EXPECT_FALSE(QFile::exists(personal()));
    // The last word begins at 19, so 20 is inside it.
    menuAt(20);
    choose(QStringLiteral("Добавить в словарь"));
    EXPECT_TRUE(underlined().isEmpty());
    EXPECT_EQ(readAll(personal()), QByteArray("Фывапр\n"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SpellWindow, ADictionaryThatCannotBeWrittenIsReported) {
    open();
    // A plain file takes the name of the folder the personal list should lie in, so the list
    // cannot be created there, whatever the user's permissions.
    QFile blocker(path(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setDocument(QStringLiteral("Фывапр"));
    menuAt(2);
    choose(QStringLiteral("Добавить в словарь"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    // The message has to name the file, so the user can tell which path failed.
    EXPECT_TRUE(ui.boxes[0].text.contains(personal()));
    EXPECT_TRUE(underlined().isEmpty()); // passes for this run all the same
}

TEST_F(SpellWindow, TheCheckCommandListsEachMisspeltWordOnce) {
    open();
    // The first case has the word twice in different case, and it is counted once, as first
    // written. In the second, 8 and 9 select "как дила?", so the mistake before the selection is
    // left out. The last skips the class value and parts two words at the entity.
    struct Case {
        const char* text;
        int selStart, selLength; // -1: nothing selected
        bool html;
        const char* message;
    } cases[] = {
        {"Превет, как дила? превет!", -1, 0, false, "Слова с ошибками (2): Превет, дила"},
        {"Превет, как дила?", 8, 9, false, "Слова с ошибками (1): дила"},
        {"Привет, как дела?", -1, 0, false, "Ошибок не найдено."},
        {"", -1, 0, false, "Ошибок не найдено."},
        {"<b class=\"ашипка\">текст&ndash;превет</b>", -1, 0, true, "Слова с ошибками (1): превет"},
    };
    for (const Case& c : cases) {
        // The case before is let go unsaved.
        if (form->unsavedChanges())
            ui.buttons << MsgResult::No;
        ASSERT_TRUE(form->runCommand(c.html ? QStringLiteral("mnufilenewhtml")
                                            : QStringLiteral("mnufilenew")));
        // Drops the save question, so that the count below sees the check's own box alone.
        ui.boxes.clear();
        setDocument(QString::fromUtf8(c.text));
        if (c.selStart >= 0)
            tb().select(c.selStart, c.selLength);
        run(QStringLiteral("formatspell"));
        ASSERT_EQ(ui.boxes.size(), 1) << c.text;
        EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(tb().text(), QString::fromUtf8(c.text).replace(u'\n', QStringLiteral("\r\n")));
    }
}

TEST_F(SpellWindow, WithoutADictionaryTheSwitchIsOffAndSaysWhy) {
    open(false);
    EXPECT_FALSE(form->canRun(SpellSupport::kSwitch));
    form->show();
    // The action's object name is the command's name.
    QAction* a = form->findChild<QAction*>(SpellSupport::kSwitch);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(a->toolTip().contains(QStringLiteral("hunspell-ru")));
    setDocument(QStringLiteral("Превет ашибка"));
    EXPECT_TRUE(underlined().isEmpty());
    EXPECT_EQ(menuAt(2), kOwnItems);
    // The check command can still be run, and warns instead of claiming that no mistakes were
    // found.
    run(QStringLiteral("formatspell"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(tb().text(), QStringLiteral("Превет ашибка"));
}

TEST_F(SpellWindow, TheSwitchIsKeptInTheSettingsFile) {
    // A file from before the switch: seven lines, the check on.
    open(true, "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"\"\r\n");
    // The eighth line, which holds the switch, is missing from this file, and that has to mean on.
    EXPECT_TRUE(form->isChecked(SpellSupport::kSwitch));
    EXPECT_TRUE(form->isChecked(QStringLiteral("setprogexit")));
    run(SpellSupport::kSwitch);
    form->close();
    const QByteArray written = readAll(path(QStringLiteral("settings")));
    // The switch is written as an eighth line behind the seven old ones, which end with the empty
    // quoted string.
    EXPECT_TRUE(written.endsWith("\"\"\r\n#FALSE#\r\n")) << written.toStdString();

    // The first window is gone before the second loads, so the choice can only have come through
    // the file. The second window gets a new checker for the same reason.
    form.reset();
    ui.boxes.clear();
    Form1 again(ui);
    Form1::StartOptions o;
    o.settingsPath = path(QStringLiteral("settings"));
    o.speller =
        std::make_shared<spell::Speller>(spell::Speller::standardDictionaryDirs(), personal());
    EXPECT_TRUE(again.load(o));
    EXPECT_FALSE(again.isChecked(SpellSupport::kSwitch));
    EXPECT_FALSE(again.spell().underliner().isEnabled());
}

TEST_F(SpellWindow, WithoutADictionaryTheStoredChoiceIsKept) {
    // With no dictionary the switch cannot be used, but closing writes the settings all the same.
    // The stored line has to survive that, so the choice still holds once a dictionary is
    // installed.
    open(false, "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"\"\r\n#FALSE#\r\n");
    form->close();
    EXPECT_TRUE(readAll(path(QStringLiteral("settings"))).endsWith("#FALSE#\r\n"));
}

} // namespace
