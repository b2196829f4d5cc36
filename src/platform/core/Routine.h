#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/RoutineFrames.h"

namespace sy {

struct RoutineState;

// A resumable sequence run by the engine's routine scheduler: a C++20 coroutine that suspends on
// NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, or on another Routine (which then
// runs in place until it ends).
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;         // scheduler entry driving this chain
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        // Frames come from a pool: starting a routine again allocates nothing.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Release(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it at once, in the awaiting routine's scheduler entry.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until };

// What the innermost running routine of a chain waits for; owned by the scheduler.
struct RoutineState {
    std::coroutine_handle<> resume;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    long long earliestFrame = 0;  // never resumed before this frame
    double wakeTime = 0.0;        // scaled or unscaled, by wait kind
    std::function<bool()> until;
    // Filled in by the scheduler when the wait is set.
    long long currentFrame = 0;
    double scaledNow = 0.0;
    double unscaledNow = 0.0;
};

namespace detail {
template <class Derived>
struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        RoutineState* s = h.promise().state;
        s->resume = h;
        s->earliestFrame = s->currentFrame + 1;
        static_cast<Derived*>(this)->Arm(*s);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::RoutineAwaiter<NextFrame> {
    void Arm(RoutineState& s) const { s.wait = WaitKind::NextFrame; }
};

// Resumes on the first frame at which `seconds` of scaled time have passed; never while the
// time scale is 0.
struct WaitForSeconds : detail::RoutineAwaiter<WaitForSeconds> {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void Arm(RoutineState& s) const {
        s.wait = WaitKind::ScaledTime;
        s.wakeTime = s.scaledNow + seconds;
    }
};

struct WaitForSecondsRealtime : detail::RoutineAwaiter<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void Arm(RoutineState& s) const {
        s.wait = WaitKind::RealTime;
        s.wakeTime = s.unscaledNow + seconds;
    }
};

// Resumes on the first later frame at which the predicate holds (checked once a frame).
struct WaitUntil : detail::RoutineAwaiter<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void Arm(RoutineState& s) {
        s.wait = WaitKind::Until;
        s.until = std::move(predicate);
    }
};

}  // namespace sy
