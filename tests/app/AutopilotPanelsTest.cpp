/*
 * Checks that the bot closes the level-up and happiness panels by itself, with and without ads,
 * and that the right reward arrives. Play starts a headless session in a fresh save folder and
 * attaches AutopilotPanels to its world. The tests then trigger a panel directly, let StepSeconds
 * run long enough for the bot to read and claim, and compare coins, capacity and panel state with
 * the values before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AutopilotPanels.h"
#include "app/GameSession.h"
#include "core/GamePreferences.h"
#include "core/PlayerLevelManager.h"
#include "happiness/HappinessManager.h"
#include "platform/core/World.h"

namespace sy {
namespace {

namespace fs = std::filesystem;
using GP = GamePreferences;

// The default level headless, with the bot's hand for the panels and nothing else.
class AutopilotPanelsTest : public ::testing::Test {
  protected:
    // An assertion that fails in here leaves only Play, not the calling test. The process id in
    // the folder name keeps parallel test processes apart.
    void Play(AdsMode ads) {
        home_ = fs::temp_directory_path() / ("snackyard-panels-" + std::to_string(getpid()));
        fs::remove_all(home_);
        CommandLine options;
        options.saveDir = (home_ / "save").string();
        options.fresh = true;
        options.seed = 3;
        options.ads = ads;
        session_ = std::make_unique<GameSession>(options);
        ASSERT_EQ(session_->Start(true), 0) << session_->error();
        panels_ = std::make_unique<AutopilotPanels>(session_->world(), taps_);
        StepSeconds(0.2);
    }
    void TearDown() override {
        // The panels were built on the session's world, so they go before the session, and the
        // save folder goes last.
        panels_.reset();
        session_.reset();
        fs::remove_all(home_);
    }
    void StepSeconds(double seconds) {
        // Rounds to whole frames at 60 a second: 0.2 gives 12.5, cut to 12. The bot acts before
        // each step, so the world sees its taps in that same step.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
            panels_->BeforeFrame();
            session_->world().Step();
        }
    }

    fs::path home_;
    std::unique_ptr<GameSession> session_;
    AutopilotTaps taps_;
    std::unique_ptr<AutopilotPanels> panels_;
};

TEST_F(AutopilotPanelsTest, ClaimsThroughTheAdvertisementWhenOneIsReadyAndClosesTheLeaderboard) {
    Play(AdsMode::Ready);
    HappinessManager& h = *HappinessManager::instance;
    const int coins = GP::GetGameCoins();
    h.AddHappiness({h.satisfactionRequirement(), 0}, false);
    StepSeconds(1.0 + AutopilotPanels::kReadSeconds + 16.0);
    EXPECT_EQ(panels_->adClaims(), 1);
    // The ad triples the reward before the division: 1500 / 20 = 75 coins, against 500 / 20 = 25
    // for a plain claim.
    EXPECT_EQ(GP::GetGameCoins() - coins, 3 * 500 / 20);
    EXPECT_FALSE(h.UI_LevelUP_Panel->activeSelf());
    EXPECT_TRUE(h.UI_HappinessLeaderboard->activeSelf());
    // The leaderboard opens after the claim and stays up for a while, so closing it needs a wait
    // of its own.
    StepSeconds(12.0);
    EXPECT_FALSE(h.UI_HappinessLeaderboard->activeSelf());
    EXPECT_LT(GP::GetRank(), 20000);

    PlayerLevelManager& level = *PlayerLevelManager::instance;
    const int capacity = GP::GetPlayerCapLevel();
    level.LevelUp();
    StepSeconds(0.5 + AutopilotPanels::kReadSeconds + 16.0);
    // Claiming through the ad raises the capacity by two; the plain claim in the other test raises
    // it by one.
    EXPECT_EQ(GP::GetPlayerCapLevel(), capacity + 2);
    EXPECT_FALSE(level.panel_LevelUp->activeSelf());
}

TEST_F(AutopilotPanelsTest, WithoutAdvertisementsClaimsPlainly) {
    Play(AdsMode::None);
    PlayerLevelManager& level = *PlayerLevelManager::instance;
    const int capacity = GP::GetPlayerCapLevel();
    level.LevelUp();
    StepSeconds(0.5 + AutopilotPanels::kReadSeconds + 1.0);
    EXPECT_EQ(panels_->plainClaims(), 1);
    EXPECT_EQ(GP::GetPlayerCapLevel(), capacity + 1);
    EXPECT_FALSE(level.panel_LevelUp->activeSelf());

    HappinessManager& h = *HappinessManager::instance;
    const int coins = GP::GetGameCoins();
    h.AddHappiness({h.satisfactionRequirement(), 0}, false);
    StepSeconds(1.0 + AutopilotPanels::kReadSeconds + 0.5);
    EXPECT_EQ(GP::GetGameCoins() - coins, 500 / 20);
    // Checked last, so it covers both the level-up and the happiness claim.
    EXPECT_EQ(panels_->adClaims(), 0);
}

}  // namespace
}  // namespace sy
