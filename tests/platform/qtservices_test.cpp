#include "platform/qtservices.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the next modal dialog once it is up; a dialog the act leaves
// open is cancelled, so that a failing check cannot hang the test.
void onNextDialog(std::function<void(QWidget*)> act) {
    // A zero timer fires only once an event loop runs, here the one the dialog starts. It must
    // therefore be armed before the blocking call.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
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
            // Also proves that the set offers this button at all.
            ASSERT_NE(box->button(press), nullptr);
            box->button(press)->click();
        });
        EXPECT_EQ(
            ui.msgBox(QStringLiteral("?"), c.set, MsgIcon::Question, QStringLiteral("Quillet")),
            c.expected)
            << int(c.set) << ' ' << int(c.press);
    }
}

// The window manager may leave the keyboard nowhere when a box closes (a
// box over a dialog, answered with the mouse): each box and dialog hands
// it back to the control that had it.
TEST(QtServicesFocus, TheKeyboardIsBackWhereItWasAfterEachBoxAndDialog) {
    QWidget window;
    // The window's first control is not the one with the keyboard, so that
    // a focus handed to the window alone shows.
    new QLineEdit(&window);
    auto* edit = new QLineEdit(&window);
    edit->move(0, 40);
    QtServices ui;
    ui.setParentWidget(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::pair<const char*, std::function<void()>> shows[] = {
        {"message box",
         [&] {
             ui.msgBox(QStringLiteral("?"), MsgButtons::YesNo, MsgIcon::Question,
                       QStringLiteral("Quillet"));
         }},
        {"input box",
         [&] { ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString()); }},
        {"colour", [&] { ui.showColor(); }},
        {"save", [&] { ui.showSave(); }},
    };
    for (const auto& [what, show] : shows) {
        edit->setFocus();
        onNextDialog([](QWidget* w) {
            // As the window manager leaves it: no window active, no focus.
            QApplication::setActiveWindow(nullptr);
            if (auto* box = qobject_cast<QMessageBox*>(w))
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            else if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
        show();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &window) << what;
        EXPECT_EQ(QApplication::focusWidget(), edit) << what;
    }
}

// With no xdg-open on the machine (and no launcher of the desktop's own), a
// launch says so at once, in the caller's words, with the reason.
TEST(QtServicesLaunch, WithoutAnOpenerTheFailureSaysWhy) {
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toLocal8Bit());
    QtServices ui;
    QString said;
    onNextDialog([&said](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            said = box->text();
            box->accept();
        }
    });
    const QString target = QCoreApplication::applicationFilePath();
    const bool opened = ui.shellOpen(
        target, [](const QString& reason) { return QStringLiteral("нет: ") + reason; });
    qputenv("PATH", path);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(said.startsWith(QStringLiteral("нет: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("xdg-utils"))) << said.toStdString();
}

TEST(QtServicesMsgBox, ShowsTextAsWrittenEvenWhenItLooksLikeMarkup) {
    QtServices ui;
    const QString text = QStringLiteral("Не удалось открыть файл «<b>план</b>.txt»");
    // If Qt did not take this text for markup, the check below would pass even with automatic
    // format detection.
    ASSERT_TRUE(Qt::mightBeRichText(text));
    // Starts at the wrong value, so the test fails if the callback never reaches the label.
    Qt::TextFormat shown = Qt::RichText;
    onNextDialog([&shown](QWidget* w) {
        auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->textFormat();
    });
    ui.msgBox(text, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Quillet"));
    EXPECT_EQ(shown, Qt::PlainText);
}

TEST(QtServicesPrinter, SelectionRangeIsChosenOnlyWhenAsked) {
    QtServices ui;
    // The two values differ in the lowest bit alone. Going back to 265 on the same object shows
    // that the choice follows the flags each time and does not stick from the previous dialog.
    for (const int flags : {264 + 1, 264, 264 + 1}) {
        ui.cd().flags = flags;
        // Both start false: if the radio buttons are not found, one expectation fails in every
        // round.
        bool selectionChosen = false, allChosen = false;
        onNextDialog([&](QWidget* w) {
            auto* sel = w->findChild<QRadioButton*>(QStringLiteral("printSelection"));
            auto* all = w->findChild<QRadioButton*>(QStringLiteral("printAll"));
            if (sel && all) {
                selectionChosen = sel->isChecked();
                allChosen = all->isChecked();
            }
        });
        // The callback only looks, so onNextDialog() rejects the dialog and showPrinter() reports
        // false.
        EXPECT_FALSE(ui.showPrinter());
        EXPECT_EQ(selectionChosen, flags == 265) << flags;
        EXPECT_EQ(allChosen, flags == 264) << flags;
    }
}

TEST(QtServicesClipboard, OtherProgramsGetLinesBrokenAtLineFeeds) {
    QtServices ui;
    // Each CR LF pair becomes one line feed, and the empty line survives as two in a row.
    ui.setClipboardText(QStringLiteral("первая\r\nвторая\r\n\r\nчетвёртая"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("первая\nвторая\n\nчетвёртая"));
}
