#pragma once
// The progress of a long pass over the document: opening, saving, sorting,
// a text tool over the whole text. A person sees the busy cursor at once
// and, once the pass has run a second, a progress box with «Отмена»; the
// scripted form (ScriptedServices) presses Cancel where a test asks.
//
// A pass that is asked to stop leaves the document as it was: the part of
// the work that can take long runs on a copy (see runCancellable), and the
// document is changed only once it is done.
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <optional>

// A text this long takes Qt a second or more to put into a document.
inline constexpr qsizetype kLongStage = 8'000'000;

class Progress {
public:
    virtual ~Progress() = default;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // How far the pass has come: done of total units, total 0 when it
    // cannot tell. False once the user has asked it to stop; it stays so.
    bool step(qint64 done, qint64 total);
    bool cancelled() const { return cancelled_; }

    // From here on the pass can no longer be stopped (its result is going
    // into the document): the box, if shown, offers no Cancel. With
    // `longAhead` the stage takes long without a step (a text of
    // kLongStage characters or more put into the document at once), so
    // the box is shown now, while it can still be painted.
    virtual void lastStage(bool longAhead = false) { (void)longAhead; }

protected:
    Progress() = default;
    // The implementation's answer to one step: false when Cancel was pressed.
    virtual bool onStep(qint64 done, qint64 total) = 0;

private:
    bool cancelled_ = false;
};

// The work's side of a pass run by runCancellable: where it says how far it
// has come, and where it may look whether it can stop early.
struct WorkTicket {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> stop{false};
};

// Runs `work` on a worker thread while `progress` is kept up to date here,
// so the progress box stays live and its Cancel can be pressed. The work
// must not touch the document or any widget: it reads its own copy and
// returns its result. Returns that result, or nothing when Cancel came
// first; a cancelled work is told to stop through its ticket and what it
// still returns is dropped. What the work throws is thrown here.
template <typename T>
std::optional<T> runCancellable(Progress& progress, std::function<T(WorkTicket&)> work);

namespace progress_detail {
// The untyped core of runCancellable: `work` fills the result itself.
bool run(Progress& progress, std::function<void(WorkTicket&)> work);
} // namespace progress_detail

template <typename T>
std::optional<T> runCancellable(Progress& progress, std::function<T(WorkTicket&)> work) {
    // Shared with the worker, which may outlive this call after a Cancel.
    auto result = std::make_shared<std::optional<T>>();
    const bool done = progress_detail::run(
        progress, [result, work = std::move(work)](WorkTicket& t) { result->emplace(work(t)); });
    if (!done)
        return std::nullopt;
    return std::move(*result);
}
