#pragma once
// The progress of a long pass as a person sees it: the busy cursor at once,
// and a second later a box over the window with a bar and «Отмена».
#include "platform/progress.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

class ProgressBox : public Progress {
public:
    // owner: the window the box stands over; while it is hidden (or null)
    // only the busy cursor is shown.
    ProgressBox(QWidget* owner, QString label);
    ~ProgressBox() override;

    void lastStage(bool longAhead) override;

    // A pass shorter than this shows only the busy cursor.
    static constexpr qint64 kBoxAfterMs = 1000;

protected:
    bool onStep(qint64 done, qint64 total) override;

private:
    void showBox();

    QPointer<QWidget> owner_;
    QString label_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> box_;
    bool last_ = false;
};
