#pragma once

namespace sy {

// The frame clock of one world. Seconds are doubles internally so that long sessions keep
// their precision; the float accessors of Time are what game code reads.
struct TimeState {
    double time = 0.0;          // scaled seconds since the world started
    double unscaledTime = 0.0;  // real (or simulated real) seconds since the world started
    double deltaTime = 0.0;     // scaled duration of the current frame
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    long long frameCount = 0;  // frames begun so far; the first frame is 1

    void Advance(double unscaledDt) {
        ++frameCount;
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        unscaledTime += unscaledDt;
        time += deltaTime;
    }
    // A paused frame: real time goes on, game time stands still.
    void AdvancePaused(double unscaledDt) {
        ++frameCount;
        unscaledDeltaTime = unscaledDt;
        deltaTime = 0.0;
        unscaledTime += unscaledDt;
    }
};

}  // namespace sy
