#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "ads/ZelvoAdsManager.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "level/LevelBuilders.h"
#include "platform/core/World.h"
#include "platform/sdk/MernixSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"

namespace sy {
namespace {

using GP = GamePreferences;

TEST(LevelBonusSectors, TheLastQualifyingSectorInListOrderWins) {
    const std::vector<MultiplierComponent> sorted = {{-90, 1}, {-30, 2}, {30, 3}};
    const std::vector<MultiplierComponent> unsorted = {{30, 3}, {-30, 2}};
    struct Case {
        const std::vector<MultiplierComponent>* sectors;
        float needle;  // as the engine reports it, [0, 360)
        std::optional<int> multiplier;
    };
    for (const Case& c : std::vector<Case>{
             {&sorted, 45.0f, 3},
             {&sorted, 350.0f, 2},             // -10
             {&sorted, 260.0f, std::nullopt},  // -100: nothing qualifies, nothing changes
             {&sorted, 180.0f, 3},
             {&sorted, -30.0f, 2},   // a sector's own angle counts
             {&unsorted, 45.0f, 2},  // the later, smaller sector overrides
             {&unsorted, 0.0f, 2},
         }) {
        SCOPED_TRACE(c.needle);
        EXPECT_EQ(UIController::SectorMultiplier(*c.sectors, c.needle), c.multiplier);
    }
}

// The minimal scene with the HUD's bonus wheel as the default level builds it (50 coins, sectors
// X2 X3 X5 X3 X2 over -75..75 degrees).
class LevelBonusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UseStore(world, std::make_shared<MemoryPrefs>());
        test::InstallClock(world);
        world.AddSystem<MernixSdk>(AdSettings{});
        GameObject& hud = world.CreateObject("HUD");
        hud.SetActive(false);
        ui = &hud.AddComponent<UIController>();
        BuildLevelCompletePanel(hud, *ui);
        hud.SetActive(true);
        BuildMinimalScene(world);
        world.Step();
    }
    void StepSeconds(double s) { world.StepFrames(int(s * 60.0 + 0.5)); }
    GameObject& Panel() { return *ui->levelComplete_Panel; }
    float NeedleAngle() { return ui->needle->transform().localEulerAngles().z; }

    test::LogCapture log;
    World world;
    UIController* ui = nullptr;
};

TEST_F(LevelBonusTest, OpensWithTheBonusInPlainDigitsAndThePlainClaimAfterThreeSeconds) {
    GP::SetCoins(0);
    ui->ActivateLevelBonus();
    EXPECT_TRUE(Panel().activeSelf());
    EXPECT_EQ(ui->completeLevelBonusValue->text, "1000");  // 50 x 20, not "1K"
    EXPECT_TRUE(ui->levelBonus_ClaimAds->activeSelf());
    StepSeconds(2.9);
    EXPECT_FALSE(ui->levelBonus_Claim->activeSelf());
    std::vector<test::SentEvent> sent = log.DesignEvents();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "W0:RV:LevelComplete:Suggested");  // once it had opened

    // The needle sweeps between its limits and the label follows the sector under it.
    float low = 360.0f, high = -360.0f;
    for (int i = 0; i < 4 * 60; ++i) {
        float a = NeedleAngle();
        if (a > 180.0f) a -= 360.0f;
        low = std::min(low, a);
        high = std::max(high, a);
        world.Step();  // the check reads the needle before the frame's tweens move it
        ASSERT_EQ(ui->multiplierValue->text,
                  fmt::format("X{}", *UIController::SectorMultiplier(ui->angleMultiplier, a)));
    }
    EXPECT_TRUE(ui->levelBonus_Claim->activeSelf());
    EXPECT_GE(low, -75.5f);
    EXPECT_LE(high, 75.5f);
    EXPECT_GT(high - low, 140.0f);  // it went all the way, both ways

    ui->levelBonus_Claim->GetComponent<Button>()->Click();
    EXPECT_EQ(GP::GetGameCoins(), 50);  // exactly the bonus, whatever the needle showed
    StepSeconds(0.35);
    EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(LevelBonusTest, TheVideoPaysTheBonusTimesTheSectorUnderTheNeedleAtTheReward) {
    GP::SetCoins(0);
    ui->ActivateLevelBonus();
    StepSeconds(1.0);
    ui->levelBonus_ClaimAds->GetComponent<Button>()->Click();
    EXPECT_TRUE(ZelvoAdsManager::Instance->isShowingRV);
    StepSeconds(16.0);
    const int multiplier = ui->CurrentMultiplier();
    EXPECT_GE(multiplier, 2);
    EXPECT_EQ(GP::GetGameCoins(), 50 * multiplier);
    StepSeconds(1.0);
    EXPECT_EQ(ui->CurrentMultiplier(), multiplier);  // the check stopped with the claim
    EXPECT_FALSE(Panel().activeSelf());
}

}  // namespace
}  // namespace sy
