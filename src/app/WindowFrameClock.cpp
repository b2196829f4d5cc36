/*
 * Keeps the time of the last tick, from which one method measures the frame and the other finds
 * when the next is due.
 */
#include "app/WindowFrameClock.h"

#include <algorithm>

namespace sy {

double WindowFrameClock::Tick(double now) {
    // A negative last_ means that no tick has happened yet.
    double dt = last_ < 0.0 ? 1.0 / 60.0 : now - last_;
    last_ = now;
    return std::clamp(dt, 0.0, maxFrame_);
}

double WindowFrameClock::WaitBeforeNextFrame(double now, int targetFrameRate) const {
    if (targetFrameRate <= 0 || last_ < 0.0) return 0.0;
    // At a target of 50, a tick at 2.000 makes the next frame due at 2.020; asked at 2.015, the
    // wait is 0.005 s.
    double due = last_ + 1.0 / double(targetFrameRate);
    return std::max(0.0, due - now);
}

}  // namespace sy
