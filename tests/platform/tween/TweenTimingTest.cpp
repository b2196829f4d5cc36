/*
 * Checks when tweens move: loops, delays, speeds instead of durations, time scale and their place
 * within a frame. Times are counted in frames of 1/60 s, and several tests stop one frame short of
 * an event and then step once more, which pins it to an exact frame. Start values and distances
 * are taken when the delay is over, so some tests move the object during the delay to show it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace sy {
namespace {

// The object has no parent, so its world position can be checked with plain numbers.
class TweenTiming : public ::testing::Test {
  protected:
    World world;
    GameObject& box = world.CreateObject("box");
    Transform& t = box.transform();
};

TEST_F(TweenTiming, LoopsRestartOrYoyoAndYoyoComesBackToTheStart) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> xEveryHalfSecond;  // at 0.25 s, 0.75 s, 1.25 s, ...
        bool completes;
        // Checked only when the tween completes; the endless case leaves it unused.
        float endX;
    };
    const std::vector<Case> cases = {
        {2, LoopType::Yoyo, {2.5f, 7.5f, 7.5f, 2.5f, 0}, true, 0},
        {3, LoopType::Yoyo, {2.5f, 7.5f, 7.5f, 2.5f, 2.5f, 7.5f, 10}, true, 10},
        {2, LoopType::Restart, {2.5f, 7.5f, 2.5f, 7.5f, 10}, true, 10},
        {-1, LoopType::Yoyo, {2.5f, 7.5f, 7.5f, 2.5f, 2.5f, 7.5f, 7.5f, 2.5f}, false, 0},
    };
    for (const Case& c : cases) {
        t.setPosition({0, 0, 0});
        int completions = 0;
        auto h = Tween::MoveX(t, 10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; });
        // Starting a quarter second in keeps the samples off the turning points. At 1.25 s a yoyo
        // is on its way back at 7.5, while a restart is on its way out again at 2.5.
        world.StepFrames(15);
        for (size_t i = 0; i < c.xEveryHalfSecond.size(); ++i) {
            if (i > 0) world.StepFrames(30);
            EXPECT_NEAR(t.position().x, c.xEveryHalfSecond[i], 1e-4f)
                << c.loops << " loops, after " << 0.25 + double(i) * 0.5 << " s";
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.loops << " loops";
        EXPECT_EQ(h.IsActive(), !c.completes);
        if (c.completes) {
            EXPECT_EQ(t.position().x, c.endX) << c.loops << " loops";
        }
        // The endless tween would otherwise go on writing x; for the ended ones this does nothing.
        h.Kill();
    }
}

// 100 s are about 285.7 plays of 0.35 s. That is in the middle of a play, so the next frame must
// change the scale, and it must still lie between 1 and 2.
TEST_F(TweenTiming, InfiniteYoyoStillSwingsLongAfter) {
    auto h = Tween::ScaleX(t, 2.0f, 0.35f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    world.StepSeconds(100.0);
    EXPECT_TRUE(h.IsActive());
    float a = t.localScale().x;
    world.Step();
    EXPECT_NE(t.localScale().x, a);
    EXPECT_GE(a, 1.0f);
    EXPECT_LE(a, 2.0f);
}

// With SetSpeedBased the last argument is a speed. The turn takes 90 / 45 = 2 s and ends at frame
// 120. The move waits 60 frames, then takes 8 / 4 = 2 s and ends at frame 180; measured from 0 it
// would need 10 / 4 = 2.5 s and end at frame 210.
TEST_F(TweenTiming, SpeedBasedDurationIsDistanceOverSpeed) {
    // 90 degrees at 45 degrees a second.
    t.setLocalEulerAngles({0, 0, 0});
    auto turn = Tween::LocalRotate(t, {0, 0, 90}, 45.0f).SetSpeedBased().SetEase(Ease::Linear);
    // 8 units at 4 units a second, measured from where the object is when the delay ends.
    GameObject& other = world.CreateObject("other");
    auto move = Tween::MoveX(other.transform(), 10.0f, 4.0f).SetSpeedBased().SetDelay(1.0f);
    world.StepFrames(30);
    // Frame 30 lies inside the move's delay of 60 frames.
    other.transform().setPosition({2, 0, 0});
    world.StepFrames(30);
    EXPECT_NEAR(t.localEulerAngles().z, 45.0f, 1e-3f);
    world.StepFrames(59);
    EXPECT_TRUE(turn.IsActive());
    world.Step();  // frame 120: 2 s
    EXPECT_FALSE(turn.IsActive());
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-4f);
    world.StepFrames(59);  // 1 s delay + 2 s, less one frame
    EXPECT_TRUE(move.IsActive());
    world.Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(other.transform().position().x, 10.0f);
}

// Six frames bring x to 0.1 and use 0.1 s of the 0.25 s delay. The 120 frozen frames must add
// nothing to either. At half speed the delay's remaining 0.15 s pass in 18 frames, so the scale
// starts within the last 54.
TEST_F(TweenTiming, TimeScaleZeroFreezesTweensAndTheirDelays) {
    int starts = 0;
    Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::ScaleY(t, 3.0f, 1.0f).SetDelay(0.25f).OnStart([&] { ++starts; });
    world.StepFrames(6);
    float x = t.position().x;
    Time::setTimeScale(0.0f);
    int frozenStarts = 0;
    Tween::MoveZ(t, 1.0f, 1.0f).OnStart([&] { ++frozenStarts; });
    world.StepFrames(120);
    EXPECT_EQ(t.position().x, x);
    EXPECT_EQ(t.position().z, 0.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(frozenStarts, 0);  // made while frozen, it waits too
    EXPECT_TRUE(Tween::IsTweening(box));
    Time::setTimeScale(0.5f);
    world.StepFrames(54);  // 0.45 s of game time: 0.55 s in all
    EXPECT_NEAR(t.position().x, 0.55f, 1e-4f);
    EXPECT_EQ(starts, 1);
}

// The delay is over at frame 30, so at frame 29 nothing has started. Halfway from 6 to 10 is 8; a
// start read when the tween was made would give 5.
TEST_F(TweenTiming, DelayPostponesTheStartAndTheStartValue) {
    int starts = 0;
    Tween::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    world.StepFrames(10);
    t.setPosition({6, 0, 0});  // moved during the delay: the tween starts from here
    world.StepFrames(19);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t.position().x, 6.0f);
    world.Step();  // 0.5 s
    EXPECT_EQ(starts, 1);
    world.StepFrames(30);
    EXPECT_NEAR(t.position().x, 8.0f, 1e-4f);
    world.StepFrames(30);
    EXPECT_EQ(t.position().x, 10.0f);
    EXPECT_EQ(starts, 1);
}

// At frame 75 the delay took 30 frames and the first play 30, so the second is 15 frames in, at
// 0.5. A delay before each loop would still hold it back there. Ending at 1 also shows that loops
// restart by default.
TEST_F(TweenTiming, DelayComesOnceBeforeAllLoops) {
    Tween::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2);
    world.StepFrames(30 + 45);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    world.StepFrames(15);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(Tween::IsTweening(box));
}

// Tweens move after Update (and the frame's delayed calls) and before LateUpdate; one started
// in Update plays from that very frame.
struct Watcher : Component {
    std::vector<float> seenInUpdate, seenInLate;
    // Notes the position before starting the tween, so the first entry is the untouched 0. The
    // size check starts it in the first frame alone.
    void Update() override {
        seenInUpdate.push_back(transform().position().x);
        if (seenInUpdate.size() == 1) Tween::MoveX(transform(), 1.0f, 0.05f).SetEase(Ease::Linear);
    }
    void LateUpdate() override { seenInLate.push_back(transform().position().x); }
};

// The first LateUpdate already sees a third of the way. The next Update still sees that same
// third, because the second tween step comes after it.
TEST_F(TweenTiming, RunsBetweenUpdateAndLateUpdate) {
    auto& w = box.AddComponent<Watcher>();
    world.StepFrames(4);
    ASSERT_EQ(w.seenInUpdate.size(), 4u);
    EXPECT_EQ(w.seenInUpdate[0], 0.0f);
    EXPECT_NEAR(w.seenInLate[0], 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(w.seenInUpdate[1], 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(w.seenInLate[2], 1.0f);  // three frames of 1/60 s make 0.05 s
}

// The first tween creates the manager, and TweenManager::Current then finds the same one the world
// holds.
TEST_F(TweenTiming, TheWorldGetsItsTweenManagerOnFirstUse) {
    EXPECT_EQ(world.GetSystem<TweenManager>(), nullptr);
    Tween::ScaleX(t, 2.0f, 0.5f);
    ASSERT_NE(world.GetSystem<TweenManager>(), nullptr);
    EXPECT_EQ(&TweenManager::Current(), world.GetSystem<TweenManager>());
    world.StepFrames(30);
    EXPECT_EQ(t.localScale().x, 2.0f);
}

}  // namespace
}  // namespace sy
