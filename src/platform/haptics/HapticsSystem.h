#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/haptics/RumbleSink.h"

namespace sy {

enum class HapticPattern { Light, Medium, Heavy, Success, Failure, Warning };
inline constexpr int kHapticPatternCount = 6;

// Plays haptic patterns as gamepad rumble when a gamepad is present, and counts every pattern
// played either way (for tests and reports). Multi-pulse patterns (success, failure, warning)
// are spread over the following frames in unscaled time; a new pattern cuts the rest of the
// previous one short, as a phone's haptic engine does.
class HapticsSystem : public WorldSystem {
  public:
    void Play(HapticPattern pattern);
    // Called for every pattern played (the audio doubles pulses as a soft tick).
    std::function<void(HapticPattern)> onPlay;
    // The window sets it when a gamepad appears; null removes it.
    void SetRumbleSink(std::unique_ptr<RumbleSink> sink) { sink_ = std::move(sink); }
    RumbleSink* rumbleSink() const { return sink_.get(); }

    int playCount(HapticPattern pattern) const { return counts_[size_t(pattern)]; }
    int totalPlayCount() const;
    long long pulsesSent() const { return pulsesSent_; }

    void Step(FrameStage stage, World& world) override;

    struct TimedPulse {
        double atSeconds;  // from the pattern's start
        RumblePulse pulse;
    };
    static const std::vector<TimedPulse>& PatternPulses(HapticPattern pattern);

  private:
    void SendDue();

    std::unique_ptr<RumbleSink> sink_;
    std::array<int, kHapticPatternCount> counts_{};
    const std::vector<TimedPulse>* playing_ = nullptr;
    size_t next_ = 0;
    double elapsed_ = 0.0;
    long long pulsesSent_ = 0;
};

// The haptics as game code calls them; the current world's system, created on first use.
struct Haptics {
    static HapticsSystem& Instance();
    static void Play(HapticPattern pattern) { Instance().Play(pattern); }
};

}  // namespace sy
