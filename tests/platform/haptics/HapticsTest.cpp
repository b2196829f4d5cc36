/*
 * Plays haptic patterns in a fresh `World` and reads back what reached a fake gamepad, each pulse
 * stored with the frame it came on. `Haptics::Play` starts a pattern, stepping the world lets its
 * later pulses out, and the counters on `Haptics::Instance()` are checked beside the recording. A
 * world has to exist before a pulse arrives, because the fake reads the frame from
 * `World::Current()`.
 */
#include "platform/haptics/HapticsSystem.h"

#include <gtest/gtest.h>

namespace sy {
namespace {

struct FakeGamepad : RumbleSink {
    bool connected = true;
    // Points at the test's own vector, since the fake itself is given away in a `unique_ptr`.
    std::vector<std::pair<long long, RumblePulse>>* pulses;
    explicit FakeGamepad(std::vector<std::pair<long long, RumblePulse>>* out) : pulses(out) {}
    bool Connected() const override { return connected; }
    void Rumble(const RumblePulse& p) override {
        pulses->emplace_back(World::Current().time().frameCount, p);
    }
};

TEST(Haptics, EveryPatternIsCountedAndPlayedAsRumbleWithItsRhythm) {
    struct Case {
        HapticPattern pattern;
        size_t pulses;
    };
    for (const Case& c : std::vector<Case>{{HapticPattern::Light, 1},
                                           {HapticPattern::Medium, 1},
                                           {HapticPattern::Heavy, 1},
                                           {HapticPattern::Success, 2},
                                           {HapticPattern::Warning, 2},
                                           {HapticPattern::Failure, 3}}) {
        SCOPED_TRACE(int(c.pattern));
        World world;
        std::vector<std::pair<long long, RumblePulse>> got;
        Haptics::Instance().SetRumbleSink(std::make_unique<FakeGamepad>(&got));
        Haptics::Play(c.pattern);
        world.StepSeconds(1.0);
        // Exactly 1 in each round needs counts that start afresh with the new `World`.
        EXPECT_EQ(Haptics::Instance().playCount(c.pattern), 1);
        EXPECT_EQ(Haptics::Instance().totalPlayCount(), 1);
        // Ends the test on a mismatch, as the lines below index `got` and `rhythm` by this count.
        ASSERT_EQ(got.size(), c.pulses);
        const auto& rhythm = HapticsSystem::PatternPulses(c.pattern);
        EXPECT_EQ(got[0].first, 0) << "the first tap goes out with the call";
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].second.milliseconds, rhythm[i].pulse.milliseconds);
            EXPECT_GT(got[i].second.lowFrequency + got[i].second.highFrequency, 0.0f);
            if (i > 0) {
                // Frames become seconds at 60 a second, with one frame of slack: a pulse on frame
                // 9 reads as 0.15 s.
                EXPECT_NEAR(double(got[i].first) / 60.0, rhythm[i].atSeconds, 1.0 / 60.0);
            }
        }
    }
}

TEST(Haptics, WithoutAGamepadPatternsAreCountedOnly) {
    World world;
    std::vector<std::pair<long long, RumblePulse>> got;
    auto pad = std::make_unique<FakeGamepad>(&got);
    // Kept because `pad` is moved away below, while the test still has to disconnect it.
    FakeGamepad& ref = *pad;
    Haptics::Play(HapticPattern::Heavy);  // no sink at all
    Haptics::Instance().SetRumbleSink(std::move(pad));
    ref.connected = false;
    Haptics::Play(HapticPattern::Failure);
    world.StepSeconds(1.0);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(Haptics::Instance().playCount(HapticPattern::Heavy), 1);
    EXPECT_EQ(Haptics::Instance().playCount(HapticPattern::Failure), 1);
    EXPECT_EQ(Haptics::Instance().pulsesSent(), 0);
}

TEST(Haptics, ANewPatternCutsThePreviousOneShort) {
    World world;
    std::vector<std::pair<long long, RumblePulse>> got;
    Haptics::Instance().SetRumbleSink(std::make_unique<FakeGamepad>(&got));
    Haptics::Play(HapticPattern::Failure);
    world.Step();
    Haptics::Play(HapticPattern::Light);
    world.StepSeconds(1.0);
    // One tap of Failure and the single one of Light; uncut, Failure's three would make it four.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].second.milliseconds,
              HapticsSystem::PatternPulses(HapticPattern::Light)[0].pulse.milliseconds);
}

}  // namespace
}  // namespace sy
