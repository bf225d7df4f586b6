#include "documents/pageprogress.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>

namespace {
// A pass shorter than this shows only the busy cursor.
constexpr qint64 kBoxAfterMs = 1000;
} // namespace

PageProgress::PageProgress(QWidget* owner, QString label)
    : owner_(owner), label_(std::move(label)) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clock_.start();
}

PageProgress::~PageProgress() {
    box_.reset();
    QGuiApplication::restoreOverrideCursor();
}

pageprint::PageReport PageProgress::report() {
    return [this](int done, int total) { return onPage(done, total); };
}

bool PageProgress::onPage(int done, int total) {
    if (cancelled_)
        return false;
    if (!box_ && clock_.elapsed() >= kBoxAfterMs && owner_ && owner_->isVisible()) {
        box_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Отмена"), 0, total,
                                                 owner_->window());
        box_->setWindowTitle(QStringLiteral("Quillet"));
        box_->setWindowModality(Qt::WindowModal);
        box_->setMinimumDuration(0);
        box_->setAutoClose(false);
        box_->setAutoReset(false);
        // The arrow over the box, so that Cancel looks like it can be pressed.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        QObject::connect(box_.get(), &QObject::destroyed,
                         [] { QGuiApplication::restoreOverrideCursor(); });
    }
    if (box_) {
        box_->setMaximum(total);
        // A modal box takes its events here, Cancel among them.
        box_->setValue(done);
        if (box_->wasCanceled())
            cancelled_ = true;
    }
    return !cancelled_;
}
