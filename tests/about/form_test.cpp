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

} // namespace
