#pragma once

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/clock/DateText.h"
#include "platform/clock/WrittenDates.h"
#include "platform/core/World.h"

namespace sy {

// Where "now" comes from: the real clock in the window, a simulated one headless.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock : public Clock {
  public:
    DateTime Now() const override { return std::chrono::system_clock::now(); }
};

// Starts at a given moment and advances only when told to (headless: with every frame), so an
// hour of play takes seconds of wall time and still counts as an hour.
class SimulatedClock : public Clock {
  public:
    explicit SimulatedClock(DateTime start) : start_(start), now_(start) {}
    // Now, on a whole second: stored dates keep whole seconds, so a start with a fraction would
    // shift every second boundary, and with it the values of a seeded run.
    static DateTime WholeSecondNow() {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }
    DateTime Now() const override { return now_; }
    // [Limit: seconds >= 0]; wall time never runs backwards.
    void Advance(double seconds);

  private:
    // Summed in seconds and rounded once: a 1/60 s frame is no whole number of nanoseconds,
    // and cutting each one would lose 144 us an hour.
    DateTime start_;
    double elapsed_ = 0.0;
    DateTime now_;
};

// Holds the world's clock. A simulated clock advances at the start of each frame by the frame's
// unscaled time: wall time goes on while the game's time scale is 0 (an interstitial is open).
class ClockSystem : public WorldSystem {
  public:
    explicit ClockSystem(std::unique_ptr<Clock> clock)
        : clock_(std::move(clock)), simulated_(dynamic_cast<SimulatedClock*>(clock_.get())) {}
    Clock& clock() { return *clock_; }
    void Step(FrameStage stage, World& world) override;

    // True the first time a given unreadable date text is reported, so it is logged once.
    bool FirstReportOf(const std::string& badText) { return reported_.insert(badText).second; }
    // The date texts this world's game wrote lately, for reading them back cheaply.
    WrittenDates& writtenDates() { return written_; }

  private:
    std::unique_ptr<Clock> clock_;
    SimulatedClock* simulated_;  // clock_, when it advances with the frames: known once
    WrittenDates written_;
    std::set<std::string> reported_;
};

// The current moment as game code reads it. A world without a clock gets the system clock on
// first use.
struct GameClock {
    static DateTime Now();
    static ClockSystem& System();
};

}  // namespace sy
