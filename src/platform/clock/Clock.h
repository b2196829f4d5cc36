#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/World.h"

namespace sy {

// A moment of local wall-clock time.
using DateTime = std::chrono::system_clock::time_point;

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
    explicit SimulatedClock(DateTime start) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Advance(double seconds) {
        now_ +=
            std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(seconds));
    }

  private:
    DateTime now_;
};

// Holds the world's clock; a simulated clock advances with the frames' unscaled time.
class ClockSystem : public WorldSystem {
  public:
    explicit ClockSystem(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}
    Clock& clock() { return *clock_; }
    void Step(FrameStage stage, World& world) override;

  private:
    std::unique_ptr<Clock> clock_;
};

// The current local moment as game code reads it. A world without a clock gets the system clock
// on first use.
struct GameClock {
    static DateTime Now();
};

// Date text in one fixed general form: "YYYY-MM-DD HH:MM:SS" in local time (date, then time of
// day to the whole second). Writing drops the fraction of a second.
struct DateText {
    static std::string Format(DateTime moment);
    // Empty when the text is not in the form above.
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace sy
