#include "platform/progress.h"

#include <QRunnable>
#include <QThreadPool>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

bool Progress::step(qint64 done, qint64 total) {
    if (!cancelled_ && !onStep(done, total))
        cancelled_ = true;
    return !cancelled_;
}

namespace {

// What the worker and the waiting thread share; it lives as long as either.
struct Shared {
    WorkTicket ticket;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    // What the work threw, to be thrown again on the waiting thread.
    std::exception_ptr thrown;
};

// How often the waiting thread looks at the work and keeps the box live.
constexpr auto kTick = std::chrono::milliseconds(15);

} // namespace

bool progress_detail::run(Progress& progress, std::function<void(WorkTicket&)> work) {
    auto shared = std::make_shared<Shared>();
    QThreadPool::globalInstance()->start([shared, work = std::move(work)] {
        try {
            work(shared->ticket);
        } catch (...) {
            shared->thrown = std::current_exception();
        }
        const std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->ended.notify_all();
    });
    // At least one step before the work is looked at, so that a pass that
    // is cancelled at once is cancelled however quick the work is.
    for (;;) {
        if (!progress.step(shared->ticket.done.load(), shared->ticket.total.load())) {
            shared->ticket.stop = true;
            return false;
        }
        std::unique_lock lock(shared->mutex);
        if (shared->ended.wait_for(lock, kTick, [&] { return shared->finished; })) {
            // Running out of memory on the side is met where the pass began.
            if (shared->thrown)
                std::rethrow_exception(shared->thrown);
            return true;
        }
    }
}
