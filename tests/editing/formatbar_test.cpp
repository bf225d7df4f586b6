/*
 * Exercises a FormatBar on its own, without the main window around it. The bar reports a button
 * click, an Enter in the size box or a choice from a list by calling the function it was built
 * with, and the fixture appends that string to a list the tests compare whole, so an extra or
 * repeated report fails as surely as a lost one. Tests with several phases clear the list in
 * between. Where the focus matters, the bar is shown and activated before keys are sent. Expected
 * positions are computed from twips at the bar's own resolution, not written as pixels.
 */
#include "app/commandtable.h"
#include "app/formatbar.h"
#include "app/layout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormatBarTest : public ::testing::Test {
protected:
    // Declared before the bar because the bar's callback writes here: members are destroyed in
    // reverse order, so the list outlives the bar.
    QStringList events;
    FormatBar bar{buildCommandTable({}), [this](const QString& name) { events << name; }};
};

TEST_F(FormatBarTest, ButtonsInOrderWithTooltipsAndPictures) {
    // The order counts, since the lists are compared element by element.
    // ButtonsReportTheirNamesAndTakeTheFocus walks the same list, so a button missing from it is
    // not clicked there.
    const QStringList expected = {"toolsnew",  "toolsopen", "ToolsSave", "toolsprint", "toolsundo",
                                  "toolsredo", "toolscut",  "toolscopy", "toolspaste", "toolsfind",
                                  "Command13", "Command14", "Command15", "Command20",  "Command8",
                                  "Command9",  "Command10", "Command4",  "Command3",   "toolsAZ",
                                  "toolsmark", "Command1"};
    EXPECT_EQ(FormatBar::buttonNames(), expected);
    // What the bar shows comes from the toolbar commands.
    const struct {
        const char* name;
        const char* tip;
    } tips[] = {{"toolsnew", "Создать новый документ"},
                {"toolsopen", "Открыть документ"},
                {"ToolsSave", "Сохранить документ"},
                {"toolsprint", "Печатать документ"},
                {"toolsundo", "Отмена"},
                {"toolsredo", "Повторить"},
                {"toolscut", "Вырезать"},
                {"toolscopy", "Копировать"},
                {"toolspaste", "Вставить"},
                {"toolsfind", "Найти"},
                {"Command13", "Жирный"},
                {"Command14", "Курсив"},
                {"Command15", "Почеркнутый"},
                {"Command20", "Перечеркнутый"},
                {"Command8", "Выравнять по левому краю"},
                {"Command9", "Выравнять по центру"},
                {"Command10", "Выравнять по правому краю"},
                {"Command4", "Сдвинуть влево"},
                {"Command3", "Сдвинуть вправо"},
                {"toolsAZ", "Сортировка по возрастанию"},
                {"toolsmark", "Оформить в виде списка"},
                {"Command1", "Калькулятор"}};
    // Both tables hold 22 names. A button added to one but not the other stops the test here
    // instead of going without a tooltip check.
    ASSERT_EQ(std::size(tips), size_t(expected.size()));
    for (const auto& t : tips) {
        QAbstractButton* b = bar.button(QString::fromLatin1(t.name));
        ASSERT_TRUE(b) << t.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(t.tip));
        // The buttons carry no text, as checked below, so a screen reader has only the accessible
        // name to go by; it has to repeat the tooltip.
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(t.tip));
    }
    for (const QString& name : expected) {
        SCOPED_TRACE(qPrintable(name));
        QAbstractButton* b = bar.button(name);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_TRUE(b->text().isEmpty()); // pictures only
        ASSERT_FALSE(b->icon().isNull());
        // Something is drawn: not a blank picture.
        const QImage img = b->icon().pixmap(16, 16).toImage();
        // A non-null icon can still be fully transparent, so the picture is searched for one pixel
        // with alpha above 0, and both loops stop at the first.
        bool drawn = false;
        for (int y = 0; y < img.height() && !drawn; ++y)
            for (int x = 0; x < img.width() && !drawn; ++x)
                drawn = qAlpha(img.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn);
    }
    EXPECT_EQ(bar.fontBox()->toolTip(), QStringLiteral("Шрифт"));
    EXPECT_EQ(bar.sizeBox()->toolTip(), QStringLiteral("Размер шрифта"));
}

TEST_F(FormatBarTest, ControlsStandAtTheirTwipsInPixels) {
    // Taken from the bar itself, so the expectations hold at other resolutions too: 375 twips are
    // 25 pixels at 96 dpi and 38 at 144.
    const double dx = bar.logicalDpiX(), dy = bar.logicalDpiY();
    const struct {
        const char* name;
        int left, width;
    } places[] = {{"toolsnew", 0, 375},    {"toolsfind", 3240, 375}, {"Command13", 6360, 375},
                  {"Command4", 8880, 375}, {"Command3", 9240, 375},  {"Command1", 10320, 375}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const QString name = QString::fromLatin1(p.name);
        QWidget* w = bar.findChild<QWidget*>(name);
        ASSERT_TRUE(w);
        EXPECT_EQ(FormatBar::leftOf(name), p.left);
        EXPECT_EQ(w->geometry(),
                  QRect(layout::twipsToPixels(p.left, dx), 0, layout::twipsToPixels(p.width, dx),
                        layout::twipsToPixels(315, dy)));
    }
    // The boxes share their twips: the font box keeps its left edge, the
    // size box its right edge, and the size box holds four digits whole.
    EXPECT_EQ(FormatBar::leftOf(QStringLiteral("Combo1")), 5640);
    // Counted from 3600 this width reaches 5655, which is 15 twips past the size box's left edge
    // at 5640, or one pixel at 96 dpi. The tolerance of 1 in the check that the boxes meet leaves
    // room for that.
    EXPECT_EQ(FormatBar::widthOf(QStringLiteral("Combo3")), 2055);
    const QRect font = bar.fontBox()->geometry(), size = bar.sizeBox()->geometry();
    EXPECT_EQ(font.left(), layout::twipsToPixels(3600, dx));
    // QRect::right() is left + width - 1, hence the -1: at 96 dpi the edge is 376 + 49 - 1 = 424.
    EXPECT_EQ(size.right(), layout::twipsToPixels(5640, dx) + layout::twipsToPixels(735, dx) - 1);
    EXPECT_NEAR(size.left(), font.right() + 1, 1); // they meet as the twips have them
    EXPECT_GE(size.width(), layout::twipsToPixels(735, dx));
    // Four digits are the widest text checked; the text is set before the edit field is measured
    // with its own font.
    bar.setSizeText(QStringLiteral("5000"));
    QLineEdit* edit = bar.sizeBox()->lineEdit();
    // The edit field keeps 2 pixels of its own on either side of the text.
    EXPECT_GE(edit->width() - 4, edit->fontMetrics().horizontalAdvance(QStringLiteral("5000")));
    // The width ends where the last button does: Command1 at 10320 plus its 375 twips makes 10695.
    EXPECT_EQ(bar.sizeHint(),
              QSize(layout::twipsToPixels(10695, dx), layout::twipsToPixels(315, dy)));
    // An unknown name gives -1, because 0 is a real position, that of toolsnew.
    EXPECT_EQ(FormatBar::leftOf(QStringLiteral("nothing")), -1);
}

TEST_F(FormatBarTest, ButtonsReportTheirNamesAndTakeTheFocus) {
    for (const QString& name : FormatBar::buttonNames()) {
        // Cleared for each button, so the comparison below demands exactly one report from each
        // click.
        events.clear();
        QTest::mouseClick(bar.button(name), Qt::LeftButton);
        EXPECT_EQ(events, QStringList{name});
        // The main window depends on this: a click that takes the focus from the document is what
        // records the undo snapshot.
        EXPECT_TRUE(bar.button(name)->focusPolicy() & Qt::ClickFocus) << qPrintable(name);
    }
}

TEST_F(FormatBarTest, SizeBoxStartsAtTwelveWithItsList) {
    QComboBox* box = bar.sizeBox();
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(bar.sizeText(), QStringLiteral("12"));
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // Other tests address this list by position: index 6 is 14 and index 9 is 20. They also expect
    // its count of 16, so a changed list means changing them too.
    EXPECT_EQ(items, QStringList({"7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "26",
                                  "32", "36", "40", "64", "72"}));
}

TEST_F(FormatBarTest, EnterInTheSizeBoxIsNotAChoice) {
    bar.show();
    QLineEdit* edit = bar.sizeBox()->lineEdit();
    edit->selectAll();
    // The comma must survive as typed, and typing alone must report nothing before Enter.
    QTest::keyClicks(edit, QStringLiteral("10,5"));
    EXPECT_TRUE(events.isEmpty());
    QTest::keyClick(edit, Qt::Key_Return);
    // Qt gives the keypad's Enter a key code of its own, apart from Return; both have to produce
    // the same report.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(events, QStringList({"Combo1enter", "Combo1enter"}));
    EXPECT_EQ(bar.sizeText(), QStringLiteral("10,5"));
    // An editable QComboBox by default appends the typed text on Return, which would make the
    // count 17 here.
    EXPECT_EQ(bar.sizeBox()->count(), 16); // nothing added to the list

    // Typing a size of the list and leaving the box is no choice.
    QWidget elsewhere(&bar);
    // A child of the bar, so that the focus moves within one window. It lives on the stack and is
    // gone before the fixture destroys the bar, which therefore does not delete it a second time.
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    // A child added to a window already shown stays hidden until it is shown itself, and a hidden
    // widget cannot take the focus.
    elsewhere.show();
    QApplication::setActiveWindow(&bar);
    events.clear();
    edit->setFocus();
    edit->selectAll();
    // 14 is chosen because it matches an entry: this is the text a combo box could take for a
    // selection when editing ends.
    QTest::keyClicks(edit, QStringLiteral("14"));
    elsewhere.setFocus();
    // Without this the empty list below would prove nothing, since the box might never have been
    // left.
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_TRUE(events.isEmpty()) << events.join(u' ').toStdString();
    EXPECT_EQ(bar.sizeText(), QStringLiteral("14"));
}

TEST_F(FormatBarTest, EnterTypedIntoTheFocusedSizeBoxIsEnter) {
    // Keys from the keyboard go to the focus widget, which for an editable
    // box is the box itself, not its edit field.
    bar.show();
    QApplication::setActiveWindow(&bar);
    // focusWidget() stays null until the window is active, so the wait must come before it is
    // asked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    bar.sizeBox()->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    bar.sizeBox()->lineEdit()->selectAll();
    QTest::keyClicks(focused, QStringLiteral("14")); // a size of the list
    QTest::keyClick(focused, Qt::Key_Return);
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    // The box and its edit field both handle a key sent to the box. Two presses must still make
    // two reports, not one from each widget.
    EXPECT_EQ(events, QStringList({"Combo1enter", "Combo1enter"}));
    EXPECT_EQ(bar.sizeText(), QStringLiteral("14"));
}

TEST_F(FormatBarTest, ChoosingFromTheListsReportsAChoice) {
    bar.setFontNames(
        {QStringLiteral("b font"), QStringLiteral("Arial"), QStringLiteral("Courier")});
    // Only the activated signal counts as a choice. It is emitted twice for the size box, with
    // setCurrentIndex between, and two reports are expected: moving the index from code adds none.
    emit bar.sizeBox()->activated(6);
    bar.sizeBox()->setCurrentIndex(6);
    emit bar.sizeBox()->activated(6);
    EXPECT_EQ(bar.sizeText(), QStringLiteral("14"));
    // The index refers to the sorted list, Arial, b font, Courier, so 1 is "b font", although
    // Arial stands second in the names passed in.
    bar.fontBox()->setCurrentIndex(1);
    emit bar.fontBox()->activated(1);
    EXPECT_EQ(events, QStringList({"Combo1choice", "Combo1choice", "Combo3choice"}));
    EXPECT_EQ(bar.fontText(), QStringLiteral("b font"));

    // A click in the size box's open list.
    bar.show();
    QApplication::setActiveWindow(&bar);
    events.clear();
    QComboBox* box = bar.sizeBox();
    box->showPopup();
    QAbstractItemView* list = box->view();
    // The open list is a window of its own; the rectangle of a row is worth asking for only once
    // that window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex twenty = box->model()->index(9, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(twenty).center());
    EXPECT_EQ(events, QStringList{"Combo1choice"});
    EXPECT_EQ(bar.sizeText(), QStringLiteral("20"));
}

TEST_F(FormatBarTest, FontBoxKeepsItsNamesSorted) {
    // "arial" is given twice and must be listed once. It also sorts before "Arial Black" despite
    // its small letter.
    bar.setFontNames({QStringLiteral("Times New Roman"), QStringLiteral("arial"),
                      QStringLiteral("Courier"), QStringLiteral("Arial Black"),
                      QStringLiteral("arial")});
    QStringList items;
    for (int i = 0; i < bar.fontBox()->count(); ++i)
        items << bar.fontBox()->itemText(i);
    EXPECT_EQ(items, QStringList({"arial", "Arial Black", "Courier", "Times New Roman"}));
    // The Russian locale ignores letter case too, and puts its own letters
    // before the Latin ones.
    const QLocale before;
    // The default locale belongs to the whole process. It is changed just for the one call and put
    // back straight after, so that later fills and other tests sort as before.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    bar.setFontNames(
        {QStringLiteral("b"), QStringLiteral("Шрифт"), QStringLiteral("A"), QStringLiteral("a2")});
    QLocale::setDefault(before);
    items.clear();
    for (int i = 0; i < bar.fontBox()->count(); ++i)
        items << bar.fontBox()->itemText(i);
    EXPECT_EQ(items, QStringList({"Шрифт", "A", "a2", "b"}));
    bar.setFontNames({QStringLiteral("Times New Roman"), QStringLiteral("arial"),
                      QStringLiteral("Courier"), QStringLiteral("Arial Black")});
    EXPECT_FALSE(bar.fontBox()->isEditable());
    // A QComboBox selects its first entry when filled from empty. Here that would show "arial", a
    // font nobody chose, so the box must stay without a selection.
    EXPECT_EQ(bar.fontText(), QString()); // nothing chosen yet
    bar.setFontText(QStringLiteral("Times New Roman"));
    EXPECT_EQ(bar.fontText(), QStringLiteral("Times New Roman"));
    // A name that is not in the list clears the box; keeping Times New Roman would show a font
    // that was not asked for.
    bar.setFontText(QStringLiteral("Not Installed"));
    EXPECT_EQ(bar.fontText(), QString());
    // Filling again keeps the name shown.
    bar.setFontText(QStringLiteral("Courier"));
    // The selection is kept by name, not by index: Courier moves from index 2 to index 0.
    bar.setFontNames({QStringLiteral("Courier"), QStringLiteral("Zapf")});
    EXPECT_EQ(bar.fontText(), QStringLiteral("Courier"));
}

} // namespace
