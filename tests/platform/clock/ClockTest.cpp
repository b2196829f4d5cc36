#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

namespace sy {
namespace {

using namespace std::chrono;

TEST(Clock, ASimulatedClockRunsWithTheFramesAndIgnoresTheTimeScale) {
    World world;
    DateTime start = system_clock::from_time_t(1'780'000'000);
    world.AddSystem<ClockSystem>(std::make_unique<SimulatedClock>(start));
    EXPECT_EQ(GameClock::Now(), start);
    world.StepSeconds(3600.0);  // an hour of play in a few thousand frames
    EXPECT_NEAR(duration<double>(GameClock::Now() - start).count(), 3600.0, 1e-6);
    Time::setTimeScale(0.0f);  // an interstitial freezes the game, not the wall clock
    world.StepFrames(60);
    EXPECT_NEAR(duration<double>(GameClock::Now() - start).count(), 3601.0, 1e-6);
}

TEST(Clock, AWorldWithoutAClockReadsTheRealOne) {
    World world;
    DateTime before = system_clock::now();
    DateTime now = GameClock::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, system_clock::now());
    world.StepFrames(3);
    EXPECT_GE(GameClock::Now(), now);
}

}  // namespace
}  // namespace sy
