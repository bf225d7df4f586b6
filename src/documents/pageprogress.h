#pragma once
// The progress of a pass over the pages of a document (printing, preview,
// PDF): a busy cursor at once, and after a second a progress box with
// Cancel over the window a person uses.
#include "document/pageprint.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

class PageProgress {
public:
    // owner: the window the box stands over; no box is shown while it is
    // hidden (the headless runner, the tests).
    PageProgress(QWidget* owner, QString label);
    ~PageProgress();
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    // What pageprint::printDocument reports to: false once Cancel was pressed.
    pageprint::PageReport report();
    bool cancelled() const { return cancelled_; }

private:
    bool onPage(int done, int total);

    QPointer<QWidget> owner_;
    QString label_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> box_;
    bool cancelled_ = false;
};
