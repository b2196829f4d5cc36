/*
 * Runs a PlayerLevelManager in a small world and checks the path from a completed order to a
 * higher level: the count is stored, the bar animates, and when the animation ends the level
 * rises, the count returns to zero, the locks open and the reward panel shows. Tests write
 * progress to the shared store first and then call Launch, which builds a new world on that store,
 * so a second call acts as a relaunch. Time passes in stepped frames, which lets a test look just
 * before and just after a change.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/DVR.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "core/PlayerLevelManager.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LevelLocker.h"

namespace sy {
namespace {

using GP = GamePreferences;

// Levels count from 0 inside the manager and from 1 on screen, so level 2 is expected as Label(3).
std::string Label(int shownLevel) {
    return std::string(PlayerLevelManager::kLevelLabel) + std::to_string(shownLevel);
}

// A level bar with its label and the level-up panel with its reward text; 5 orders at level 0,
// doubling. Stored values are written before Launch.
class PlayerLevelManagerTest : public ::testing::Test {
  protected:
    void Launch(const char* remoteJson = "{}") {
        // The pointers in locks lead into the old world, so they are dropped before it is
        // destroyed.
        locks.clear();
        world.reset();
        world = std::make_unique<World>();
        test::UseStore(*world, store);
        test::InstallClock(*world);
        // Remote settings and DVR are reached through static calls and are not part of the world,
        // so a new world alone would not reset them.
        Mernix::Instance().remote().LoadText(remoteJson, "test");
        DVR::ResetForTests();
        GameObject& o = world->CreateObject("PlayerLevel");
        // Stays inactive until its references are filled in, so that the manager does not run with
        // a half-built setup.
        o.SetActive(false);
        level = &o.AddComponent<PlayerLevelManager>();
        level->orders_Start = 5;
        level->order_MultiplyFactor = 2;
        level->capacity_Increase = 1;
        bar = &o.CreateChild("Bar").AddComponent<Image>();
        bar->fillMethod = Image::FillMethod::Horizontal;
        level->orderFill = *bar;
        level->playerLevelText = o.CreateChild("Label").AddComponent<Text>();
        panel = &o.CreateChild("Panel");
        panel->SetActive(false);
        level->panel_LevelUp = *panel;
        level->rewardText = panel->CreateChild("Reward").AddComponent<Text>();
        for (int unlockAt : {1, 2}) {
            GameObject& l = world->CreateObject("Lock" + std::to_string(unlockAt));
            auto& lock = l.AddComponent<LevelLocker>();
            lock.levelToUnlock = unlockAt;
            lock.locksToHide.emplace_back(l.CreateChild("Barrier"));
            GameObject& help = world->CreateObject("Help" + std::to_string(unlockAt));
            // Starts hidden, so a marker seen later was switched on by the locker.
            help.SetActive(false);
            lock.activateHelpTarget = help;
            locks.push_back(&lock);
            level->LevelLockers.emplace_back(lock);
        }
        o.SetActive(true);
        // As in the game, the game manager comes after, and its first frame clears the tweens.
        BuildMinimalScene(*world);
        world->Step();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.35 s becomes 21 frames
    // and 0.25 s becomes 15.
    void StepSeconds(float s) { world->StepFrames(int(s * 60.0f + 0.5f)); }
    // Writes past GamePreferences, straight into the store, so it works before a world exists; the
    // next Launch picks the values up.
    void Store(int playerLevel, int orders) {
        store->SetInt("playerLevel", playerLevel);
        store->SetInt("currentOrderCount", orders);
    }

    // Members are destroyed in reverse order, so the world goes first, while the store and the log
    // capture still exist.
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    test::LogCapture log;
    std::unique_ptr<World> world;
    // These pointers lead into the current world and are valid until the next Launch.
    PlayerLevelManager* level = nullptr;
    Image* bar = nullptr;
    GameObject* panel = nullptr;
    std::vector<LevelLocker*> locks;  // open at levels 1 and 2
    // Takes an index and not a level: 0 is the lock that opens at level 1.
    bool HelpShown(int i) const { return locks[size_t(i)]->activateHelpTarget->activeSelf(); }
};

// The target is start times factor to the power of level, held between 1 and INT_MAX: 5 x 2^3 is
// 40, while 5 x 10^12 is far above 2147483647.
TEST_F(PlayerLevelManagerTest, TargetGrowsGeometricallyAndNeverAsksForNoOrder) {
    struct Case {
        int start, factor, level, target;
    } cases[] = {
        {5, 2, 0, 5},         {5, 2, 1, 10}, {5, 2, 2, 20}, {5, 2, 3, 40},
        {7, 1, 9, 7},         {0, 2, 3, 1},  // a target of 0 would level up without orders
        {5, 10, 12, INT_MAX},                // beyond 32 bits it stays at the largest
    };
    Launch();
    for (const Case& c : cases) {
        level->orders_Start = c.start;
        level->order_MultiplyFactor = c.factor;
        EXPECT_EQ(level->TargetForLevel(c.level), c.target)
            << c.start << " x " << c.factor << "^" << c.level;
    }
}

TEST_F(PlayerLevelManagerTest, FreshGameShowsLevelOneAnEmptyBarAndTheReward) {
    Launch();
    EXPECT_EQ(level->playerLevelText->text, Label(1));
    EXPECT_EQ(level->rewardText->text, "1");
    EXPECT_EQ(level->orderTarget(), 5);
    EXPECT_EQ(bar->fillAmount, 0.0f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PlayerLevelManagerTest, StoredProgressIsShownAfterARelaunch) {
    Store(2, 3);
    Launch();
    EXPECT_EQ(level->currentPlayerLevel, 2);
    EXPECT_EQ(level->playerLevelText->text, Label(3));
    EXPECT_EQ(level->orderTarget(), 20);
    // The target at level 2 is 5 x 2^2 = 20, so three stored orders fill 3/20 of the bar.
    EXPECT_FLOAT_EQ(bar->fillAmount, 3.0f / 20.0f);
    // Longer than the bar's animation, so a level-up wrongly started by a partly filled bar would
    // show by now.
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 3.0f / 20.0f);
    EXPECT_EQ(level->currentPlayerLevel, 2);

    // A full bar stored (the game ended within the animation) levels up on the first frames.
    Store(2, 20);
    Launch();
    StepSeconds(0.35f);
    EXPECT_EQ(level->currentPlayerLevel, 3);
    EXPECT_EQ(GP::GetOrderCount(), 0);
}

TEST_F(PlayerLevelManagerTest, TheOrderThatFillsTheBarRaisesTheLevelAfterItsAnimation) {
    Store(0, 4);
    Launch();
    // Lets the launch animation finish, so that the timing below belongs to the order alone.
    StepSeconds(0.5f);
    level->OrderComplete();
    // The count is stored at once, not after the animation, so quitting in between loses no order.
    EXPECT_EQ(store->GetInt("currentOrderCount", -1), 5);
    // After 15 frames the bar has left 4/5 but the level has not moved yet; 6 frames more, 21 in
    // total, bring the level-up.
    StepSeconds(0.25f);
    EXPECT_EQ(level->currentPlayerLevel, 0);
    EXPECT_GT(bar->fillAmount, 0.8f);

    StepSeconds(0.1f);
    EXPECT_EQ(level->currentPlayerLevel, 1);
    EXPECT_EQ(GP::GetPlayerLevel(), 1);
    EXPECT_EQ(GP::GetOrderCount(), 0);
    EXPECT_EQ(level->playerLevelText->text, Label(2));
    EXPECT_EQ(level->orderTarget(), 10);
    EXPECT_EQ(bar->fillAmount, 0.0f);
    EXPECT_TRUE(locks[0]->IsOpen());
    EXPECT_TRUE(HelpShown(0));  // opened by the level-up: the help marker points at it
    EXPECT_FALSE(locks[1]->IsOpen());
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);

    level->CloseLevelUpPanel();
    StepSeconds(0.55f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PlayerLevelManagerTest, WithoutTheCapacityRewardTheLevelStillRisesAndLocksStillOpen) {
    Store(0, 4);
    // Switches off the capacity reward and with it the panel; the level and the locks do not
    // depend on it.
    Launch(R"({"B_CAPACITY_LEVEL_UP": false})");
    level->OrderComplete();
    StepSeconds(0.4f);
    EXPECT_EQ(level->currentPlayerLevel, 1);
    EXPECT_TRUE(locks[0]->IsOpen());
    EXPECT_FALSE(panel->activeSelf());
}

// The count goes from 3 to 4, 5 and 6 against a target of 5. The level-up sets it to 0 and not to
// 1, so the sixth order gives no credit towards the next level.
TEST_F(PlayerLevelManagerTest, OrdersWithinOneAnimationRaiseTheLevelOnceWithoutCarryingOver) {
    Store(0, 3);
    Launch();
    level->OrderComplete();
    StepSeconds(0.1f);
    level->OrderComplete();
    StepSeconds(0.1f);
    level->OrderComplete();  // one beyond the target
    StepSeconds(1.0f);
    EXPECT_EQ(level->currentPlayerLevel, 1);
    EXPECT_EQ(GP::GetOrderCount(), 0);
    EXPECT_FALSE(locks[1]->IsOpen());
}

TEST_F(PlayerLevelManagerTest, ThePanelsRewardAndTheDevelopmentKeyEachCountOnce) {
    Launch();
    // A known starting value; the reward adds the capacity_Increase of 1 set in Launch, giving 3.
    GP::SetPlayerCapLevel(2);
    level->GiveRewards();
    EXPECT_EQ(GP::GetPlayerCapLevel(), 3);

    world->input().PressKey(Key::P);
    world->Step();
    EXPECT_EQ(level->orderCount(), 1);
    // One press must count in one frame only, so a further frame leaves the count at 1.
    world->Step();
    EXPECT_EQ(level->orderCount(), 1);
}

}  // namespace
}  // namespace sy
