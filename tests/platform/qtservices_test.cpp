#include "platform/qtservices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the next modal dialog once it is up; the act must close it.
void onNextDialog(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

} // namespace

TEST(QtServicesMsgBox, ReturnsTheButtonPressed) {
    QtServices ui;
    struct Case {
        MsgButtons set;
        QMessageBox::StandardButton press;
        MsgResult expected;
    } cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, MsgResult::Ok},
        {MsgButtons::OkCancel, QMessageBox::Ok, MsgResult::Ok},
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgResult::Cancel},
        {MsgButtons::YesNo, QMessageBox::No, MsgResult::No},
        {MsgButtons::YesNoCancel, QMessageBox::Yes, MsgResult::Yes},
        {MsgButtons::YesNoCancel, QMessageBox::Cancel, MsgResult::Cancel},
    };
    for (const Case& c : cases) {
        onNextDialog([press = c.press](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->button(press), nullptr);
            box->button(press)->click();
        });
        EXPECT_EQ(
            ui.msgBox(QStringLiteral("?"), c.set, MsgIcon::Question, QStringLiteral("Quillet")),
            c.expected)
            << int(c.set) << ' ' << int(c.press);
    }
}
