#pragma once
// What the user is told about the recovery copy: when it cannot be
// written, a message once per document and a note on the status line
// for as long as it fails; when it is written again, a note that says so
// for a while.
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Services;

class RecoveryNotice : public QObject {
    Q_OBJECT
public:
    static constexpr int kAgainShownMs = 10000;

    // setNote shows a note on the status line (empty: none).
    RecoveryNotice(Services& ui, std::function<void(const QString&)> setNote,
                   QObject* parent = nullptr);

    // The outcome of one attempt to write the copy.
    void written(bool ok, const QString& why);
    // Another document: its first failure is told again.
    void newDocument();
    bool failing() const { return failing_; }

    static QString failingNote() {
        return QStringLiteral("Копия для восстановления не сохраняется");
    }
    static QString againNote() {
        return QStringLiteral("Копия для восстановления снова сохраняется");
    }

private:
    Services& ui_;
    std::function<void(const QString&)> setNote_;
    QTimer clearAgain_;
    bool failing_ = false;
    bool told_ = false; // the message was shown for this document
};
