/*
 * Tests the shop's upgrade buttons from price to purchase. A test launches a fresh world, adds
 * buttons, sets coins or levels through the stored preferences, and refreshes through the
 * UIController, which fills in price, labels and visibility. Purchases then go down the money path
 * or the advertisement path, and the tests compare the balance, the stored levels and the events
 * sent. Launch has to come before AddButton, because buttons live in the world and register with
 * its controller. The store and the event log belong to the fixture, so both carry over when one
 * test launches again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "ads/ZelvoAdsManager.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/MernixSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "staff/Waiter.h"
#include "staff/WaiterTemplate.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"

namespace sy {
namespace {

using GP = GamePreferences;
using Kind = ButtonUpgradeType;

struct ButtonSetup {
    // The defaults describe a player speed button in restaurant 0 with an advertisement, so a test
    // names only the fields it cares about. The name becomes part of the object's name and also of
    // event names, such as "Offer" in "W0:RV:Offer:Suggested".
    Kind kind = Kind::playerSpeed;
    PickupGameTyps station = PickupGameTyps::burgers;
    int restaurant = 0;
    bool withAd = true;
    std::string name = "TestButton";
};

// The minimal scene with two restaurants, the HUD, the ads manager and shop buttons built as
// the shop page builds them: price and level labels, the money button, the disabler and an
// optional advertisement button.
class UpgradeBtnsTest : public ::testing::Test {
  protected:
    // Can be called again within a test. It replaces the world and the ui pointer, so button
    // references from an earlier launch must not be used afterwards, while stored levels and coins
    // remain.
    void Launch(AdAvailability ads = AdAvailability::Ready) {
        // The old world is destroyed first; assigning the new one directly would build it while
        // the old one still existed.
        world.reset();
        world = std::make_unique<World>();
        world->AddSystem<MernixSdk>(AdSettings{.availability = ads});
        test::UseStore(*world, store);
        test::InstallClock(*world);
        GameObject& hud = world->CreateObject("HUD");
        ui = &hud.AddComponent<UIController>();
        world->CreateObject("Ads").AddComponent<ZelvoAdsManager>();
        // The manager is read through its static instance on the next line, so the scene that
        // provides it has to be built first.
        BuildMinimalScene(*world);
        GameManager& m = *GameManager::instance;
        GameObject& second = m.gameObject().CreateChild("Restaurant1");
        // This becomes index 1, next to the restaurant the minimal scene brings. Tests address it
        // as restaurant 1, and it gets its own spawn point for hired waiters.
        m.shopsInGame.emplace_back(second.AddComponent<LevelInfo>());
        m.shopsInGame[1]->botSpawnPoint = second.CreateChild("Spawn");
        m.waiterPrefab = WaiterTemplate();
        world->Step();
    }

    // Builds the button and registers it but does not refresh it, so price and labels are only
    // meaningful after RefreshBtnsInShop or a purchase. The returned reference is valid until the
    // next Launch.
    UpgradeBtns& AddButton(const ButtonSetup& setup) {
        GameObject& o = world->CreateObject("Btn_" + setup.name);
        auto& b = o.AddComponent<UpgradeBtns>();
        b.buttonType = setup.kind;
        b.btnGeneratorType = setup.station;
        b.restaurentLevel = setup.restaurant;
        b.adBtnName = setup.name;
        b.btnPriceTxt = o.CreateChild("Price").AddComponent<Text>();
        b.btnLevelTxt = o.CreateChild("Level").AddComponent<Text>();
        b.mainBtnUI = o.CreateChild("Buy").AddComponent<Button>();
        b.btnDisabler = o.CreateChild("Disabler");
        // Without an advertisement adBtn stays unset, so AdButton must not be called on such a
        // button.
        if (setup.withAd) {
            GameObject& ad = o.CreateChild("Ad");
            ad.AddComponent<Button>();
            b.adBtn = ad;
        }
        // The controller refreshes the buttons in this list; one that is left out would keep its
        // old price and state.
        ui->upgradeUIMenBtns.emplace_back(b);
        return b;
    }

    static Button& AdButton(UpgradeBtns& b) { return *b.adBtn->GetComponent<Button>(); }
    GameManager& manager() { return *GameManager::instance; }
    // Design events sent, written "NAME" or "NAME,VALUE" (names hold no comma).
    int EventsNamed(const std::string& event) const {
        // With no comma, find gives npos, the whole text is the name, and an event counts whatever
        // its value. "X,12" counts only events named X that carry exactly the value 12.
        size_t comma = event.find(',');
        std::string name = event.substr(0, comma);
        int n = 0;
        for (const test::SentEvent& e : log.DesignEvents())
            n += e.name == name && (comma == std::string::npos ||
                                    (e.value && *e.value == std::stof(event.substr(comma + 1))));
        return n;
    }
    // A prefix ending in a comma asks for the whole name with a value.
    bool AnyEventStarting(const std::string& prefix) const {
        // "Player_" matches every name that begins with it. "A_Cap," loses its comma, must then
        // equal the whole name, and the event must carry a value, which suits events whose number
        // of seconds is not known in advance.
        bool withValue = !prefix.empty() && prefix.back() == ',';
        std::string start = withValue ? prefix.substr(0, prefix.size() - 1) : prefix;
        for (const test::SentEvent& e : log.DesignEvents())
            if (withValue ? e.name == start && e.value : e.name.rfind(start, 0) == 0) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the world goes before the log and the store and
    // can still use both while it is torn down.
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    test::LogCapture log;
    std::unique_ptr<World> world;
    // Not owned: it points into the current world and is set again by each Launch.
    UIController* ui = nullptr;
};

TEST_F(UpgradeBtnsTest, PriceGrowsGeometricallyInSinglePrecisionAndDropsTheFraction) {
    Launch();
    manager().playerSpeedBasePrice = 100;
    // Single precision decides the result at level 1. The float nearest 1.15 is slightly smaller,
    // and 100 times it rounds to exactly 115 as a float, while the same product in double
    // precision stays just below and would be cut to 114.
    manager().playerSpeedGrowthRate = 1.15f;
    UpgradeBtns& b = AddButton({.kind = Kind::playerSpeed});
    struct Case {
        int level;
        int price;
        const char* label;
    };
    // At level 5 the price is 100 x 1.15^5 = 201.1, cut to 201; at level 10 it is 404.6, cut to
    // 404. The label counts from one, so level 0 reads as 1.
    for (const Case& c : {Case{0, 100, "等级 1"}, Case{1, 115, "等级 2"}, Case{5, 201, "等级 6"},
                          Case{10, 404, "等级 11"}}) {
        GP::SetPlayerSpeedLevel(c.level);
        ui->RefreshBtnsInShop();
        EXPECT_EQ(b.moneyRequired, c.price) << "level " << c.level;
        EXPECT_EQ(b.btnLevelTxt->text, c.label);
        // Shown amounts are twenty times the stored ones. The product is taken in 64 bits because
        // a price near INT_MAX would overflow an int.
        EXPECT_EQ(b.btnPriceTxt->text, GP::FormatNumberText(std::int64_t(c.price) * 20));
    }
    // Far past the integer range the price stops at the largest one instead of wrapping.
    GP::SetPlayerSpeedLevel(400);
    ui->RefreshBtnsInShop();
    EXPECT_EQ(b.moneyRequired, INT_MAX);
}

TEST_F(UpgradeBtnsTest, AssistantPricesGrowWithTheRestaurant) {
    Launch();
    manager().assistantCapBasePrice = 300;
    manager().assistantBasePrice = 100;
    manager().assistantGrowthRate = 1.4f;
    // Restaurant 2 has no entry in this scene, so the price has to come from the index alone.
    UpgradeBtns& cap2 = AddButton({.kind = Kind::assistantRestCap, .restaurant = 2});
    UpgradeBtns& hire1 = AddButton({.kind = Kind::assistant, .restaurant = 1});
    // One stored hire moves hire1 one growth step up, which gives the factor 1.4 and the label for
    // level 2.
    GP::AddNumberOfAssitants(1);
    ui->RefreshBtnsInShop();
    // 300 x 5 with no growth yet. The factor is 3 for restaurant 1 and 5 for restaurant 2, two
    // more for the later restaurant.
    EXPECT_EQ(cap2.moneyRequired, 1500);
    EXPECT_EQ(hire1.moneyRequired, 420);  // 1.4 x 3 x 100
    EXPECT_EQ(hire1.btnLevelTxt->text, "等级 2");
}

TEST_F(UpgradeBtnsTest, WorkerButtonIsHiddenAndKindsWithoutPriceAreFree) {
    Launch();
    UpgradeBtns& worker = AddButton({.kind = Kind::generatorWorker, .name = "Worker"});
    worker.btnLevelTxt->text = "scene text";
    UpgradeBtns& bike = AddButton({.kind = Kind::bike, .name = "Bike"});
    GP::SetCoins(0);
    // Runs with the worker missing and then acquired; the button has to stay hidden in both
    // states.
    for (int acquired : {0, 1}) {
        GP::SetIsWorkerAquired(0, acquired);
        manager().CheckUpgradeStatus();
        // The button is shown and given a price by hand, so the checks below pass only if the
        // refresh itself hides it and sets the price back to zero.
        worker.mainBtnUI->gameObject().SetActive(true);
        worker.moneyRequired = 7;
        ui->RefreshBtnsInShop();
        EXPECT_FALSE(worker.mainBtnUI->gameObject().activeSelf());
        EXPECT_EQ(worker.moneyRequired, 0);
        EXPECT_EQ(worker.btnLevelTxt->text, "scene text");
    }
    EXPECT_EQ(bike.moneyRequired, 0);
    EXPECT_EQ(bike.btnLevelTxt->text, "等级 1");
    EXPECT_EQ(bike.btnPriceTxt->text, "0");
    // The balance is zero as well, and a price equal to the balance is affordable.
    EXPECT_TRUE(bike.mainBtnUI->interactable);
}

TEST_F(UpgradeBtnsTest, BalanceDecidesMoneyOrAdvertisement) {
    struct Case {
        AdAvailability ads;
        int coins;
        bool adShownBefore;
        // Expected state after the refresh. The disabler is the opposite of buyable. Whether the
        // advertisement can be clicked follows its availability alone: in the first row it is
        // clickable although hidden.
        bool disabler, buyable, adShown, adClickable;
    };
    // The price is 20 (player speed, level 0).
    const Case cases[] = {
        {AdAvailability::Ready, 20, false, false, true, false, true},  // equal is affordable
        {AdAvailability::Ready, 19, false, true, false, true, true},   // the ad is offered
        {AdAvailability::None, 19, true, true, false, true, false},    // stays shown, no click
        {AdAvailability::None, 19, false, true, false, false, false},
        {AdAvailability::None, 25, true, false, true, true, false},
    };
    // Each row gets its own world, but the store is shared, so the coins are set anew. No row buys
    // anything, which keeps the price at 20.
    for (const Case& c : cases) {
        Launch(c.ads);
        UpgradeBtns& b = AddButton({.kind = Kind::playerSpeed});
        // The starting visibility matters: in the rows with no advertisement ready, the refresh
        // leaves the part shown or hidden as it found it.
        b.adBtn->SetActive(c.adShownBefore);
        GP::SetCoins(c.coins);
        ui->RefreshBtnsInShop();
        SCOPED_TRACE(testing::Message() << "coins " << c.coins << " ads " << int(c.ads));
        EXPECT_EQ(b.btnDisabler->activeSelf(), c.disabler);
        EXPECT_EQ(b.mainBtnUI->interactable, c.buyable);
        EXPECT_EQ(b.adBtn->activeSelf(), c.adShown);
        EXPECT_EQ(AdButton(b).interactable, c.adClickable);
    }
    // A button without an advertisement part is refreshed all the same.
    UpgradeBtns& plain = AddButton({.kind = Kind::playerCapacity, .withAd = false});
    GP::SetCoins(0);
    ui->RefreshBtnsInShop();
    EXPECT_TRUE(plain.btnDisabler->activeSelf());
}

TEST_F(UpgradeBtnsTest, MoneyPathChargesAppliesAndReportsTheUpgrade) {
    Launch();
    UpgradeBtns& speed = AddButton({.kind = Kind::playerSpeed, .name = "Speed"});
    UpgradeBtns& station =
        AddButton({.kind = Kind::generatorSpeed, .station = PickupGameTyps::coke, .name = "Coke"});
    UpgradeBtns& passive = AddButton(
        {.kind = Kind::passiveGenLevel, .station = PickupGameTyps::fries, .name = "Fries"});
    GP::SetCoins(100);
    // Fills in moneyRequired before the first purchase, so the path has a price to charge.
    ui->RefreshBtnsInShop();
    // The purchase charges 20, raises the level and refreshes, so the button already shows the
    // price of the next level when the call returns.
    speed.PurchaseUpgrade();
    EXPECT_EQ(GP::GetGameCoins(), 80);
    EXPECT_EQ(GP::GetPlayerSpeedLevel(), 1);
    EXPECT_EQ(speed.moneyRequired, 26);  // refreshed: 1.3 x 20
    // Player kinds are reported by kind alone; the station kinds below add the station's name, as
    // in "_coke".
    EXPECT_EQ(EventsNamed("Player_Upgrade_Purchased_playerSpeed"), 1);

    station.PurchaseUpgrade();
    EXPECT_EQ(GP::GetGameCoins(), 60);
    EXPECT_EQ(GP::GetItemGeneratorLevel(1), 1);  // coke is row 1
    EXPECT_EQ(station.btnLevelTxt->text, "等级 2");
    EXPECT_EQ(EventsNamed("Player_Upgrade_Purchased_generatorSpeed_coke"), 1);

    // The last refresh decides whether it can be clicked; the path itself charges what it can.
    GP::SetCoins(10);
    passive.PurchaseUpgrade();
    EXPECT_EQ(GP::GetGameCoins(), 10);
    EXPECT_EQ(GP::GetPassiveItemGeneratorLevel(2), 1);
    EXPECT_EQ(EventsNamed("Player_Upgrade_Purchased_passiveGenLevel_fries"), 1);
}

TEST_F(UpgradeBtnsTest, RewardPathIsFreeAndSendsNoPurchaseEvents) {
    Launch();
    UpgradeBtns& cap = AddButton({.kind = Kind::playerCapacity, .name = "Cap"});
    UpgradeBtns& capLevel = AddButton({.kind = Kind::playerCapacityLevel, .name = "CapLevel"});
    GP::SetCoins(5);
    // Takes the route through the ads manager, while the next line calls the button's reward path
    // directly. Both must raise the level without touching the five coins.
    ZelvoAdsManager::Instance->GiveMeRewardWithoutAds(cap);
    capLevel.PurchaseUpgradeWithAds();
    EXPECT_EQ(GP::GetGameCoins(), 5);
    // Both kinds feed the same stored capacity level, so the two rewards add up here.
    EXPECT_EQ(GP::GetPlayerCapLevel(), 3);
    // The last reward went through the other button, yet this label shows the final level plus
    // one.
    EXPECT_EQ(cap.btnLevelTxt->text, "等级 4");
    EXPECT_FALSE(AnyEventStarting("Player_"));
}

TEST_F(UpgradeBtnsTest, HireEventsUseTheFirstTimeFormOnceInTheWholeGame) {
    Launch();
    // Gameplay time has to be above zero, so that the event's value below cannot be mistaken for
    // an unset one.
    world->StepSeconds(3.0);
    UpgradeBtns& hire0 = AddButton({.kind = Kind::assistant, .restaurant = 0, .name = "Hire0"});
    UpgradeBtns& hire1 = AddButton({.kind = Kind::assistant, .restaurant = 1, .name = "Hire1"});
    GP::SetCoins(10000);
    ui->RefreshBtnsInShop();
    // Read before the hires. No frame runs between here and the purchases, so the event must carry
    // exactly this number.
    const int seconds = EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds);
    ASSERT_GT(seconds, 0);

    hire0.PurchaseUpgrade();
    EXPECT_EQ(GP::GetGameCoins(), 10000 - 100);
    EXPECT_EQ(EventsNamed("Player_Purchased_Hire0"), 1);
    // The first-time form joins "first" to the restaurant index without a colon and carries the
    // seconds; later hires use the form with a colon.
    EXPECT_EQ(EventsNamed("W1:Waiter:0first_hired," + std::to_string(seconds)), 1);
    // This stored key remembers the first hire for all restaurants, which is why the hire in
    // restaurant 1 below gets the later form.
    EXPECT_TRUE(PlayerPrefs::HasKey("FirstHireWaiter"));

    hire1.PurchaseUpgrade();
    EXPECT_EQ(EventsNamed("W1:Waiter:1:hired"), 1);  // a later hire, even elsewhere
    // Cleared so that the count of one below belongs to the advertisement hire and not to the paid
    // one before it.
    log.Clear();
    hire1.PurchaseUpgradeWithAds();
    EXPECT_EQ(EventsNamed("W1:Waiter:1:hired"), 1);
    // A hire by advertisement still reports the waiter, but not a purchase.
    EXPECT_FALSE(AnyEventStarting("Player_Purchased_"));

    EXPECT_EQ(GP::GetNumberOfAssitants(0), 1);
    EXPECT_EQ(GP::GetNumberOfAssitants(1), 2);
    // Both the paid and the rewarded hire put a waiter into the restaurant, matching the stored
    // count.
    EXPECT_EQ(manager().shopsInGame[1]->waiterInShop.size(), 2u);
}

TEST_F(UpgradeBtnsTest, AssistantUpgradesReachEveryAssistantOfTheRestaurant) {
    Launch();
    manager().ActivateWaiterInLevel(1);
    manager().ActivateWaiterInLevel(1);
    // Restaurant 0 gets a waiter as well, to show that upgrades bought for restaurant 1 leave it
    // alone.
    manager().ActivateWaiterInLevel(0);
    world->Step();
    UpgradeBtns& cap = AddButton({.kind = Kind::assistantRestCap, .restaurant = 1, .name = "C"});
    UpgradeBtns& speed =
        AddButton({.kind = Kind::assistantRestSpeed, .restaurant = 1, .name = "S"});
    // One paid and one rewarded step together lift the pick-up limit from 1 to 3.
    cap.PurchaseUpgrade();
    cap.PurchaseUpgradeWithAds();
    speed.PurchaseUpgradeWithAds();
    for (const auto& w : manager().shopsInGame[1]->waiterInShop) {
        EXPECT_EQ(w->maxWaiterPickUp, 3);
        EXPECT_FLOAT_EQ(w->Speed(), 3.25f);
    }
    EXPECT_EQ(manager().shopsInGame[0]->waiterInShop[0]->maxWaiterPickUp, 1);
    // Both paths send both events; the first-time form only once per kind.
    EXPECT_EQ(EventsNamed("Player_Purchased_C"), 2);
    EXPECT_TRUE(AnyEventStarting("W1:Waiter:1first_Purchased_Assitant_Cap,"));
    EXPECT_EQ(EventsNamed("W1:Waiter:1:Purchased_Assitant_Cap"), 1);
    // Speed was bought only through the advertisement and still sends this event, unlike a hire.
    EXPECT_EQ(EventsNamed("Player_Purchased_S"), 1);
    // Speed has a first-time form of its own, although the capacity one has already been used.
    EXPECT_TRUE(AnyEventStarting("W1:Waiter:1first_Purchased_Assitant_Speed,"));
}

TEST_F(UpgradeBtnsTest, SuitcaseRewardGrowsWithTheStoredLevel) {
    Launch();
    UpgradeBtns& suitcase = AddButton({.kind = Kind::suitcase, .name = "Suitcase"});
    // 25 at level 0, and at level 3 two and a half times that, 62.5, cut to 62.
    for (auto [level, reward] : {std::pair{0, 25}, std::pair{3, 62}}) {
        GP::SetLevel(level);
        // Starting from zero makes the balance equal to the reward.
        GP::SetCoins(0);
        suitcase.PurchaseUpgradeWithAds();
        EXPECT_EQ(GP::GetGameCoins(), reward) << "level " << level;
    }
    // For money it only charges.
    GP::SetCoins(50);
    // With a price of zero nothing is charged, so a balance other than 50 would mean the money
    // path had paid out the reward.
    suitcase.moneyRequired = 0;
    suitcase.PurchaseUpgrade();
    EXPECT_EQ(GP::GetGameCoins(), 50);
}

TEST_F(UpgradeBtnsTest, UnaffordableButtonsSuggestTheirAdvertisementWhereTheyAreShown) {
    using Mode = SuggestedAdTypes;
    using T = PickupGameTyps;
    // mode and tab describe what the shop has open; the other inputs describe the button. Player
    // kinds need the tab to match their restaurant, while the lemonade row is suggested with tab 3
    // open although its restaurant is 0, because its popup alone decides.
    struct Case {
        Kind kind;
        T station;
        int restaurant;
        Mode mode;
        int tab;
        bool suggested;
    };
    const Case cases[] = {
        {Kind::playerSpeed, T::burgers, 1, Mode::playerUpgradeTabs, 1, true},
        {Kind::playerCapacity, T::burgers, 0, Mode::playerUpgradeTabs, 1, false},  // other tab
        {Kind::playerSpeed, T::burgers, 0, Mode::noPopupOpened, 0, false},
        {Kind::generatorSpeed, T::coke, 0, Mode::playerUpgradeTabs, 0, true},
        {Kind::generatorSpeed, T::lemonade, 0, Mode::playerUpgradeTabs, 0, false},  // yard kind
        {Kind::generatorSpeed, T::lemonade, 0, Mode::playerUpgradeLemonade, 3, true},
        {Kind::passiveGenLevel, T::dogFood, 0, Mode::playerUpgradeTreats, 0, true},
        {Kind::passiveGenLevel, T::toilets, 0, Mode::playerUpgradeWC, 0, true},
        {Kind::passiveGenLevel, T::toilets, 0, Mode::playerUpgradeTreats, 0, false},
        {Kind::passiveGenLevel, T::coke, 0, Mode::playerUpgradeTabs, 0, false},
        {Kind::assistant, T::burgers, 0, Mode::playerUpgradeTabs, 0, false},  // never suggested
    };
    Launch();
    // Every station kind needs a row for its price.
    for (T kind : {T::lemonade, T::dogFood, T::toilets}) {
        // Copies the first row's values into a new object; sharing the pointer would change that
        // row's station too.
        auto row = std::make_shared<GameItemGenProperties>(*manager().itemUpgrades[0]);
        row->itemType = kind;
        manager().itemUpgrades.push_back(row);
    }
    GP::SetCoins(0);
    for (const Case& c : cases) {
        // Every case reuses the name "Offer", so buttons of earlier cases must leave the list or
        // their events would be counted here.
        ui->upgradeUIMenBtns.clear();
        AddButton(
            {.kind = c.kind, .station = c.station, .restaurant = c.restaurant, .name = "Offer"});
        ui->suggestedAdTypesFix = c.mode;
        ui->restaurentID = c.tab;
        log.Clear();
        ui->RefreshBtnsInShop();
        // A second refresh sends the suggestion again, hence two events when it is expected and
        // none otherwise.
        ui->RefreshBtnsInShop();
        EXPECT_EQ(EventsNamed("W0:RV:Offer:Suggested"), c.suggested ? 2 : 0)
            << NameOf(c.kind) << " " << NameOf(c.station) << " " << NameOf(c.mode);
    }
    // An affordable button, or no advertisement ready, suggests nothing.
    GP::SetCoins(1000);
    log.Clear();
    ui->suggestedAdTypesFix = Mode::playerUpgradeTabs;
    ui->restaurentID = 0;
    ui->upgradeUIMenBtns.clear();
    AddButton({.kind = Kind::playerSpeed, .name = "Offer"});
    ui->RefreshBtnsInShop();
    // The log is not cleared here, so the single check at the end covers both the affordable
    // button and the missing advertisement.
    Launch(AdAvailability::None);
    GP::SetCoins(0);
    AddButton({.kind = Kind::playerSpeed, .name = "Offer"});
    // Launch has replaced the controller, so the mode has to be set again.
    ui->suggestedAdTypesFix = Mode::playerUpgradeTabs;
    ui->RefreshBtnsInShop();
    EXPECT_EQ(EventsNamed("W0:RV:Offer:Suggested"), 0);
}

}  // namespace
}  // namespace sy
