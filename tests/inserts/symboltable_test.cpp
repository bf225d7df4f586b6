// The symbol-table window: its grid, marking and collecting, the buttons,
// and how it opens, comes forward and opens anew.
#include "inserts/symboltable.h"
#include "qtprinters.h"

#include "commandfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QtMath>

namespace {

class SymbolTableTest : public CommandFixture {
protected:
    void TearDown() override { delete window.windows.value(QStringLiteral("table")); }
    SymbolTable* open() {
        run(pastesym);
        return qobject_cast<SymbolTable*>(window.windows.value(QStringLiteral("table")));
    }
    static int marked(const SymbolTable& t) {
        int count = 0, at = -1;
        for (int i = 0; i < SymbolTable::kCells; ++i)
            if (t.cellColor(i) == SymbolTable::kCyan) {
                ++count;
                at = i;
            }
        return count == 1 ? at : (count == 0 ? -1 : -2);
    }
};

TEST_F(SymbolTableTest, GridOfTheCodePage) {
    SymbolTable* t = open();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Таблица символов"));
    // 5760 x 5460 twips, and the one line more the last column's border
    // needs; taller where the buttons' font asks for it.
    EXPECT_EQ(t->width(), 385);
    EXPECT_GE(t->height(), 364);
    EXPECT_TRUE(t->windowFlags() & Qt::Tool);
    EXPECT_FALSE(t->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(t->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(t->parentWidget(), nullptr);

    EXPECT_EQ(t->caption(0), QChar(u' '));
    EXPECT_EQ(t->caption(223), QChar(u'я'));
    EXPECT_EQ(t->caption(0xC0 - 32), QChar(u'А'));
    EXPECT_EQ(t->caption(0x98 - 32), QChar(0x98)); // undefined in the code page
    EXPECT_TRUE(t->cell(0x98 - 32)->text().isEmpty());
    EXPECT_EQ(t->cell(0)->toolTip(), QStringLiteral("ANSI -32"));
    EXPECT_EQ(t->cell(223)->toolTip(), QStringLiteral("ANSI -255"));
    EXPECT_EQ(t->cell(17)->geometry(), QRect(24, 24, 25, 25));
    EXPECT_EQ(t->cell(223)->geometry().topLeft(), QPoint(24 * 15, 24 * 13));
    EXPECT_EQ(t->cell(5)->font().pointSize(), 14);
    EXPECT_EQ(marked(*t), -1);
    EXPECT_TRUE(t->textField()->isReadOnly());
    EXPECT_EQ(t->clearButton()->text(), QStringLiteral("Очистить"));
    EXPECT_EQ(t->clipboardButton()->text(), QStringLiteral("В буфер"));
    EXPECT_EQ(t->documentButton()->text(), QStringLiteral("В документ"));
}

// Every cell whole, its border drawn on all four sides, and each character
// inside its cell: at the default font and magnified by half (the test
// runs itself again that way).
TEST_F(SymbolTableTest, EveryCellAndItsCharacterAreWhole) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        QProcess again;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
        again.setProcessEnvironment(env);
        again.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=*EveryCellAndItsCharacterAreWhole")});
        ASSERT_TRUE(again.waitForFinished(60000));
        EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardOutput().toStdString();
    }
    SymbolTable* t = open();
    ASSERT_TRUE(t);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    const QImage shot = t->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    const auto dark = [&](QPoint p) { // p in the window's pixels
        const QPoint at(qFloor(p.x() * dpr), qFloor(p.y() * dpr));
        return shot.rect().contains(at) && qGray(shot.pixel(at)) < 128;
    };
    for (int i = 0; i < SymbolTable::kCells; ++i) {
        const QLabel* c = t->cell(i);
        const QRect r = c->geometry();
        ASSERT_TRUE(t->rect().contains(r)) << i;
        const QPoint mid = r.center();
        EXPECT_TRUE(dark({r.left(), mid.y()}) && dark({r.right(), mid.y()}) &&
                    dark({mid.x(), r.top()}) && dark({mid.x(), r.bottom()}))
            << "a border of cell " << i << " is missing";
        const int inside = c->contentsRect().width();
        EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(c->text()), inside)
            << "character " << i + 32 << " spills out of its cell";
    }
    for (const QWidget* w :
         {static_cast<QWidget*>(t->textField()), static_cast<QWidget*>(t->clearButton()),
          static_cast<QWidget*>(t->clipboardButton()), static_cast<QWidget*>(t->documentButton())})
        EXPECT_TRUE(t->rect().contains(w->geometry()));
    for (const QPushButton* b : {t->clearButton(), t->clipboardButton(), t->documentButton()})
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8);
}

TEST_F(SymbolTableTest, FirstClickMarksFurtherClicksCollect) {
    SymbolTable* t = open();
    const int a = u'A' - 32, b = u'B' - 32;
    t->cellClick(a);
    EXPECT_EQ(marked(*t), a);
    EXPECT_EQ(t->collected(), QString());
    t->cellClick(b);
    EXPECT_EQ(marked(*t), b);
    EXPECT_EQ(t->cellColor(a), SymbolTable::kWhite);
    t->cellClick(b);
    t->cellClick(b);
    EXPECT_EQ(t->collected(), QStringLiteral("BB"));
}

// Through the window system, so that a double click arrives as it does
// from a real mouse: press, release, press, double click, release.
TEST_F(SymbolTableTest, DoubleClicksWithTheMouse) {
    SymbolTable* t = open();
    QWindow* w = t->windowHandle();
    ASSERT_TRUE(w);
    const auto at = [t](int i) { return t->cell(i)->geometry().center(); };
    const int z = u'z' - 32;
    QTest::mouseDClick(w, Qt::LeftButton, {}, at(z));
    EXPECT_EQ(marked(*t), z);
    EXPECT_EQ(t->collected(), QStringLiteral("z")); // marked by the click, collected once
    QTest::mouseDClick(w, Qt::LeftButton, {}, at(z), 1000);
    EXPECT_EQ(t->collected(), QStringLiteral("zzz")); // the click and the double click
    QTest::mouseClick(w, Qt::LeftButton, {}, at(0), 1000);
    EXPECT_EQ(marked(*t), 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, at(0), 1000);
    EXPECT_EQ(t->collected(), QStringLiteral("zzz "));
}

TEST_F(SymbolTableTest, Buttons) {
    setDocument(QStringLiteral("left|right"), 4, 1);
    SymbolTable* t = open();
    t->cellDblClick(0xB9 - 32); // "№" is 0xB9 in the code page
    t->cellDblClick(0xB9 - 32);
    QTest::mouseClick(t->clipboardButton(), Qt::LeftButton);
    EXPECT_EQ(ui.clipboard, QStringLiteral("№№"));
    QTest::mouseClick(t->documentButton(), Qt::LeftButton);
    EXPECT_EQ(tb.text(), QStringLiteral("left№№right"));
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->collected(), QStringLiteral("№№"));
    QTest::mouseClick(t->clearButton(), Qt::LeftButton);
    EXPECT_EQ(t->collected(), QString());
    // Putting an empty text into the document deletes the selection.
    tb.select(0, 4);
    t->toDocument();
    EXPECT_EQ(tb.text(), QStringLiteral("№№right"));
}

// A button reached with Tab is pressed with Enter as well as with Space.
TEST_F(SymbolTableTest, FocusedButtonsTakeEnterAndSpace) {
    setDocument(QStringLiteral("ab"), 1, 0);
    SymbolTable* t = open();
    t->cellDblClick(u'x' - 32);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        ui.clipboard.clear();
        t->clipboardButton()->setFocus();
        QTest::keyClick(t->clipboardButton(), key);
        EXPECT_EQ(ui.clipboard, QStringLiteral("x")) << int(key);
    }
    QTest::keyClick(t->documentButton(), Qt::Key_Return);
    EXPECT_EQ(tb.text(), QStringLiteral("axb"));
    QTest::keyClick(t->documentButton(), Qt::Key_Space);
    EXPECT_EQ(tb.text(), QStringLiteral("axxb"));
    QTest::keyClick(t->clearButton(), Qt::Key_Return);
    EXPECT_EQ(t->collected(), QString());
}

TEST_F(SymbolTableTest, OpeningAgainBringsItForwardClosingStartsAnew) {
    SymbolTable* t = open();
    t->cellClick(40);
    t->cellClick(40);
    EXPECT_EQ(open(), t); // open: only brought forward, nothing lost
    EXPECT_EQ(marked(*t), 40);
    EXPECT_EQ(t->collected().size(), 1);

    t->close();
    EXPECT_FALSE(t->isVisible());
    SymbolTable* again = open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(marked(*again), -1);
    EXPECT_EQ(again->collected(), QString());
}

// The grid from the keyboard alone: one stop of the Tab chain, arrows move a
// mark that follows the keyboard, Enter and Space act as a click, Esc closes.
TEST_F(SymbolTableTest, KeyboardWalksTheGrid) {
    SymbolTable* t = open();
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    // Tab from the last button comes round to the grid's current cell only.
    t->documentButton()->setFocus();
    QTest::keyClick(t->documentButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t->cell(0));
    QTest::keyClick(t->cell(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t->textField());

    t->cell(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), t->cell(17));
    EXPECT_EQ(t->currentCell(), 17);
    EXPECT_EQ(marked(*t), 17); // the mark follows the keyboard
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(t->collected(), QStringLiteral("11")); // code 49

    // The edges hold: no row above the first, no column past the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(t->currentCell(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(t->currentCell(), 15);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // on to the next row
    EXPECT_EQ(t->currentCell(), 16);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(t->currentCell(), 16);
    // Tab leaves the grid from the current cell and comes back to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t->cell(16));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    // Opened anew, the keyboard starts at the first cell again.
    EXPECT_EQ(open()->currentCell(), 0);
}

TEST_F(SymbolTableTest, ScreenReaderNamesAndRoles) {
    SymbolTable* t = open();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(t);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Таблица символов"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(t->textField())->text(QAccessible::Name),
              QStringLiteral("Набранные символы"));

    const struct {
        int code;
        const char* name;
    } cases[] = {{32, "пробел"},
                 {0xA0, "неразрывный пробел"},
                 {0xAD, "мягкий перенос"},
                 {152, "код 152"},
                 {127, "код 127"},
                 {0xC6, "Ж"},
                 {'&', "&"},
                 {255, "я"}};
    for (const auto& c : cases) {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(t->cell(c.code - 32));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->role(), QAccessible::Button) << c.code;
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("ANSI -%1").arg(c.code));
    }
    for (int i = 0; i < SymbolTable::kCells; ++i)
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(t->cell(i))
                         ->text(QAccessible::Name)
                         .trimmed()
                         .isEmpty())
            << i;

    // Pressing a cell is a click: the first marks it (checked), the next collects.
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(t->cell(0xC6 - 32));
    ASSERT_TRUE(cell->actionInterface());
    EXPECT_FALSE(cell->state().checked);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(cell->state().checked);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(t->collected(), QStringLiteral("Ж"));
}

} // namespace
