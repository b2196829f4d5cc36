/*
 * Checks the ways a tween can end: by playing out, being killed or completed, losing its target,
 * being cleared, or going down with its world. For these it checks where the value stays, which
 * callbacks run and what the handle still reports. Tweens sit in a pool whose slots are used
 * again, so a handle must recognise that its own tween is gone and leave the slot's next one
 * alone. Callbacks run while the manager walks that pool, and may themselves start or kill tweens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

namespace sy {
namespace {

// Callbacks in these tests capture locals of the test body by reference. The world outlives those
// locals, so it must not be stepped again once a test body has returned.
class TweenLifecycle : public ::testing::Test {
  protected:
    World world;
    GameObject& box = world.CreateObject("box");
    Transform& t = box.transform();
};

// At frame 30 of 60 the scale is 1.5. A completing kill puts it at 2 and runs OnComplete; a plain
// kill leaves it at 1.5 and runs nothing. Kill returns the number of tweens it ended.
TEST_F(TweenLifecycle, KillCompletesOnceToTheEndOrStopsWhereItIs) {
    struct Case {
        bool complete;
        float scaleAfter;
        int completions;
    };
    for (Case c : {Case{true, 2.0f, 1}, Case{false, 1.5f, 0}}) {
        t.setLocalScale({1, 1, 1});
        int completions = 0;
        auto h =
            Tween::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        world.StepFrames(30);
        EXPECT_EQ(Tween::Kill(box, c.complete), 1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_NEAR(t.localScale().x, c.scaleAfter, 1e-5f);
        EXPECT_EQ(completions, c.completions);
        h.Kill(true);  // a second kill of an ended tween does nothing
        // Long enough for a tween that was still alive to reach its end and show up in the checks
        // below.
        world.StepFrames(60);
        EXPECT_NEAR(t.localScale().x, c.scaleAfter, 1e-5f) << "complete " << c.complete;
        EXPECT_EQ(completions, c.completions) << "complete " << c.complete;
    }
}

// One play lasts 30 frames, and Complete goes to where the last play would end. An endless tween
// has no last play, so the current one counts: frame 40 is in the second play, heading back to 0,
// and frame 70 in the third, heading out to 4.
TEST_F(TweenLifecycle, CompletingLandsWhereTheLastPlayEnds) {
    struct Case {
        std::string what;
        int loops;
        LoopType type;
        // Frames played before Complete is called. 0 also gives the tween a delay of 1 s, so it is
        // completed before it has started.
        int framesFirst;
        float endX;
    };
    const std::vector<Case> cases = {
        {"two yoyo plays end at the start", 2, LoopType::Yoyo, 10, 0.0f},
        {"three restarts end at the target", 3, LoopType::Restart, 70, 4.0f},
        {"an endless yoyo on its way back ends at the start", -1, LoopType::Yoyo, 40, 0.0f},
        {"an endless yoyo on its way out ends at the target", -1, LoopType::Yoyo, 70, 4.0f},
        {"a tween still in its delay starts and ends", 1, LoopType::Restart, 0, 4.0f},
    };
    for (const Case& c : cases) {
        t.setPosition({0, 0, 0});
        std::vector<std::string> calls;
        auto h = Tween::MoveX(t, 4.0f, 0.5f)
                     .SetLoops(c.loops, c.type)
                     .SetDelay(c.framesFirst == 0 ? 1.0f : 0.0f)
                     .OnStart([&] { calls.push_back("start"); })
                     .OnComplete([&] { calls.push_back("complete"); });
        world.StepFrames(c.framesFirst);
        h.Complete();
        EXPECT_EQ(t.position().x, c.endX) << c.what;
        // Comparing the whole list checks the order and that each callback ran just once. A tween
        // completed during its delay still reports its start first.
        EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"})) << c.what;
    }
}

// The move belongs to box through its transform and the fill through its image, so killing by the
// image ends both.
TEST_F(TweenLifecycle, KillReachesOnlyTheTargetsTweens) {
    GameObject& other = world.CreateObject("other");
    auto& image = box.AddComponent<Image>();
    float free = 0.0f;
    Tween::MoveX(t, 1.0f, 1.0f);
    Tween::Fill(image, 0.0f, 1.0f);
    Tween::ScaleY(other.transform(), 2.0f, 1.0f);
    // Made from a getter and a setter, this tween has no target object, so killing box's tweens
    // passes it by.
    auto loose = Tween::To([&] { return free; }, [&](float v) { free = v; }, 1.0f, 1.0f);
    world.StepFrames(5);
    EXPECT_EQ(Tween::Kill(image), 2);  // a component stands for its object
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_TRUE(loose.IsActive());
    world.StepFrames(60);
    EXPECT_EQ(other.transform().localScale().y, 2.0f);
    EXPECT_EQ(free, 1.0f);
}

// The four tweens cover a running one, one still in its delay, a free one tied to box by
// SetTarget, and one on a component destroyed by itself. Had any lived on, its count would rise in
// the 60 frames that follow.
TEST_F(TweenLifecycle, DestroyingTheTargetEndsItsTweensWithoutCallbacks) {
    GameObject& keeper = world.CreateObject("keeper");
    auto& image = keeper.AddComponent<Image>();
    int calls = 0;
    auto count = [&] { ++calls; };
    std::vector<TweenHandle> handles = {
        Tween::Move(t, {1, 2, 3}, 0.5f).OnUpdate(count).OnComplete(count),
        Tween::Scale(t, 2.0f, 0.5f).SetDelay(0.2f).OnStart(count).OnComplete(count),
        Tween::To([&] { return calls; }, [](int) {}, 10, 0.5f).SetTarget(box).OnComplete(count),
        Tween::Fill(image, 0.0f, 0.5f).OnUpdate(count).OnComplete(count),
    };
    // Sits on the same object as the destroyed image but works on the transform, so it must play
    // to its end.
    auto survivor = Tween::ScaleX(keeper.transform(), 3.0f, 0.5f);
    world.Step();
    world.Destroy(box);
    world.Destroy(image);  // the widget goes, its object stays
    world.Step();          // both are gone at the end of this frame
    // Callbacks may still run in the frame of the destruction, so counting starts after it.
    int before = calls;
    world.StepFrames(60);
    EXPECT_EQ(calls, before);
    for (auto& h : handles)
        EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(keeper.transform().localScale().x, 3.0f);
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 0);
}

// KillAll(true) also completes the tween waiting out its 5 s delay, so both callbacks run and both
// ends are reached. ClearAll empties the pool without a callback, so completions stays at 2.
TEST_F(TweenLifecycle, KillAllCompletesEverythingAndClearAllSilencesEverything) {
    GameObject& other = world.CreateObject("other");
    int completions = 0;
    auto done = [&] { ++completions; };
    Tween::MoveX(t, 1.0f, 1.0f).OnComplete(done);
    Tween::MoveX(other.transform(), 2.0f, 1.0f).SetDelay(5.0f).OnComplete(done);
    world.StepFrames(3);
    EXPECT_EQ(Tween::KillAll(true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_EQ(other.transform().position().x, 2.0f);

    auto old = Tween::MoveX(t, 5.0f, 1.0f).OnComplete(done);
    Tween::ScaleX(other.transform(), 5.0f, 1.0f).OnComplete(done);
    world.StepFrames(3);
    Tween::ClearAll();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 0);
    EXPECT_FALSE(Tween::IsTweening(box));

    // The pool starts over; the old handle must not reach the tween now in its place.
    auto fresh = Tween::MoveX(t, -1.0f, 0.5f);
    old.Kill();
    // If this got through, the new tween would wait 3 s and miss its end at frame 30.
    old.SetDelay(3.0f);
    EXPECT_TRUE(fresh.IsActive());
    world.StepFrames(30);
    EXPECT_EQ(t.position().x, -1.0f);
}

TEST_F(TweenLifecycle, AnEndedTweensHandleDoesNotReachItsSlotsNextTween) {
    auto first = Tween::ScaleX(t, 2.0f, 0.1f);
    world.StepFrames(6);
    EXPECT_FALSE(first.IsActive());
    auto second = Tween::ScaleX(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    // Without a shared slot the calls on the old handle below would prove nothing.
    EXPECT_EQ(first.id().index, second.id().index);  // the slot was reused
    first.Kill();
    // Each call would show if it reached the second tween: endless loops would stop it from
    // ending, and the callback would fail the test.
    first.SetEase(Ease::InExpo).SetLoops(-1).OnComplete([] { FAIL(); });
    world.StepFrames(30);
    EXPECT_EQ(t.localScale().x, 4.0f);
}

// In the first frame one tween kills itself from OnUpdate and another completes itself from
// OnStart. In the third, the 0.05 s move ends, kills the victim and starts 601 tweens. Three
// frames later the chained move ends and completes the rest.
TEST_F(TweenLifecycle, CallbacksMayStartAndKillTweensMidUpdate) {
    GameObject& other = world.CreateObject("other");
    GameObject& third = world.CreateObject("third");
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 600; ++i)
        crowd.push_back(&world.CreateObject("crowd"));

    auto victim = Tween::MoveX(other.transform(), 9.0f, 1.0f);
    int selfKills = 0;
    // Declared before the tween is made, because the callback captures the handle by reference and
    // it is assigned only afterwards.
    TweenHandle suicidal;
    suicidal = Tween::ScaleX(third.transform(), 9.0f, 1.0f).OnUpdate([&] {
        ++selfKills;
        suicidal.Kill();
    });
    TweenHandle quitter;
    quitter = Tween::ScaleZ(other.transform(), 9.0f, 1.0f).OnStart([&] { quitter.Kill(true); });
    Tween::MoveX(t, 1.0f, 0.05f).OnComplete([&] {
        victim.Kill();
        // Enough new tweens that the pool grows while it is being walked.
        for (GameObject* c : crowd)
            Tween::MoveY(c->transform(), 1.0f, 0.1f);
        Tween::MoveX(t, 0.0f, 0.05f).OnComplete([&] { Tween::KillAll(true); });
    });
    world.Step();
    float scaleAtItsEnd = third.transform().localScale().x;
    EXPECT_GT(scaleAtItsEnd, 1.0f);
    world.StepFrames(2);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(selfKills, 1);
    EXPECT_EQ(third.transform().localScale().x, scaleAtItsEnd);
    EXPECT_EQ(other.transform().localScale().z, 9.0f);
    // The 600 crowd moves plus the chained one; the victim and the two that ended themselves no
    // longer count.
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 601);
    world.StepFrames(3);  // the chained tween ends and completes the crowd at once
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 0);
    // The crowd's moves last 6 frames and were cut short after about 3, so y is 1 only because
    // KillAll completed them.
    for (GameObject* c : crowd)
        EXPECT_EQ(c->transform().position().y, 1.0f);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_NE(other.transform().position().x, 9.0f);
}

// Kill must count and end just the tween that was there when it was called. If it also completed
// the one started by the callback, the scale would be 0 at once instead of 2.
TEST_F(TweenLifecycle, TweensStartedByACompletingKillLiveOn) {
    Tween::ScaleX(t, 2.0f, 1.0f).OnComplete([&] { Tween::ScaleX(t, 0.0f, 1.0f); });
    EXPECT_EQ(Tween::Kill(t, true), 1);
    EXPECT_EQ(t.localScale().x, 2.0f);
    EXPECT_TRUE(Tween::IsTweening(box));
    world.StepFrames(60);
    EXPECT_EQ(t.localScale().x, 0.0f);
}

TEST_F(TweenLifecycle, TweensKeepRunningOnAnInactiveObject) {
    Tween::MoveX(t, 3.0f, 0.5f);
    box.SetActive(false);
    world.StepFrames(30);
    EXPECT_EQ(t.position().x, 3.0f);
}

// Uses no fixture because the world has to be gone before the handle is. Both a handle left over
// from a dead world and one that never had a tween must answer false and ignore calls.
TEST(TweenHandle, OutlivesItsWorld) {
    TweenHandle h;
    {
        World world;
        GameObject& box = world.CreateObject("box");
        h = Tween::MoveX(box.transform(), 1.0f, 1.0f);
        world.Step();
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::OutBounce).OnComplete([] {});
    h.Kill(true);
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
}

}  // namespace
}  // namespace sy
