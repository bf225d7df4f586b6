#include "app/recoverynotice.h"

#include "platform/services.h"

RecoveryNotice::RecoveryNotice(Services& ui, std::function<void(const QString&)> setNote,
                               QObject* parent)
    : QObject(parent), ui_(ui), setNote_(std::move(setNote)) {
    clearAgain_.setSingleShot(true);
    clearAgain_.setInterval(kAgainShownMs);
    connect(&clearAgain_, &QTimer::timeout, this, [this] { setNote_(QString()); });
}

void RecoveryNotice::written(bool ok, const QString& why) {
    if (ok) {
        if (!failing_)
            return;
        failing_ = false;
        setNote_(againNote());
        clearAgain_.start();
        return;
    }
    clearAgain_.stop();
    if (!failing_) {
        failing_ = true;
        setNote_(failingNote());
    }
    if (told_)
        return;
    told_ = true;
    // Shown once the attempt is over, from the event loop, so that the
    // copy's own bookkeeping is not held up by the message.
    const QString text = QStringLiteral("Не удалось сохранить копию для восстановления: ") + why;
    QMetaObject::invokeMethod(
        this, [this, text] { ui_.msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation); },
        Qt::QueuedConnection);
}

void RecoveryNotice::newDocument() {
    told_ = false;
}
