#pragma once
// The progress of a pass over the pages of a document (printing, preview,
// PDF), through the program's one progress facility: a busy cursor at
// once, and after a second a progress box with Cancel over the window a
// person uses.
#include "document/pageprint.h"
#include "platform/services.h"

#include <QString>

#include <memory>

class PageProgress {
public:
    PageProgress(Services& ui, const QString& label) : progress_(ui.startProgress(label)) {}

    // What pageprint::printDocument reports to: false once Cancel was pressed.
    pageprint::PageReport report() {
        return [p = progress_.get()](int done, int total) { return p->step(done, total); };
    }
    bool cancelled() const { return progress_->cancelled(); }

private:
    std::unique_ptr<Progress> progress_;
};
