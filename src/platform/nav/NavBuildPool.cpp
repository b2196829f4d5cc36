/*
 * Shares the items of a run between the calling thread and helper threads that sleep between runs.
 * Run publishes the items under the mutex, wakes the helpers, works alongside them through Work,
 * and waits until the last item is finished. There is one set of run fields, so runs must not
 * overlap.
 */
#include "platform/nav/NavBuildPool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace sy {

namespace {
// The cores this process may run on (a pinned run has fewer than the machine).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}
}  // namespace

NavBuildPool::NavBuildPool(int threads)
    : threads_(std::clamp(UsableCores(), 1, std::max(1, threads))) {}

NavBuildPool::~NavBuildPool() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_)
        t.join();
}

void NavBuildPool::Run(size_t count, int threads, Call call, void* work) {
    // The caller counts as one of the threads: 8 asked for, a pool limit of 4 and 3 items give 2
    // helpers. No items give -1, and the plain loop below then does nothing.
    int helpers = std::min({threads, threads_, int(std::min(count, size_t(threads_)))}) - 1;
    if (helpers > int(helpers_.size())) {
        helpers_.reserve(size_t(helpers));
        try {
            while (int(helpers_.size()) < helpers)
                helpers_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one share the work.
        }
    }
    helpers = std::min(helpers, int(helpers_.size()));
    if (helpers <= 0) {
        for (size_t i = 0; i < count; ++i)
            call(work, i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        call_ = call;
        work_ = work;
        count_ = count;
        next_ = 0;
        unfinished_ = count;
        wanted_ = helpers;
        ++run_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock lock(mutex_);
    // Running out of items to take is not enough, as helpers may still be inside their last calls,
    // using the caller's work object.
    done_.wait(lock, [this] { return unfinished_ == 0; });
    call_ = nullptr;
    work_ = nullptr;
}

// Takes items of the run in progress until none is left.
void NavBuildPool::Work() {
    std::unique_lock lock(mutex_);
    while (next_ < count_) {
        size_t i = next_++;
        Call call = call_;
        void* work = work_;
        // Items run unlocked, otherwise the threads would take turns instead of working in
        // parallel.
        lock.unlock();
        call(work, i);
        lock.lock();
        if (--unfinished_ == 0) done_.notify_one();
    }
}

void NavBuildPool::Serve() {
    unsigned long long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A helper joins a run once at most, and only while places are left. One that wakes after
        // the items are gone finds next_ at count_ and goes back to sleep.
        wake_.wait(lock, [&] { return quit_ || (run_ != seen && wanted_ > 0); });
        if (quit_) return;
        seen = run_;
        --wanted_;
        lock.unlock();
        Work();
        lock.lock();
    }
}

}  // namespace sy
