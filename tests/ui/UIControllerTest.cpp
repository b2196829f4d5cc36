/*
 * Tests the UIController in a hand-built HUD: the money label, the tap that starts the game, the
 * upgrade menu's opening and closing, and the vehicle countdown. Launch() builds a new world on
 * the fixture's store, so saved preferences survive from one launch to the next, while the log
 * goes on collecting events across them. Time advances by whole frames, and most checks sit just
 * before or just after the moment an animation or countdown ends. The fixture's raw pointers refer
 * to objects in the current world and are replaced with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace sy {
namespace {

using GP = GamePreferences;

// Turns a test's seconds into frames; it must match the world's frame rate or the timing checks
// below shift.
constexpr int kFramesPerSecond = 60;
constexpr const char* kFirstOpen = "W0:Usage:Upgradeshop:first_used";

// The minimal scene under a HUD with the money label, the start screen, an upgrade menu with
// two tab pages and the vehicle countdown bar.
class UIControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { Launch(); }

    // The HUD wakes before the game manager, as in the game's scene.
    void Launch() {
        // The page pointers belong to the old world, so they are dropped before it is destroyed.
        // The reset comes before the new world is made, so two worlds never exist side by side.
        pages.clear();
        world.reset();
        world = std::make_unique<World>();
        // The same store is given to each new world; this is what makes a second Launch() a
        // relaunch and not a fresh game.
        test::UseStore(*world, store);
        test::InstallClock(*world);
        GameObject& hud = world->CreateObject("HUD");
        ui = &hud.AddComponent<UIController>();
        ui->commonGameMoney = hud.CreateChild("Money").AddComponent<Text>();
        ui->mainmenuPanel = hud.CreateChild("StartScreen");
        menu = &hud.CreateChild("UpgradeUI");
        menu->SetActive(false);
        panel = &menu->CreateChild("Panel");
        for (int tab = 0; tab < 2; ++tab)
            pages.push_back(&panel->CreateChild("Page" + std::to_string(tab)));
        ui->upgradeUI = *menu;
        for (GameObject* page : pages)
            ui->levelUpgrades.emplace_back(*page);
        holder = &hud.CreateChild("VehicleBar");
        // Zero height is the bar's hidden state. The countdown tests read this y scale to tell
        // whether the bar is shown.
        holder->transform().setLocalScale({1.0f, 0.0f, 1.0f});
        ui->transportation_Holder = *holder;
        bar = &holder->CreateChild("Fill").AddComponent<Image>();
        bar->fillMethod = Image::FillMethod::Horizontal;
        ui->transporation_Timer = *bar;
        icon = &holder->CreateChild("Icon").AddComponent<Image>();
        ui->transporation_Icon = *icon;
        // The tests expect bike, hovercarft and rollers to pick these sprites in this order.
        ui->transportationSprites = {"bike", "hovercraft", "rollers"};
        BuildMinimalScene(*world);
    }

    void Step(int frames = 1) { world->StepFrames(frames); }
    // Adding 0.5 rounds to the nearest frame; plain truncation would lose one whenever the float
    // product falls just below a whole number. 0.25 s gives 15 frames.
    void StepSeconds(float seconds) { Step(int(seconds * kFramesPerSecond + 0.5f)); }
    int FirstOpenEvents() const {
        int count = 0;
        for (const test::SentEvent& e : log.DesignEvents())
            count += e.name == kFirstOpen;
        return count;
    }
    // The press and the release get a frame each, so the world sees both states.
    void Tap() {
        world->input().SetPointer(true, {100.0f, 100.0f});
        Step();
        world->input().SetPointer(false, {100.0f, 100.0f});
        Step();
    }

    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    test::LogCapture log;
    std::unique_ptr<World> world;
    UIController* ui = nullptr;
    GameObject* menu = nullptr;
    GameObject* panel = nullptr;
    std::vector<GameObject*> pages;
    GameObject* holder = nullptr;
    Image* bar = nullptr;
    Image* icon = nullptr;
};

TEST_F(UIControllerTest, FreshGameShowsItsStartingCoinsTimesTheDivisor) {
    Step();
    EXPECT_EQ(GP::GetGameCoins(), 30);
    // 30 starting coins x 20 shown units each.
    EXPECT_EQ(ui->commonGameMoney->text, "600");
}

TEST_F(UIControllerTest, MoneyLabelShowsTheWalletInShownUnits) {
    Step();
    GP::SetCoins(75);
    // SetCoins changes the wallet behind the HUD's back, so the label has to be refreshed by hand.
    ui->UpdateCurrentScore();
    EXPECT_EQ(ui->commonGameMoney->text, "1.5K");  // 1500 shown

    const int earnedBefore = GP::GetAnalyticsGameCoins();
    // Adding money here updates the wallet, the earnings total and the label in one call: 80 x 20
    // = 1600, shown as "1.6K".
    ui->AddMoneyToGame(5);
    EXPECT_EQ(GP::GetGameCoins(), 80);
    EXPECT_EQ(GP::GetAnalyticsGameCoins(), earnedBefore + 5);
    EXPECT_EQ(ui->commonGameMoney->text, "1.6K");

    // The divisor is read again at each refresh, so with 1 the label shows the 80 coins
    // themselves.
    GameManager::instance->baseGameMoneyDevisor = 1;
    ui->UpdateCurrentScore();
    EXPECT_EQ(ui->commonGameMoney->text, "80");
}

TEST_F(UIControllerTest, OnlyTheFirstTapStartsTheGame) {
    // Half a second without input must leave the start screen up.
    Step(30);
    EXPECT_FALSE(GameManager::instance->gameStarted);
    EXPECT_TRUE(ui->mainmenuPanel->activeSelf());

    Tap();
    EXPECT_TRUE(GameManager::instance->gameStarted);
    EXPECT_FALSE(ui->mainmenuPanel->activeSelf());

    // Later taps are not taken here.
    ui->mainmenuPanel->SetActive(true);
    // The start screen was put back by hand, so a second tap that was still handled would show
    // itself by hiding it.
    Tap();
    EXPECT_TRUE(ui->mainmenuPanel->activeSelf());
}

TEST_F(UIControllerTest, UpgradeMenuOpensTheCornersTabAndReportsItsFirstUseOnce) {
    Step();
    // This first opening runs to its end, so the first use is reported here and the opening of tab
    // 1 below must add nothing.
    ui->OpenUpgradeMenu(0);
    StepSeconds(0.6f);
    ui->CloseUpgradeMenu();
    StepSeconds(0.6f);
    EXPECT_FALSE(menu->activeSelf());

    ui->OpenUpgradeMenu(1);
    EXPECT_EQ(ui->restaurentID, 1);
    EXPECT_EQ(ui->suggestedAdTypesFix, SuggestedAdTypes::playerUpgradeTabs);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[1]->activeSelf());
    // The opening call itself sets the scale to zero, before a frame has run, so the panel does
    // not flash at full size.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.0f);
    StepSeconds(0.25f);
    EXPECT_GT(panel->transform().localScale().x, 0.5f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);

    // Still one after two complete openings, and the flag in the store records it.
    EXPECT_EQ(FirstOpenEvents(), 1);
    EXPECT_EQ(store->GetInt("FirstOpenUI", 0), 1);
}

TEST_F(UIControllerTest, FirstUseIsReportedWhenTheOpeningEndsAndNeverAgain) {
    Step();
    ui->OpenUpgradeMenu(0);
    // At 0.4 s the menu is still opening, so neither the event nor the stored key exists. Both are
    // there by 0.6 s.
    StepSeconds(0.4f);
    EXPECT_EQ(FirstOpenEvents(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstOpenUI"));
    StepSeconds(0.2f);
    EXPECT_EQ(FirstOpenEvents(), 1);

    ui->CloseUpgradeMenu();
    StepSeconds(0.6f);
    ui->OpenUpgradeMenu(1);
    StepSeconds(0.6f);
    EXPECT_EQ(FirstOpenEvents(), 1);

    // Nor in a later launch on the same store.
    Launch();
    Step();
    ui->OpenUpgradeMenu(0);
    StepSeconds(0.6f);
    // A full scale shows that this opening did finish, so the unchanged count below is not just an
    // event still to come.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
    // The log was not cleared by the relaunch, so 1 is the total for both launches.
    EXPECT_EQ(FirstOpenEvents(), 1);
}

TEST_F(UIControllerTest, ClosingShrinksTheMenuAndReenteringWhileItClosesKeepsItOpen) {
    Step();
    ui->OpenUpgradeMenu(0);
    StepSeconds(0.6f);

    ui->CloseUpgradeMenu();
    EXPECT_EQ(ui->suggestedAdTypesFix, SuggestedAdTypes::noPopupOpened);  // at once
    // A quarter of a second is partway through the closing: the menu is still active and can be
    // reopened.
    StepSeconds(0.25f);
    EXPECT_TRUE(menu->activeSelf());
    ui->OpenUpgradeMenu(0);  // walked back onto the corner
    // One second is longer than a whole closing, so if the interrupted one were still running it
    // would have switched the menu off by now.
    StepSeconds(1.0f);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);

    ui->CloseUpgradeMenu();
    StepSeconds(0.6f);
    EXPECT_FALSE(menu->activeSelf());
    // The closed panel stays at scale zero, and the next opening grows it from there.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.0f);
}

TEST_F(UIControllerTest, PausedVehicleCountdownResumesWithTheTimeItHadLeft) {
    Step();
    ui->ActivateTransportationTimer(60.0f, TransportationMethod::bike);
    EXPECT_EQ(icon->sprite, "bike");
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(holder->transform().localScale().y, 1.0f);  // the bar is shown
    // 0.4 + 19.6 = 20 s have passed of the 60, which leaves 40.
    StepSeconds(19.6f);
    EXPECT_NEAR(ui->TransporationRemaingTime(), 40.0f, 0.05f);

    ui->DeactivateTransportationTimer();  // the avatar went indoors
    // Ten seconds in which the stopped countdown must not move, while its bar shrinks out of
    // sight.
    StepSeconds(10.0f);
    EXPECT_NEAR(ui->TransporationRemaingTime(), 40.0f, 0.05f);
    EXPECT_FLOAT_EQ(holder->transform().localScale().y, 0.0f);

    ui->ActivateTransportationTimer(60.0f, TransportationMethod::bike);
    // The 60 passed in again does not restart the rental: 40 s are left of 60, so the bar is two
    // thirds full.
    EXPECT_NEAR(bar->fillAmount, 2.0f / 3.0f, 0.01f);
    // About 0.2 s remain here. The 0.3 s step further down goes past the end, and the routine must
    // then have stopped by itself.
    StepSeconds(39.8f);
    EXPECT_GT(ui->TransporationRemaingTime(), 0.0f);
    EXPECT_TRUE(ui->IsCoroutineRunning(UIController::kCountdownRoutine));
    StepSeconds(0.3f);
    EXPECT_LE(ui->TransporationRemaingTime(), 0.0f);
    EXPECT_FALSE(ui->IsCoroutineRunning(UIController::kCountdownRoutine));
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(holder->transform().localScale().y, 0.0f);  // the bar hides

    // The next rental is a fresh one.
    ui->ActivateTransportationTimer(30.0f, TransportationMethod::rollers);
    EXPECT_EQ(icon->sprite, "rollers");
    // The earlier countdown ran out, so nothing is resumed and the full 30 s apply.
    EXPECT_NEAR(ui->TransporationRemaingTime(), 30.0f, 0.05f);
}

TEST_F(UIControllerTest, CountdownStandsStillWhileTheGameIsFrozen) {
    Step();
    ui->ActivateTransportationTimer(45.0f, TransportationMethod::hovercarft);
    EXPECT_EQ(icon->sprite, "hovercraft");
    StepSeconds(5.0f);
    world->time().timeScale = 0.0;
    // Frames go on while the time scale is 0, but the countdown follows scaled time and stays at
    // 45 - 5 = 40.
    StepSeconds(10.0f);
    EXPECT_NEAR(ui->TransporationRemaingTime(), 40.0f, 0.05f);
    world->time().timeScale = 1.0;
    StepSeconds(5.0f);
    EXPECT_NEAR(ui->TransporationRemaingTime(), 35.0f, 0.05f);

    // Renting again while riding keeps one countdown running, not two.
    ui->ActivateTransportationTimer(45.0f, TransportationMethod::hovercarft);
    // 35 s were left before the second rental. One countdown takes them to 30, two running
    // together would reach 25, and a restart from 45 would show 40.
    StepSeconds(5.0f);
    EXPECT_NEAR(ui->TransporationRemaingTime(), 30.0f, 0.05f);
}

}  // namespace
}  // namespace sy
