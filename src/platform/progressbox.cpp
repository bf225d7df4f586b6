#include "platform/progressbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// The bar's scale: a pass's units are mapped onto it.
constexpr int kBarMax = 1000;
} // namespace

ProgressBox::ProgressBox(QWidget* owner, QString label) : owner_(owner), label_(std::move(label)) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clock_.start();
}

ProgressBox::~ProgressBox() {
    if (box_)
        QGuiApplication::restoreOverrideCursor();
    box_.reset();
    QGuiApplication::restoreOverrideCursor();
}

void ProgressBox::lastStage(bool longAhead) {
    last_ = true;
    if (box_)
        box_->setCancelButton(nullptr);
    if (longAhead && owner_ && owner_->isVisible()) {
        showBox();
        box_->setMaximum(0);
        // Shown and painted now: nothing runs the event loop until the
        // stage ends. The window system shows a new window a little later;
        // it is waited for, a moment at most.
        QElapsedTimer wait;
        wait.start();
        while (!(box_->windowHandle() && box_->windowHandle()->isExposed()) && wait.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        box_->repaint();
        QCoreApplication::processEvents();
    }
}

void ProgressBox::showBox() {
    if (box_)
        return;
    box_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Отмена"), 0, kBarMax,
                                             owner_->window());
    box_->setWindowTitle(QStringLiteral("Quillet"));
    // Window-modal: the document cannot be typed into while the box takes
    // its events, Cancel among them.
    box_->setWindowModality(Qt::WindowModal);
    box_->setMinimumDuration(0);
    box_->setAutoClose(false);
    box_->setAutoReset(false);
    if (last_)
        box_->setCancelButton(nullptr);
    // The arrow over the box, so that Cancel looks like it can be pressed.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box_->show();
}

bool ProgressBox::onStep(qint64 done, qint64 total) {
    if (!box_) {
        if (clock_.elapsed() < kBoxAfterMs || !owner_ || !owner_->isVisible())
            return true;
        showBox();
    }
    if (total > 0) {
        box_->setMaximum(kBarMax);
        box_->setValue(int(std::clamp<qint64>(done * kBarMax / total, 0, kBarMax)));
    } else {
        // No measure: the bar runs to and fro.
        box_->setMaximum(0);
    }
    // The box is window-modal, so only it takes input here.
    QCoreApplication::processEvents();
    return last_ || !box_->wasCanceled();
}
