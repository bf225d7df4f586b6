// The main window as a screen reader sees it and as a user without a mouse
// works it: names and roles, access keys, keys that move between the parts
// of the window, the tool windows, and colours that stay readable in a
// dark theme.
#include "formfixture.h"

#include "about/effects.h"
#include "app/accesskeys.h"
#include "app/formatbar.h"
#include "inserts/symboltable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

class WindowAccess : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        showWindow();
    }
    QWidget* doc() { return tb().widget(); }
    static QAccessibleInterface* accessible(QObject* o) {
        return QAccessible::queryAccessibleInterface(o);
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // Every menu of the window, the bar's and the context menu's included.
    QList<QMenu*> allMenus() const {
        QList<QMenu*> out;
        for (const Command& c : form->commands())
            if (QMenu* m = form->menuFor(c.name))
                out << m;
        return out;
    }
};

TEST_F(WindowAccess, ControlsHaveNamesAndRoles) {
    QAccessibleInterface* d = accessible(doc());
    EXPECT_EQ(d->role(), QAccessible::EditableText);
    EXPECT_EQ(d->text(QAccessible::Name), QStringLiteral("Документ"));

    // A combo box is announced by its value with the name of its label.
    FormatBar* bar = form->formatBar();
    for (auto [box, name] : {std::pair(bar->fontBox(), QStringLiteral("Шрифт")),
                             std::pair(bar->sizeBox(), QStringLiteral("Размер шрифта"))}) {
        QAccessibleInterface* a = accessible(box);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        QStringList labels;
        for (const auto& [other, relation] : a->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{name});
    }
    for (const QString& name : FormatBar::buttonNames()) {
        QAbstractButton* b = bar->button(name);
        ASSERT_TRUE(b) << name.toStdString();
        QAccessibleInterface* a = accessible(b);
        EXPECT_EQ(a->role(), QAccessible::Button) << name.toStdString();
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name.toStdString();
        EXPECT_EQ(a->state().checkable, b->isCheckable()) << name.toStdString();
    }

    // The status line: a status bar, read without the gap of blanks.
    QAccessibleInterface* status = accessible(form->statusLabel());
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    const QString spoken = status->text(QAccessible::Name);
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("Длина =")));
    EXPECT_TRUE(spoken.contains(QStringLiteral("см Сегодня:")));
    EXPECT_FALSE(spoken.contains(QStringLiteral("  ")));
    EXPECT_TRUE(form->statusLabel()->text().contains(QStringLiteral("     "))); // shown as given

    // The window's tree: every menu, item and control under it has a name.
    int named = 0;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* a, int depth) {
        if (!a || depth > 8)
            return;
        switch (a->role()) {
        case QAccessible::MenuItem:
        case QAccessible::Button:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::StatusBar:
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << "role " << int(a->role()) << " under "
                << a->parent()->text(QAccessible::Name).toStdString();
            ++named;
            break;
        default:
            break;
        }
        for (int i = 0; i < a->childCount(); ++i)
            walk(a->child(i), depth + 1);
    };
    walk(accessible(form.get()), 0);
    EXPECT_GT(named, 30);
}

// Each menu and item has an underlined letter, none twice in one menu, and
// the captions read from the menus stay exactly those of the commands.
TEST_F(WindowAccess, AccessKeysUniqueInEachMenuCaptionsKept) {
    QList<QList<QAction*>> menus = {form->menuBar()->actions()};
    for (QMenu* m : allMenus())
        menus << m->actions();
    int items = 0;
    for (const QList<QAction*>& actions : menus) {
        QSet<QKeySequence> keys;
        QStringList keyless;
        for (QAction* a : actions) {
            if (a->isSeparator())
                continue;
            ++items;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            const QString caption = captionOf(a);
            if (key.isEmpty())
                keyless << caption;
            EXPECT_TRUE(key.isEmpty() || !keys.contains(key)) << caption.toStdString();
            keys.insert(key);
            const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
            ASSERT_TRUE(form->command(name)) << name.toStdString();
            EXPECT_EQ(caption, form->command(name)->caption);
        }
        // Left without a key only where every sign of the caption is
        // another item's key already (a menu of more tags than letters).
        for (const QString& caption : keyless) {
            for (QChar ch : caption) {
                if (ch.isSpace())
                    continue;
                const QKeySequence taken = QKeySequence::mnemonic(QStringLiteral("&") + ch);
                EXPECT_TRUE(keys.contains(taken))
                    << caption.toStdString() << " could have " << QString(ch).toStdString();
            }
        }
    }
    EXPECT_GT(items, 100);

    // First letters first; a caption with few letters keeps one even when
    // an earlier caption wanted it; a literal "&" stays one; signs serve
    // when letters run out, and a caption with nothing left gets no key.
    EXPECT_EQ(accessKeyTexts({"Файл", "Формат", "Тег a & b", "©"}),
              (QStringList{"&Файл", "Ф&ормат", "&Тег a && b", "&©"}));
    // "а" has one letter only: "аб" takes its other one.
    EXPECT_EQ(accessKeyTexts({"аб", "а"}), (QStringList{"а&б", "&а"}));
    EXPECT_EQ(accessKeyTexts({"аб", "ба", "ба"}).last(), QStringLiteral("ба")); // none left
    EXPECT_EQ(captionOfMenuText(QStringLiteral("&Тег a && b")), QStringLiteral("Тег a & b"));
}

// Alt with a menu's letter opens that menu and types nothing; Alt with any
// other letter types nothing either. F10 opens the first menu.
TEST_F(WindowAccess, AltLetterOpensEachMenuAndTypesNothing) {
    form->setMenuEnabled(QStringLiteral("htm"), true);
    setDocument(QStringLiteral("abc"));
    tb().select(1, 1);
    for (QAction* a : form->menuBar()->actions()) {
        SCOPED_TRACE(captionOf(a).toStdString());
        const QKeyCombination key = QKeySequence::mnemonic(a->text())[0];
        const QString letter = QString(QChar(key.key())).toLower();
        doc()->setFocus();
        QTest::sendKeyEvent(QTest::Press, doc(), key.key(), letter, key.keyboardModifiers());
        QTest::sendKeyEvent(QTest::Release, doc(), key.key(), letter, key.keyboardModifiers());
        EXPECT_EQ(QApplication::activePopupWidget(), a->menu());
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
        form->menuBar()->setActiveAction(nullptr);
    }
    doc()->setFocus();
    for (char letter : {'q', 'z', 'f'})
        QTest::keyClick(doc(), letter, Qt::AltModifier);
    QTest::keyClick(doc(), 'x', Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(tb().text(), QStringLiteral("abc"));
    EXPECT_EQ(tb().selStart(), 1);
    EXPECT_EQ(tb().selLength(), 1);
    // Keys without Alt still type.
    QTest::keyClick(doc(), 'x');
    EXPECT_EQ(tb().text(), QStringLiteral("axc"));

    QTest::keyClick(doc(), Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), form->menuFor(QStringLiteral("mnufile")));
    if (QWidget* open = QApplication::activePopupWidget())
        open->close();
}

// Ctrl+Tab from the document to the bar's first control, on through the bar
// and back to the document; Ctrl+Shift+Tab the other way.
TEST_F(WindowAccess, CtrlTabWalksTheBar) {
    FormatBar* bar = form->formatBar();
    QTest::keyClick(doc(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focus(), bar->button(QStringLiteral("toolsnew")));
    QList<QWidget*> seen;
    for (int i = 0; i < 40 && focus() != doc(); ++i) {
        seen << focus();
        QTest::keyClick(focus(), Qt::Key_Tab, Qt::ControlModifier);
    }
    EXPECT_EQ(focus(), doc());
    EXPECT_EQ(seen.size(), FormatBar::buttonNames().size() + 2); // and the two boxes
    EXPECT_TRUE(seen.contains(bar->fontBox()));
    EXPECT_TRUE(seen.contains(bar->sizeBox()));
    EXPECT_EQ(tb().text(), QString()); // no tab typed, no button pressed

    QTest::keyClick(doc(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focus(), bar->button(QStringLiteral("Command1")));
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focus(), bar->button(QStringLiteral("toolsmark")));
}

// The symbol table from the keyboard alone: arrows and Enter collect, Tab
// reaches "В документ", Esc closes, and the document has the keyboard again.
TEST_F(WindowAccess, SymbolTableByKeyboardInsertsAndEscReturnsToTheDocument) {
    run(QStringLiteral("pastesym"));
    auto* t = qobject_cast<SymbolTable*>(form->ownedWindow(QStringLiteral("table")));
    ASSERT_TRUE(t);
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    t->cell(0)->setFocus();
    for (int i = 0; i < 0xC6 - 32 - 16 * 10; ++i) // to "Ж", 10 rows down
        QTest::keyClick(focus(), Qt::Key_Right);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(focus(), Qt::Key_Down);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(t->collected(), QStringLiteral("Ж"));
    while (focus() != t->documentButton() && focus()->window() == t)
        QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(tb().text(), QStringLiteral("Ж"));

    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(form->isVisible()); // Esc closed the table alone
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == doc(); }));
}

TEST_F(WindowAccess, AboutBoxClosesOnEscAndTheDocumentHasTheKeyboard) {
    run(QStringLiteral("helpabout"));
    QWidget* box = form->ownedWindow(QStringLiteral("Form2"));
    ASSERT_TRUE(box);
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == doc(); }));
    EXPECT_TRUE(ui.launches.isEmpty());
}

// In a dark theme the status line keeps text and background that go
// together, and its font follows the user's font size.
TEST_F(WindowAccess, DarkThemeStatusLineReadableInTheUsersFontSize) {
    const QPalette before = QApplication::palette();
    const QFont beforeFont = QApplication::font();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    QFont big = beforeFont;
    big.setPointSizeF(10);
    QApplication::setFont(big);
    form->resize(1400, form->height());
    QCoreApplication::processEvents();

    // The drawn pictures (where the desktop has no icon theme) are redrawn
    // in the new button-text colour: the letter of bold stands out from
    // the dark button.
    QAbstractButton* bold = form->formatBar()->button(QStringLiteral("Command13"));
    if (QIcon::fromTheme(QStringLiteral("format-text-bold")).isNull()) {
        const QImage picture = bold->icon().pixmap(24).toImage();
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += picture.pixelColor(x, y).alpha() == 255 &&
                       about::contrastRatio(picture.pixelColor(x, y),
                                            dark.color(QPalette::Button)) >= 4.5;
        EXPECT_GT(ink, 20);
    }

    QLabel* status = form->statusLabel();
    const QColor text = status->palette().color(QPalette::WindowText);
    const QColor back = status->parentWidget()->palette().color(QPalette::Window);
    EXPECT_GE(about::contrastRatio(text, back), 4.5);
    EXPECT_DOUBLE_EQ(status->font().pointSizeF(), 10);

    QApplication::setPalette(before);
    QApplication::setFont(beforeFont);
}

} // namespace
