#pragma once

namespace sy {

// The window's frame time: measured between frames, clamped so that a stall (a dragged
// window, a breakpoint) does not fling the game forward, and paced to the target frame rate
// when the display's vertical sync does not do it.
class WindowFrameClock {
  public:
    static constexpr double kMaxFrame = 1.0 / 15.0;

    explicit WindowFrameClock(double maxFrame = kMaxFrame) : maxFrame_(maxFrame) {}

    // The time since the previous tick (seconds, 0 .. maxFrame); the first tick gives the
    // nominal 1/60 s frame.
    double Tick(double nowSeconds);
    // How long to wait before the next frame begins to hold `targetFrameRate` (<= 0: none).
    double WaitBeforeNextFrame(double nowSeconds, int targetFrameRate) const;

  private:
    double maxFrame_;
    double last_ = -1.0;
};

}  // namespace sy
