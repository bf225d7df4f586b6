// The editing commands in the real main window: its formatting bar, its
// menus, and the focus moves that record the undo snapshot.
#include "app/formatbar.h"
#include "formfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class EditingInForm1 : public FormFixture {
protected:
    void showWindow() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        tb().widget()->setFocus();
        ASSERT_TRUE(tb().widget()->hasFocus());
    }
    FormatBar* bar() { return form->findChild<FormatBar*>(); }
    void click(const char* button) {
        QAbstractButton* b = bar()->button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The focus leaves the document and comes back, as a click elsewhere
    // in the window and back again would do.
    void focusAwayAndBack() {
        bar()->button(QStringLiteral("toolsnew"))->setFocus();
        tb().widget()->setFocus();
    }
};

TEST_F(EditingInForm1, UndoFromTheBarRestoresWhatItsOwnClickRecorded) {
    showWindow();
    setDocument(QStringLiteral("before"));
    focusAwayAndBack();
    setDocument(QStringLiteral("after"));
    click("toolsundo");
    // The click took the focus from the document, and so recorded it; the
    // keyboard is back in the document afterwards.
    EXPECT_EQ(tb().text(), QStringLiteral("after"));
    EXPECT_TRUE(tb().widget()->hasFocus());
}

TEST_F(EditingInForm1, UndoFromAMenuGoesBackToTheSnapshot) {
    // A menu opened over the document does not take the focus from it, so
    // it records nothing: Undo chosen from it restores the snapshot taken
    // when the document last lost the focus.
    showWindow();
    setDocument(QStringLiteral("before"));
    focusAwayAndBack();
    setDocument(QStringLiteral("after"));
    QMenu* edit = form->findChild<QMenu*>(QStringLiteral("edit"));
    ASSERT_TRUE(edit);
    edit->popup(form->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QAction* undo = edit->findChild<QAction*>(QStringLiteral("Editundo"));
    ASSERT_TRUE(undo);
    edit->close();
    undo->trigger();
    EXPECT_EQ(tb().text(), QStringLiteral("before"));

    // The context menu is the same.
    setDocument(QStringLiteral("again"));
    QMenu* popup = form->findChild<QMenu*>(QStringLiteral("popup"));
    ASSERT_TRUE(popup);
    popup->popup(form->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    popup->close();
    run(QStringLiteral("Editundo"));
    EXPECT_EQ(tb().text(), QStringLiteral("before"));
}

TEST_F(EditingInForm1, TheMenuKeyOpensTheContextMenuAtTheCaret) {
    showWindow();
    QMenu* popup = form->findChild<QMenu*>(QStringLiteral("popup"));
    ASSERT_TRUE(popup);
    QWidget* view = tb().widget()->viewport();
    // A context-menu request by the mouse shows nothing: the right
    // button's release does.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 5),
                            view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &mouse);
    EXPECT_FALSE(popup->isVisible());
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &key);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
    popup->close();
    ASSERT_FALSE(popup->isVisible());
    QTest::keyClick(tb().widget(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
    popup->close();
}

TEST_F(EditingInForm1, UndoFromTheMenuBarByKeysGoesBackToTheSnapshot) {
    // Alt puts the menu bar in charge of the keys for as long as a menu is
    // walked; the document has not lost the focus in any sense that counts.
    showWindow();
    setDocument(QStringLiteral("before"));
    focusAwayAndBack();
    setDocument(QStringLiteral("after"));
    QTest::keyPress(tb().widget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(tb().widget(), Qt::Key_Alt);
    QWidget* bar = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QMenuBar*>(bar));
    QTest::keyClick(bar, Qt::Key_Right); // Правка
    QTest::keyClick(bar, Qt::Key_Down);  // open it: Отмена comes first
    QMenu* edit = form->findChild<QMenu*>(QStringLiteral("edit"));
    ASSERT_TRUE(edit && edit->isVisible());
    ASSERT_EQ(edit->activeAction(), edit->findChild<QAction*>(QStringLiteral("Editundo")));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(tb().text(), QStringLiteral("before"));
}

TEST_F(EditingInForm1, InHtmlTheBarWritesMarkup) {
    const struct {
        const char* button;
        const char* markup;
    } cases[] = {
        {"Command13", "<b>слово</b>"},
        {"Command14", "<i>слово</i>"},
        {"Command15", "<u>слово</u>"},
        {"Command20", "<strike>слово</strike>"},
        {"Command8", "<div align=\"left\">слово</div>"},
        {"Command9", "<div align=\"center\">слово</div>"},
        {"Command10", "<div align=\"right\">слово</div>"},
    };
    showWindow();
    run(QStringLiteral("mnufilenewhtml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        setDocument(QStringLiteral("слово"));
        click(c.button);
        EXPECT_EQ(tb().text(), QString::fromUtf8(c.markup));
    }
    setDocument(QStringLiteral("слово"));
    click("toolsmark");
    EXPECT_TRUE(tb().text().contains(QStringLiteral("<li>слово"))) << tb().text().toStdString();
}

TEST_F(EditingInForm1, SizeBoxChoiceWritesATagEnterDoesNot) {
    showWindow();
    run(QStringLiteral("mnufilenewhtml"));
    QComboBox* box = bar()->sizeBox();

    setDocument(QStringLiteral("слово"));
    box->setCurrentIndex(box->findText(QStringLiteral("14")));
    Q_EMIT box->activated(box->currentIndex());
    EXPECT_EQ(tb().text(), QStringLiteral("<font size=\"14pt\">слово</font>"));

    setDocument(QStringLiteral("слово"));
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("16"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(tb().text(), QStringLiteral("слово"));
    EXPECT_EQ(tb().selFontSize(), 16.0);
    // Going back to the document is no choice from the list either.
    tb().widget()->setFocus();
    EXPECT_EQ(tb().text(), QStringLiteral("слово"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace
