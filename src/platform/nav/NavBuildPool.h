#pragma once

// Private to the navigation sources.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace sy {

// Threads kept for building tiles, so that a build does not start and end threads of its own
// (which costs more than a small tile's build, and allocates). The caller's thread works too.
class NavBuildPool {
  public:
    // `threads` at most work on a run, the caller's included; fewer when the machine
    // lets this process run on fewer cores.
    explicit NavBuildPool(int threads);
    ~NavBuildPool();
    NavBuildPool(const NavBuildPool&) = delete;
    NavBuildPool& operator=(const NavBuildPool&) = delete;

    // Calls work(i) once for every i below count, on up to `threads` threads, and returns when
    // all calls returned. Work items must not depend on each other.
    template <class F>
    void Run(size_t count, int threads, F& work) {
        Run(
            count, threads, [](void* f, size_t i) { (*static_cast<F*>(f))(i); }, &work);
    }
    // The threads a run can use (at least 1).
    int threads() const { return threads_; }

  private:
    using Call = void (*)(void*, size_t);
    void Run(size_t count, int threads, Call call, void* work);
    void Serve();
    void Work();

    int threads_ = 1;
    std::vector<std::thread> helpers_;  // started at the first run that needs them
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    // The run in progress: its items, the next one to take, how many are still out, and how
    // many helpers it wants.
    Call call_ = nullptr;
    void* work_ = nullptr;
    size_t count_ = 0, next_ = 0, unfinished_ = 0;
    int wanted_ = 0;
    unsigned long long run_ = 0;  // moves on with every run, to wake the helpers
    bool quit_ = false;
};

}  // namespace sy
