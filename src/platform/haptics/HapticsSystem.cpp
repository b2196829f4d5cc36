/*
 * Turns a named pattern into rumble pulses spread over time. Play points playing_ at a pulse table
 * and rewinds the clock and the cursor; Step moves the clock on, and SendDue, called by both,
 * sends what has fallen due and clears playing_ after the last pulse. A null playing_ therefore
 * means idle.
 */
#include "platform/haptics/HapticsSystem.h"

#include <numeric>

namespace sy {

// The tables are static because playing_ keeps a pointer to the one returned. Each must list its
// pulses by rising atSeconds, since SendDue stops at the first one not yet due.
const std::vector<HapticsSystem::TimedPulse>& HapticsSystem::PatternPulses(HapticPattern pattern) {
    // Impacts are one tap of rising weight; the notifications are the familiar rhythms: two
    // rising taps for success, two even buzzes for a warning, three hard taps for a failure.
    static const std::vector<TimedPulse> kLight{{0.0, {0.0f, 0.35f, 20}}};
    static const std::vector<TimedPulse> kMedium{{0.0, {0.3f, 0.6f, 35}}};
    static const std::vector<TimedPulse> kHeavy{{0.0, {1.0f, 0.8f, 50}}};
    static const std::vector<TimedPulse> kSuccess{{0.0, {0.2f, 0.5f, 40}}, {0.1, {0.5f, 0.9f, 60}}};
    static const std::vector<TimedPulse> kWarning{{0.0, {0.6f, 0.4f, 80}},
                                                  {0.18, {0.6f, 0.4f, 80}}};
    static const std::vector<TimedPulse> kFailure{
        {0.0, {0.9f, 0.6f, 50}}, {0.12, {0.9f, 0.6f, 50}}, {0.24, {1.0f, 0.7f, 70}}};
    switch (pattern) {
        case HapticPattern::Light:
            return kLight;
        case HapticPattern::Medium:
            return kMedium;
        case HapticPattern::Heavy:
            return kHeavy;
        case HapticPattern::Success:
            return kSuccess;
        case HapticPattern::Failure:
            return kFailure;
        case HapticPattern::Warning:
            return kWarning;
    }
    return kLight;
}

void HapticsSystem::Play(HapticPattern pattern) {
    ++counts_[size_t(pattern)];
    playing_ = &PatternPulses(pattern);
    next_ = 0;
    elapsed_ = 0.0;
    SendDue();  // the first tap goes out with the action that caused it
    if (onPlay) onPlay(pattern);
}

int HapticsSystem::totalPlayCount() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

void HapticsSystem::Step(FrameStage stage, World& world) {
    if (stage != FrameStage::Physics || !playing_) return;
    elapsed_ += world.time().unscaledDeltaTime;
    SendDue();
}

void HapticsSystem::SendDue() {
    // A long frame may send several: with Failure, elapsed_ going from 0 to 0.25 passes both 0.12
    // and 0.24.
    while (playing_ && next_ < playing_->size() && (*playing_)[next_].atSeconds <= elapsed_) {
        // The cursor moves on even without a gamepad, so one that connects midway gets only the
        // pulses still to come.
        const RumblePulse& pulse = (*playing_)[next_++].pulse;
        if (sink_ && sink_->Connected()) {
            sink_->Rumble(pulse);
            ++pulsesSent_;
        }
    }
    if (playing_ && next_ >= playing_->size()) playing_ = nullptr;
}

HapticsSystem& Haptics::Instance() {
    World& world = World::Current();
    if (HapticsSystem* s = world.GetSystem<HapticsSystem>()) return *s;
    return world.AddSystem<HapticsSystem>();
}

}  // namespace sy
