/*
 * Checks how a frame clock turns timestamps in seconds into step lengths between 0 and 1/15, and
 * how long it waits to hold a target frame rate.
 */
#include <gtest/gtest.h>

#include "app/WindowFrameClock.h"

namespace sy {
namespace {

TEST(WindowFrameClock, MeasuresClampsAndPacesFrames) {
    WindowFrameClock clock;
    EXPECT_DOUBLE_EQ(clock.Tick(100.0), 1.0 / 60.0) << "the first frame has no previous one";
    EXPECT_NEAR(clock.Tick(100.02), 0.02, 1e-9);
    // 2.98 seconds have passed since the last tick, and the step is cut to 1/15.
    EXPECT_DOUBLE_EQ(clock.Tick(103.0), 1.0 / 15.0) << "a stall does not fling the game ahead";
    EXPECT_DOUBLE_EQ(clock.Tick(102.0), 0.0) << "a clock that went back gives no negative time";

    WindowFrameClock paced;
    EXPECT_DOUBLE_EQ(paced.WaitBeforeNextFrame(5.0, 60), 0.0);
    paced.Tick(5.0);
    // 4 ms of the 16.67 ms frame are used up, which leaves about 12.67 ms.
    EXPECT_NEAR(paced.WaitBeforeNextFrame(5.004, 60), 1.0 / 60.0 - 0.004, 1e-9);
    EXPECT_NEAR(paced.WaitBeforeNextFrame(5.004, 30), 1.0 / 30.0 - 0.004, 1e-9);
    EXPECT_DOUBLE_EQ(paced.WaitBeforeNextFrame(5.05, 60), 0.0) << "a late frame waits no more";
    EXPECT_DOUBLE_EQ(paced.WaitBeforeNextFrame(5.004, 0), 0.0) << "no target, no wait";
}

}  // namespace
}  // namespace sy
