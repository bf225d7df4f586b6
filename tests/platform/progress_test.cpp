// The progress of a long pass: the work runs on the side and its result
// comes back, a Cancel drops it and asks the work to stop, and a person
// sees the box with Cancel only once the pass has run a second.
#include "platform/progressbox.h"
#include "platform/scriptedservices.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Work that runs until it is told to stop, as a long pass over a big
// document would; it gives up by itself after a few seconds so that a
// failing test cannot hang.
int slowWork(WorkTicket& t) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!t.stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

} // namespace

TEST(Progress, TheWorksResultComesBackWhenNotCancelled) {
    ScriptedServices ui;
    const auto p = ui.startProgress(QStringLiteral("Сортировка строк…"));
    const std::optional<int> r = runCancellable<int>(*p, [](WorkTicket& t) {
        t.total = 10;
        t.done = 10;
        return 42;
    });
    EXPECT_EQ(r, 42);
    ASSERT_EQ(ui.progress.size(), 1);
    EXPECT_EQ(ui.progress[0].label, QStringLiteral("Сортировка строк…"));
    EXPECT_GE(ui.progress[0].steps, 1);
    EXPECT_FALSE(ui.progress[0].cancelled);
}

TEST(Progress, CancelDropsTheResultAndStopsTheWork) {
    ScriptedServices ui;
    ui.cancelAtStep << 3;
    const auto p = ui.startProgress(QStringLiteral("Открытие файла…"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runCancellable<int>(*p, slowWork), std::nullopt);
    EXPECT_TRUE(p->cancelled());
    EXPECT_EQ(ui.progress[0].steps, 3);
    EXPECT_TRUE(ui.progress[0].cancelled);
    // It stays cancelled: a later stage of the same pass does not run.
    EXPECT_EQ(runCancellable<int>(*p, [](WorkTicket&) { return 2; }), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    // The next pass has no Cancel queued and runs to its end.
    const auto next = ui.startProgress(QStringLiteral("next"));
    EXPECT_EQ(runCancellable<int>(*next, [](WorkTicket&) { return 3; }), 3);
}

TEST(ProgressBox, ShowsTheBoxAfterASecondAndItsCancelStopsThePass) {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ProgressBox p(&owner, QStringLiteral("Открытие файла…"));
    EXPECT_TRUE(p.step(0, 10));
    EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    std::this_thread::sleep_for(std::chrono::milliseconds(ProgressBox::kBoxAfterMs + 50));
    EXPECT_TRUE(p.step(5, 10));
    auto* box = owner.findChild<QProgressDialog*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->value(), 500);
    EXPECT_EQ(box->labelText(), QStringLiteral("Открытие файла…"));
    auto* cancel = box->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
    cancel->click();
    EXPECT_FALSE(p.step(6, 10));
    EXPECT_TRUE(p.cancelled());
}

TEST(ProgressBox, ALongLastStageShowsTheBoxAtOnceWithoutCancel) {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ProgressBox p(&owner, QStringLiteral("Сортировка строк…"));
    EXPECT_TRUE(p.step(0, 0));
    p.lastStage(true);
    auto* box = owner.findChild<QProgressDialog*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->findChild<QPushButton*>(), nullptr);
}

TEST(ProgressBox, AHiddenWindowGetsNoBox) {
    QWidget owner; // never shown, as in the headless runner
    ProgressBox p(&owner, QStringLiteral("x"));
    std::this_thread::sleep_for(std::chrono::milliseconds(ProgressBox::kBoxAfterMs + 50));
    EXPECT_TRUE(p.step(1, 2));
    EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
}
