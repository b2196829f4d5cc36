#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/GlobalVariables.h"
#include "core/MinimalScene.h"
#include "platform/haptics/HapticsSystem.h"

namespace sy {
namespace {

using GP = GamePreferences;

// The minimal scene (suitCaseTimerToShow 60) with a suitcase in its restaurant.
class TimedEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UseStore(world, store);
        test::InstallClock(world);
        world.RegisterScene("Main", [this](World& w) {
            BuildMinimalScene(w);
            GameObject& suitCase = w.CreateObject("SuitCase");
            suitCase.SetActive(false);
            GameManager::instance->currentLevelData->levelSuitCase = suitCase;
        });
        world.LoadScene("Main");
        world.Step();
    }

    GameManager& manager() { return *GameManager::instance; }
    bool SuitCaseShown() { return manager().currentLevelData->levelSuitCase->activeSelf(); }
    void StepSeconds(double s) { world.StepFrames(int(s * 60.0 + 0.5)); }
    int Played(HapticPattern p) { return Haptics::Instance().playCount(p); }

    test::LogCapture log;
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    World world;
};

TEST_F(TimedEventsTest, SuitCaseShowsFromOneToOneAndAHalfMinutesAfterTheFirstTap) {
    StepSeconds(100.0);
    EXPECT_FALSE(SuitCaseShown());  // the wait starts with the first tap, not the launch
    manager().StartGame();
    StepSeconds(59.9);
    EXPECT_FALSE(SuitCaseShown());
    StepSeconds(0.2);
    EXPECT_TRUE(SuitCaseShown());
    StepSeconds(29.7);
    EXPECT_TRUE(SuitCaseShown());
    StepSeconds(0.2);
    EXPECT_FALSE(SuitCaseShown());
    StepSeconds(300.0);
    EXPECT_FALSE(SuitCaseShown());  // once only...

    manager().StopSuitCase();  // ...unless the rewarded suitcase is taken
    StepSeconds(59.9);
    EXPECT_FALSE(SuitCaseShown());
    StepSeconds(0.2);
    EXPECT_TRUE(SuitCaseShown());
    manager().StopSuitCase();  // taken while shown: gone at once, back a minute later
    EXPECT_FALSE(SuitCaseShown());
    StepSeconds(60.1);
    EXPECT_TRUE(SuitCaseShown());
}

TEST_F(TimedEventsTest, PulsesCloserThanTheSpacingGiveOne) {
    std::vector<HapticPattern> heard;
    manager().onHapticPulse.Add([&](HapticPattern p) { heard.push_back(p); });
    for (int i = 0; i < 3; ++i) {
        manager().VibrateMedium();
        StepSeconds(0.1);
    }
    EXPECT_EQ(Played(HapticPattern::Medium), 1);
    StepSeconds(0.1);  // 0.2 s after the third call
    manager().VibrateMedium();
    EXPECT_EQ(Played(HapticPattern::Medium), 2);
    StepSeconds(0.2);
    manager().VibrateHeavy();  // each kind plays its own pattern
    EXPECT_EQ(Played(HapticPattern::Heavy), 1);
    EXPECT_EQ(heard, (std::vector<HapticPattern>{HapticPattern::Medium, HapticPattern::Medium,
                                                 HapticPattern::Heavy}));
}

TEST_F(TimedEventsTest, VibrationOffPlaysNothingButStillRestartsTheSpacing) {
    std::vector<HapticPattern> heard;
    manager().onHapticPulse.Add([&](HapticPattern p) { heard.push_back(p); });
    manager().VibrateLight();  // on: plays, the window closes for 0.15 s
    StepSeconds(0.1);
    GP::SetVibration(false);
    manager().VibrateLight();  // off: nothing, but the window now ends 0.15 s from here
    StepSeconds(0.1);
    GP::SetVibration(true);
    manager().VibrateLight();  // 0.2 s after the first, still inside the restarted window
    EXPECT_EQ(Played(HapticPattern::Light), 1);
    StepSeconds(0.2);
    manager().VibrateLight();
    EXPECT_EQ(Played(HapticPattern::Light), 2);

    GP::SetVibration(false);
    StepSeconds(0.2);
    manager().VibrateSucess();
    EXPECT_EQ(Haptics::Instance().totalPlayCount(), 2);
    // The sound hook keeps the rhythm whatever the vibration switch says.
    EXPECT_EQ(heard, (std::vector<HapticPattern>{HapticPattern::Light, HapticPattern::Light,
                                                 HapticPattern::Success}));
}

TEST_F(TimedEventsTest, RestartReloadsAfterItsDelayAndLosingMarksAContinue) {
    Ref<GameManager> before(manager());
    manager().LooseGame();
    EXPECT_TRUE(GlobalVariables::instance->isContinue);
    manager().RestartLevel(1.0f);
    StepSeconds(0.9);
    EXPECT_TRUE(before);
    StepSeconds(0.2);
    EXPECT_FALSE(before);  // the scene was built again
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_FALSE(manager().gameStarted);
    EXPECT_TRUE(GlobalVariables::instance->isContinue);  // survives the reload...
    manager().StartGame();
    EXPECT_FALSE(GlobalVariables::instance->isContinue);  // ...until the next game starts
}

}  // namespace
}  // namespace sy
