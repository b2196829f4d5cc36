/*
 * Runs small world pieces headlessly: locks that open at a player level, stairs that unfold step
 * by step, and reveals that play once. A shared fixture builds a fresh world on a preference store
 * that outlives it, so a second launch within a test sees what the first one saved. The tests
 * build their objects by hand, drive time by stepping frames, then read object states, the camera
 * target and captured design events. A launch has to come before objects are created, and it
 * invalidates pointers into the previous world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "core/PlayerLevelManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/MernixSdk.h"
#include "platform/ui/Text.h"
#include "player/CameraFollower.h"
#include "world/AnimateCamOnUnlock.h"
#include "world/LevelLocker.h"
#include "world/StairsActivator.h"

namespace sy {
namespace {

using test::InstallClock;
using test::UseStore;

// A headless world with the game's minimal scene on a store that survives relaunches.
class WorldPieces : public ::testing::Test {
  protected:
    // Preferences are set before a launch, because its last line already runs one frame of the
    // scene.
    void Launch() {
        // The old world is destroyed before the new one is constructed, so two worlds never exist
        // at once and static instance pointers are not contested.
        world.reset();
        world = std::make_unique<World>();
        UseStore(*world, store);
        world->AddSystem<MernixSdk>(AdSettings{});
        InstallClock(*world);
        BuildMinimalScene(*world);
        world->Step();
    }
    // Adding 0.5 rounds to the nearest whole frame at 60 per second: 1.1 s gives 66 frames, 0.2 s
    // gives 12.
    void Seconds(double s) { world->StepFrames(int(s * 60 + 0.5)); }

    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    std::unique_ptr<World> world;
};

// ---- level locks -------------------------------------------------------------------------

struct LockCase {
    int storedLevel;  // the player level when the game starts
    int levelUpTo;    // -1: no level-up
    bool open;
    bool help;
};

class LevelLockCases : public WorldPieces, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockCases, ALockForLevelIndexThreeShowsFourAndOpensThere) {
    const LockCase c = GetParam();
    store->SetInt(std::string(GamePreferences::playerLevelKey), c.storedLevel);
    Launch();
    GameObject& o = world->CreateObject("Lock");
    // The object stays inactive while it is wired up, so the lock's first frame comes after its
    // level, label and barrier are set.
    o.SetActive(false);
    auto& lock = o.AddComponent<LevelLocker>();
    lock.levelToUnlock = 3;
    lock.levellockUIText = o.CreateChild("Label").AddComponent<Text>();
    GameObject& barrier = o.CreateChild("Barrier");
    GameObject& help = world->CreateObject("Help");
    help.SetActive(false);
    lock.locksToHide.emplace_back(barrier);
    lock.activateHelpTarget = help;
    o.SetActive(true);
    world->Step();  // the lock's first frame
    if (c.levelUpTo >= 0) {
        // The level lives both in the preferences and in the running manager; both are changed so
        // that they agree when the lock is checked again.
        GamePreferences::SetPlayerLevel(c.levelUpTo);
        if (PlayerLevelManager::instance)
            PlayerLevelManager::instance->currentPlayerLevel = c.levelUpTo;
        lock.CheckLock(true);  // what a level-up does
    }
    // Level indexes count from zero while the label counts from one, so index 3 reads "4" in every
    // case, open or not.
    EXPECT_EQ(lock.levellockUIText->text, "4");
    EXPECT_EQ(lock.IsOpen(), c.open);
    EXPECT_EQ(barrier.activeSelf(), !c.open);
    // Help appears only when a level-up opens the lock: a stored level of 3 opens it silently,
    // while going from 2 to 3 also shows the help target.
    EXPECT_EQ(help.activeSelf(), c.help);
}

INSTANTIATE_TEST_SUITE_P(, LevelLockCases,
                         ::testing::Values(LockCase{2, -1, false, false},  // too low
                                           LockCase{3, -1, true, false},   // open from the start
                                           LockCase{5, -1, true, false},
                                           LockCase{2, 3, true, true},  // a level-up opens it
                                           LockCase{1, 2, false, false}));

// ---- stairs ------------------------------------------------------------------------------

class Stairs : public WorldPieces {
  protected:
    void SetUp() override {
        Launch();
        GameObject& o = world->CreateObject("StairZone");
        stairs = &o.AddComponent<StairsActivator>();
        for (int i = 0; i < 5; ++i) {
            GameObject& step = o.CreateChild("Step" + std::to_string(i));
            step.SetActive(false);
            steps.push_back(&step);
            // Both lists hold the steps in the same order, index 0 being the bottom one.
            stairs->stairs.emplace_back(step);
        }
    }
    // The frame (from now) on which each step first shows, or stops showing.
    std::vector<int> FramesUntil(bool shown, int frames = 40) {
        // -1 marks a step that has not reached the wanted state; if it never does, the value stays
        // and the callers' checks can tell.
        std::vector<int> at(steps.size(), -1);
        // States are read before stepping, so a step already in the wanted state reports frame 0.
        // The loop runs 41 frames by default, well past the longest delay of 12.
        for (int f = 0; f <= frames; ++f) {
            for (size_t i = 0; i < steps.size(); ++i)
                if (at[i] < 0 && steps[i]->activeSelf() == shown) at[i] = f;
            world->Step();
        }
        return at;
    }
    StairsActivator* stairs = nullptr;
    std::vector<GameObject*> steps;
};

TEST_F(Stairs, OpenBottomUpAndCloseTopDownOneStepEveryTwentiethOfASecond) {
    stairs->ActivateStairs(true);
    std::vector<int> opened = FramesUntil(true);
    // Delays 0, 0.05, 0.1, 0.15, 0.2 s: 0, 3, 6, 9, 12 frames from the bottom (give or take the
    // frame on which a delay ends).
    for (size_t i = 0; i < opened.size(); ++i)
        EXPECT_NEAR(opened[i] - opened[0], 3 * int(i), 1) << i;
    for (GameObject* step : steps)
        EXPECT_NEAR(step->transform().localScale().y, 1.0f, 1e-3f);

    stairs->ActivateStairs(false);
    std::vector<int> closed = FramesUntil(false);
    // Closing is measured from the top: with five steps, k = 1 is step 3, due about 3 frames after
    // step 4, and the bottom step follows at about 12.
    size_t top = closed.size() - 1;
    for (size_t k = 0; k <= top; ++k)
        EXPECT_NEAR(closed[top - k] - closed[top], 3 * int(k), 1) << k;
    EXPECT_FALSE(stairs->isStairsActive);
}

TEST_F(Stairs, LeavingTheZoneTwiceOnTheStairsOpensThemOnce) {
    stairs->ActivateStairs(true);
    Seconds(0.1);  // half open: a second opening would start the steps over from scale 0
    float midway = steps[0]->transform().localScale().y;
    stairs->ActivateStairs(true);
    // No frame runs between the two calls, so exact equality holds unless the second call itself
    // touches the scale.
    EXPECT_EQ(steps[0]->transform().localScale().y, midway);
    EXPECT_TRUE(stairs->isStairsActive);
    stairs->ActivateStairs(false);
    stairs->ActivateStairs(false);
    std::vector<int> closed = FramesUntil(false);
    for (int f : closed)
        EXPECT_GE(f, 0);
}

// The steps' show and hide calls run from their tweens: a step destroyed while its call is
// still pending must take the call with it (the sanitizer build sees a stale step).
TEST_F(Stairs, AStepDestroyedBeforeItsTurnIsLeftOutOfOpeningAndClosing) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "opening" : "closing");
        if (!open) Seconds(1.0);
        stairs->ActivateStairs(open);
        world->Step();
        // Opening ends with the top step and closing with the bottom one, so one frame after the
        // call this step's turn is still several frames away.
        GameObject* doomed = open ? steps.back() : steps.front();  // the last in its turn
        world->Destroy(*doomed);
        world->Step();
        // The pointer is only compared here, never followed. Dropping it keeps the later loops,
        // including the closing pass, off a destroyed object.
        steps.erase(std::find(steps.begin(), steps.end(), doomed));
        // 30 frames outlast the longest delay of 12, so the remaining steps have all had their
        // turn.
        Seconds(0.5);
        for (GameObject* step : steps)
            EXPECT_EQ(step->activeSelf(), open) << step->name();
    }
}

// ---- one-time reveals --------------------------------------------------------------------

class Reveal : public WorldPieces {
  protected:
    // The revealed object appears; the camera follows the avatar until then.
    AnimateCamOnUnlock& Show(int id, bool fence) {
        avatar = &world->CreateObject("Avatar");
        GameObject& cam = world->CreateObject("Camera");
        camera = &cam.AddComponent<CameraFollower>();
        // The camera gets its ordinary target before the reveal becomes active, so there is
        // something to return to afterwards.
        camera->target = *avatar;
        fenceObject = &world->CreateObject("Fence");
        GameObject& o = world->CreateObject("Revealed");
        o.SetActive(false);
        auto& reveal = o.AddComponent<AnimateCamOnUnlock>();
        reveal.fisrtOpenLockId = id;
        // Effects are due about 1 s after activation and the reset 2 s later, which is why the
        // tests look shortly after 1 s and 3 s.
        reveal.waitForAnimation = 1.0f;
        reveal.waitForReset = 2.0f;
        sparkle = &o.CreateChild("Sparkle").AddComponent<ParticleSystem>();
        reveal.particlesToShow.emplace_back(*sparkle);
        label = &o.CreateChild("Label");
        label->SetActive(false);
        reveal.uiToShow.emplace_back(*label);
        reveal.isFence = fence;
        reveal.fenceObje = *fenceObject;
        o.SetActive(true);
        world->Step();
        return reveal;
    }
    GameObject* avatar = nullptr;
    CameraFollower* camera = nullptr;
    GameObject* fenceObject = nullptr;
    ParticleSystem* sparkle = nullptr;
    GameObject* label = nullptr;
};

TEST_F(Reveal, AnUnknownIdRevealsOnceAndSendsTheTutorialStepWithAnEmptyName) {
    // Capturing starts before the launch, so the log may hold other events; the prefix filter
    // below picks out the tutorial ones.
    test::LogCapture log;
    Launch();
    AnimateCamOnUnlock& reveal = Show(4, false);
    EXPECT_EQ(camera->target.get(), &reveal.gameObject());
    Seconds(1.1);
    EXPECT_TRUE(sparkle->isPlaying());
    EXPECT_TRUE(label->activeSelf());
    Seconds(2.1);
    EXPECT_FALSE(label->activeSelf());
    std::vector<test::SentEvent> tutorial;
    for (const auto& e : log.DesignEvents())
        if (e.name.rfind("W0:Advancement:Tutorial:", 0) == 0) tutorial.push_back(e);
    // An assert stops the test here if the list is empty, which keeps the index below valid.
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(tutorial[0].name, "W0:Advancement:Tutorial:");
    EXPECT_EQ(GamePreferences::GetFirstOpenStatus(4), 1);

    Launch();  // a later run: no reveal, no event
    // Clearing after the launch leaves only events sent from the reveal onwards, so the final
    // check can demand none at all.
    log.Clear();
    AnimateCamOnUnlock& again = Show(4, false);
    Seconds(4);
    EXPECT_NE(camera->target.get(), &again.gameObject());
    EXPECT_TRUE(log.DesignEvents().empty());
}

TEST_F(Reveal, TheFenceStaysUntilTheEffectsPlayAndIsGoneFromTheFirstFrameLater) {
    Launch();
    Show(3, true);
    Seconds(1.0);
    EXPECT_TRUE(fenceObject->activeSelf());
    // The two waits bracket the 1 s delay: the fence still stands after 60 frames and is gone
    // after 72.
    Seconds(0.2);
    EXPECT_FALSE(fenceObject->activeSelf());
    Seconds(3);
    EXPECT_EQ(camera->target.get(), avatar);
    EXPECT_EQ(AnimateCamOnUnlock::RevealName(3), "3_Fence Removed");

    Launch();
    Show(3, true);
    // Only the single frame inside Show has run, so the fence must vanish at once, without the 1 s
    // wait of the first run.
    EXPECT_FALSE(fenceObject->activeSelf());
}

}  // namespace
}  // namespace sy
