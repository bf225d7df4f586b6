// The about box beside the real main window.
#include "about/effects.h"
#include "about/form2.h"

#include "formfixture.h"

#include <QApplication>
#include <QTest>

namespace {

using AboutBoxBesideTheWindow = FormFixture;

// Keys pressed in the about box are its own: they change its colour and
// never reach the main window's shortcuts, which would otherwise cut from
// the document or open links while the box is the active window.
TEST_F(AboutBoxBesideTheWindow, KeysInTheBoxDoNotRunTheWindowsShortcuts) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    setDocument(QStringLiteral("abc"));
    tb().select(1, 1);
    run(QStringLiteral("helpabout"));
    auto* box = qobject_cast<Form2*>(form->ownedWindow(QStringLiteral("Form2")));
    ASSERT_TRUE(box);
    box->activateWindow();
    QApplication::setActiveWindow(box);
    ASSERT_EQ(QApplication::activeWindow(), box);

    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_F1, Qt::ShiftModifier},
    };
    for (auto [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        box->label3()->setTextColor(0x123456);
        QTest::keyClick(box, key, modifiers);
        EXPECT_EQ(box->label3Color(), about::fullChannelColor(box->colorChoice()));
    }
    EXPECT_EQ(tb().text(), QStringLiteral("abc"));
    EXPECT_EQ(tb().selStart(), 1);
    EXPECT_EQ(tb().selLength(), 1);
    EXPECT_TRUE(ui.launches.isEmpty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The box opens over the window, wherever that stands, and its links are
// whole inside it, with room for the focus frame drawn around them.
TEST_F(AboutBoxBesideTheWindow, OpensOverTheWindowWithItsLinksWhole) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Places where the window and the box fit the small offscreen screen.
    for (const QPoint at : {QPoint(60, 120), QPoint(0, 0)}) {
        form->move(at);
        QCoreApplication::processEvents();
        run(QStringLiteral("helpabout"));
        auto* box = qobject_cast<Form2*>(form->ownedWindow(QStringLiteral("Form2")));
        ASSERT_TRUE(box);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        const QPoint off = box->frameGeometry().center() - form->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 4) << at.x() << ',' << at.y();
        for (const char* name : {"Label4", "Label5"}) {
            const auto* link = box->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(link);
            EXPECT_TRUE(box->rect().adjusted(2, 2, -2, -2).contains(link->geometry())) << name;
            EXPECT_GE(link->width(), link->sizeHint().width()) << name;
        }
        box->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
