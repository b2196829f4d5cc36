/*
 * Tests the spots a player buys by paying in steps or by watching an advertisement. Launch builds
 * a scene from a list of SpotSpec, the first frame gives each spot its price, and RemoveRequired
 * or AquireBuilding then leads to the purchase, which hides the price, reveals what the spot
 * unlocks, stores the result and sends an event. Launching again with the same store plays the
 * part of a restart, so those tests check what was saved. Spots are addressed by their index in
 * the list, which is also part of their storage keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePreferences.h"
#include "platform/tween/Tween.h"
#include "world/SpotScene.h"

namespace sy {
namespace {

using GP = GamePreferences;
using test::SpotSpec;

// Short enough to match both the Progression and the Meta events.
constexpr const char* kProgression = "W0:Advancement:";

class LockerItemsTest : public test::SpotScene {
  protected:
    // Pays `coins` into spot i in steps of at most `step`.
    void Pay(int i, int coins, int step) {
        // The last step is cut to what is left, so no more than `coins` is paid: 59 in steps of 5
        // makes eleven fives and a four. `step` must be positive or the loop does not end.
        while (coins > 0) {
            const int now = coins < step ? coins : step;
            spot(i).RemoveRequired(now);
            coins -= now;
        }
    }
};

TEST_F(LockerItemsTest, FirstFramePricesSpotsByTheirType) {
    // The minimal scene's rows: burgers cost 30 (worker 10), coke 70 (worker 60).
    struct Case {
        const char* what;
        SpotSpec setup;
        int level;
        int price;
    };
    // 999 is a scene price that none of the stations has, so it shows whether a spot was repriced.
    // The third value of a setup is whether the spot starts active, the fourth is the worker flag.
    const std::vector<Case> cases = {
        {"station spot",
         {LockerType::food_generator, 999, true, false, false, false, PickupGameTyps::coke},
         0,
         70},
        {"worker spot",
         {LockerType::worker, 999, true, false, false, false, PickupGameTyps::burgers},
         0,
         10},
        {"worker flag wins over the type",
         {LockerType::Que, 999, true, true, false, false, PickupGameTyps::coke},
         0,
         60},
        {"manager in the first restaurant", {LockerType::Manager, 999}, 0, 500},
        {"manager in a later restaurant", {LockerType::Manager, 999}, 1, 999},
        {"queue spot keeps the scene price", {LockerType::Que, 250}, 0, 250},
        {"yard spot keeps the scene price", {LockerType::yardCustomization, 45}, 0, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share spot index 0 and therefore its keys; anything saved for the previous row
        // would otherwise change this one's price.
        store->DeleteAll();
        // Has to be stored before Launch, since the manager's price depends on the level: 500 at
        // level 0, the scene's 999 at level 1.
        store->SetInt("level", c.level);
        Launch({c.setup});
        Step();
        EXPECT_EQ(spot(0).requiredMoney, c.price);
        // The full price follows the new price too; the fill is measured against it.
        EXPECT_EQ(spot(0).DefaultRequiredMoney(), c.price);
        EXPECT_EQ(spots[0].label->text, GP::FormatNumberText(std::int64_t(c.price) * 20));
        EXPECT_FLOAT_EQ(spots[0].fill->fillAmount, 0.0f);
    }
    store->DeleteAll();
    Launch({{LockerType::Que, 100, true, true}});
    Step();
    // The worker flag does more than choose the price: after the first frame the spot's own type
    // is worker.
    EXPECT_EQ(spot(0).lockerType, LockerType::worker);
}

TEST_F(LockerItemsTest, HalfPaidSpotKeepsItsRemainingPriceAcrossARestart) {
    Launch({{LockerType::Que, 500}});
    Step();
    // Thirty-eight steps of 10 leave 500 - 380 = 120.
    Pay(0, 380, 10);
    EXPECT_EQ(spot(0).requiredMoney, 120);
    EXPECT_EQ(Stored("lockerItemMoneyRequired-0"), 120);
    EXPECT_FALSE(spot(0).buildingAquired);
    EXPECT_FALSE(spots[0].helper->activeSelf());  // hidden at the first payment

    // The setup says 500 again, but the stored remainder has to win, while the full price stays
    // 500.
    Launch({{LockerType::Que, 500}});
    Step();
    EXPECT_EQ(spot(0).requiredMoney, 120);
    EXPECT_EQ(spot(0).DefaultRequiredMoney(), 500);
    EXPECT_EQ(spots[0].label->text, "2.4K");  // 120 coins shown as 2400
    // The paid share survives as well: (500 - 120) / 500 = 0.76.
    EXPECT_NEAR(spots[0].fill->fillAmount, 0.76f, 1e-6f);
    EXPECT_TRUE(spots[0].canvas->activeSelf());
}

TEST_F(LockerItemsTest, LastPaymentAcquiresTheSpotAndRevealsWhatItUnlocks) {
    // `unlocks` is the index of the spot to switch on, here the second one, which starts inactive.
    Launch({{.type = LockerType::Que, .scenePrice = 60, .unlocks = 1},
            {.type = LockerType::Que, .scenePrice = 80, .active = false}});
    Step();
    // Stops one coin short, to show that nothing is revealed before the price reaches zero.
    Pay(0, 59, 5);
    EXPECT_FALSE(spot(0).buildingAquired);
    EXPECT_FALSE(spots[1].spot->gameObject().activeSelf());

    spot(0).RemoveRequired(1);
    EXPECT_TRUE(spot(0).buildingAquired);
    EXPECT_EQ(spot(0).requiredMoney, 0);
    EXPECT_FALSE(spots[0].canvas->activeSelf());
    EXPECT_FALSE(spots[0].zone->enabled());
    EXPECT_FALSE(spots[0].helper->activeSelf());
    EXPECT_FLOAT_EQ(spots[0].fill->fillAmount, 1.0f);
    EXPECT_EQ(Stored("aquiredBuilding-0-0"), 1);
    EXPECT_TRUE(spots[1].spot->gameObject().activeSelf());

    // The unlocked object grows out of the floor in one second.
    GameObject& unlocked = *spots[0].unlocked;
    EXPECT_TRUE(unlocked.activeSelf());
    // Only the height starts at zero; checked before any frame has moved the animation.
    EXPECT_FLOAT_EQ(unlocked.transform().localScale().y, 0.0f);
    StepSeconds(0.5f);
    EXPECT_GT(unlocked.transform().localScale().y, 0.5f);
    // 1.1 seconds in total, a little past the end, so the scale must have come to rest at exactly
    // one.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(unlocked.transform().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(unlocked.transform().localScale().x, 1.0f);

    // The switched-on spot wakes with its own price.
    Step();
    // 80 coins shown twentyfold, 1600. The spot was inactive in the first frame, so its label is
    // filled in only now.
    EXPECT_EQ(spots[1].label->text, "1.6K");
}

TEST_F(LockerItemsTest, AcquiringTwiceDoesNothingTheSecondTime) {
    Launch({{.type = LockerType::Que, .scenePrice = 60, .unlocks = 1},
            {.type = LockerType::Que, .active = false}});
    Step();
    spot(0).AquireBuilding(1);
    const int eventsAfterFirst = int(EventsStartingWith(kProgression).size());
    // Both revealed objects are switched off by hand; a second acquisition that ran in full would
    // switch them on again.
    spots[1].spot->gameObject().SetActive(false);
    spots[0].unlocked->SetActive(false);

    spot(0).AquireBuilding(1);  // e.g. a reward arriving after the price was paid
    EXPECT_FALSE(spots[1].spot->gameObject().activeSelf());
    EXPECT_FALSE(spots[0].unlocked->activeSelf());
    EXPECT_EQ(int(EventsStartingWith(kProgression).size()), eventsAfterFirst);
    // Counts writes rather than reading the value, since writing the same 1 twice would leave no
    // other trace.
    EXPECT_EQ(Writes("aquiredBuilding-0-0"), 1);
}

TEST_F(LockerItemsTest, ProgressionEventNamesFollowTheSpotType) {
    // This level appears as the 1 in names such as "5_Que_1_4".
    store->SetInt("level", 1);
    std::vector<SpotSpec> setups = {
        {.type = LockerType::food_generator, .kind = PickupGameTyps::coke},
        {.type = LockerType::Que, .isWorker = true, .kind = PickupGameTyps::fries},
        {.type = LockerType::yardCustomization},
        {.type = LockerType::moneyGenerator},
        {.type = LockerType::Manager},
        {.type = LockerType::Que},
        {.type = LockerType::Upgrader},
    };
    Launch(setups);
    // The identifiers are set before the first frame and end up as the last number of the names
    // below.
    spot(2).yardItemName = "Fountain";
    spot(2).yardID = 3;
    spot(3).managerID = 7;
    spot(4).relatedLevel = 2;
    spot(4).managerID = 8;
    spot(5).queID = 4;
    Step();
    // Drops whatever launching sent, so the list below holds only what the acquisitions send, in
    // the order of the spots.
    log.Clear();
    for (int i = 0; i < int(setups.size()); ++i)
        spot(i).AquireBuilding(1);

    std::vector<std::string> names;
    for (const test::SentEvent& e : EventsStartingWith(kProgression))
        names.push_back(e.name);
    // A name starts with the spot's index. Stations and workers end with their station's row, coke
    // 1 and fries 2. The yard item uses its own name and leaves out the level, and the manager has
    // its related level attached, as in Manager2. Spot 1 was set up as Que but is reported as
    // Worker because of its flag.
    const std::vector<std::string> expected = {
        "W0:Advancement:Progression:0_Generator_1_1", "W0:Advancement:Progression:1_Worker_1_2",
        "W0:Advancement:Meta:2_Fountain_3",           "W0:Advancement:Meta:3_MoneyGenerator_1_7",
        "W0:Advancement:Progression:4_Manager2_8",    "W0:Advancement:Progression:5_Que_1_4",
    };
    EXPECT_EQ(names, expected);
    // The upgrader sends nothing but counts as sent.
    EXPECT_TRUE(HasKey("eventSent-6"));
}

TEST_F(LockerItemsTest, ProgressionEventCarriesGameplaySecondsAndIsSentOnceEver) {
    const std::vector<SpotSpec> setups = {{.type = LockerType::Que}};
    Launch(setups);
    spot(0).queID = 2;
    StepSeconds(12.0f);
    spot(0).RemoveRequired(100);
    auto sent = EventsStartingWith(kProgression);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "W0:Advancement:Progression:0_Que_0_2");
    ASSERT_TRUE(sent[0].value.has_value());
    // The tolerance of a second allows for a time given in whole seconds.
    EXPECT_NEAR(*sent[0].value, 12.0f, 1.0f);

    // Restarts restore the spot, which acquires it again on every launch.
    for (int launch = 0; launch < 2; ++launch) {
        Launch(setups);
        StepSeconds(0.5f);
        EXPECT_TRUE(spot(0).buildingAquired);
    }
    EXPECT_EQ(EventsStartingWith(kProgression).size(), 1u);
}

TEST_F(LockerItemsTest, RestartRevealsBoughtSpotsWithoutCountingThemAgain) {
    const std::vector<SpotSpec> setups = {
        {.type = LockerType::Que, .scenePrice = 40, .unlocks = 2},
        {.type = LockerType::Que, .scenePrice = 40},
        {.type = LockerType::Que, .scenePrice = 40, .active = false},
        {.type = LockerType::Manager, .isManager = true},
    };
    Launch(setups);
    Step();
    spot(0).RemoveRequired(40);
    // Buying spot 0 has just switched spot 2 on; it needs a frame to take its price before it can
    // be paid.
    Step();
    spot(2).RemoveRequired(40);
    spot(3).AquireBuilding(1);
    // An unusual amount, so that a balance reset by the relaunch would be noticed at the end.
    GP::SetCoins(77);
    ASSERT_EQ(Writes("aquiredBuilding-0-0"), 1);
    ASSERT_EQ(Writes("aquiredBuilding-0-2"), 1);

    Launch(setups);  // spot 2 starts switched off; the restore switches it on
    Step(2);
    EXPECT_TRUE(spot(0).buildingAquired);
    // Restoring spot 0 has already switched this one on, but its own purchase is restored a frame
    // later.
    EXPECT_FALSE(spot(2).buildingAquired);
    EXPECT_TRUE(spot(2).gameObject().activeSelf());
    Step();
    EXPECT_TRUE(spot(2).buildingAquired);  // one spot a frame
    EXPECT_FALSE(spot(1).buildingAquired);
    EXPECT_EQ(Writes("aquiredBuilding-0-3"), 0);  // managers are not recorded...
    EXPECT_TRUE(spot(3).buildingAquired);           // ...and still come back bought
    // Nobody paid for spot 1, so its zone must stay open after the restore.
    EXPECT_TRUE(spots[1].zone->enabled());
    for (int i : {0, 2}) {
        EXPECT_FALSE(spots[std::size_t(i)].zone->enabled());
        EXPECT_FALSE(spots[std::size_t(i)].canvas->activeSelf());
        EXPECT_TRUE(spots[std::size_t(i)].unlocked->activeSelf());
    }
    // Stored with level 1: neither rewritten nor counted for happiness again.
    EXPECT_EQ(Writes("aquiredBuilding-0-0"), 1);
    EXPECT_EQ(Writes("aquiredBuilding-0-2"), 1);
    EXPECT_EQ(GP::GetGameCoins(), 77);  // not a fresh game
}

// A manager is bought by paying its price or by an advertisement; either way the next launch
// shows it bought and takes no further coin for it.
TEST_F(LockerItemsTest, ABoughtManagerIsBoughtAtTheNextLaunch) {
    const std::vector<SpotSpec> manager = {{.type = LockerType::Que, .scenePrice = 40, .isManager = true}};
    for (bool byAdvertisement : {false, true}) {
        SCOPED_TRACE(byAdvertisement ? "advertisement" : "paid");
        // A new store for each way of buying; otherwise the second round would start with the
        // manager already bought.
        store = std::make_shared<MemoryPrefs>();
        Launch(manager);
        Step();
        if (byAdvertisement) {
            spot(0).AquireBuilding(1);
        } else {
            Pay(0, 40, 5);
        }
        ASSERT_TRUE(spot(0).buildingAquired);
        GP::SetCoins(77);

        Launch(manager);
        Step(3);
        EXPECT_TRUE(spot(0).buildingAquired);
        EXPECT_FALSE(spots[0].canvas->activeSelf());
        EXPECT_FALSE(spots[0].zone->enabled());
        EXPECT_TRUE(spots[0].unlocked->activeSelf());
        spot(0).RemoveRequired(1);  // a late payment step is refused
        EXPECT_EQ(Stored("lockerItemMoneyRequired-0"), 0);
        // The refused payment leaves the wallet alone, and the relaunch did not reset it.
        EXPECT_EQ(GP::GetGameCoins(), 77);
    }
}

TEST_F(LockerItemsTest, PriceLabelPulsesExactlyWhileTheWalletCoversThePrice) {
    Launch({{.type = LockerType::Que, .scenePrice = 100}});
    // One coin short of the price, so there must be no pulse; with exactly 100 further down it
    // starts.
    GP::SetCoins(99);
    Step(10);
    Transform& pulse = spots[0].pulse->transform();
    EXPECT_FALSE(Tween::IsTweening(pulse));
    EXPECT_FLOAT_EQ(pulse.localScale().x, 1.0f);

    GP::SetCoins(100);
    Step(10);
    EXPECT_TRUE(Tween::IsTweening(pulse));
    EXPECT_GT(pulse.localScale().x, 1.0f);
    // The pulse peaks at 1.1 times the normal size; the small margin absorbs float rounding.
    EXPECT_LE(pulse.localScale().x, 1.1f + 1e-5f);
    StepSeconds(2.0f);  // it swings back and forth without end
    EXPECT_TRUE(Tween::IsTweening(pulse));

    GP::SetCoins(30);
    Step();
    EXPECT_FALSE(Tween::IsTweening(pulse));
    // Stopping must also restore the size, or the label would stay frozen somewhere in its swing.
    EXPECT_FLOAT_EQ(pulse.localScale().x, 1.0f);

    // Paying lowers the price to what the wallet holds: the pulse starts again.
    spot(0).RemoveRequired(70);
    Step(3);
    EXPECT_TRUE(Tween::IsTweening(pulse));

    // Bought, the hidden label stops for good, whatever the wallet holds.
    spot(0).RemoveRequired(30);
    // At a price of zero any wallet would cover it, so being bought has to stop the pulse by
    // itself.
    ASSERT_TRUE(spot(0).buildingAquired);
    Step(3);
    EXPECT_FALSE(Tween::IsTweening(pulse));
    EXPECT_FLOAT_EQ(pulse.localScale().x, 1.0f);
}

TEST_F(LockerItemsTest, AdLockedSpotIsFreeAndItsTimerNeedsAnAdvertisement) {
    Launch({{.type = LockerType::Que, .scenePrice = 300, .isAdLocked = true}},
           AdAvailability::None);
    Step();
    // The scene price of 300 is ignored: an advertisement is the way to get this spot.
    EXPECT_EQ(spot(0).requiredMoney, 0);
    EXPECT_EQ(spots[0].label->text, "免费");
    EXPECT_FALSE(spots[0].moneyIcon->activeSelf());
    EXPECT_TRUE(spots[0].adIcon->activeSelf());

    // No advertisement is available: standing on the spot does not fill the timer.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        spot(0).RemoveRequiredTime();
        Step();
    }
    EXPECT_FLOAT_EQ(spot(0).CurrentTimeForAdWatch(), 0.0f);
    EXPECT_FLOAT_EQ(spots[0].fill->fillAmount, 0.0f);
    EXPECT_FALSE(spot(0).buildingAquired);

    // The advertisement's reward acquires it.
    spot(0).AquireBuilding(1);
    EXPECT_TRUE(spot(0).buildingAquired);
    EXPECT_EQ(Stored("aquiredBuilding-0-0"), 1);
}

TEST_F(LockerItemsTest, AdTimerFillsInTwoSecondsOfStandingAndThenStops) {
    Launch({{.type = LockerType::Que, .isAdLocked = true}});
    Step();
    // Simulates standing on the spot: each frame is followed by one call, which adds that frame's
    // time. Adding 0.5 rounds the frame count, so 1.2 seconds gives 72 frames even if the product
    // falls just short.
    auto stand = [&](float seconds) {
        for (int frame = 0; frame < int(seconds * 60.0f + 0.5f); ++frame) {
            Step();
            spot(0).RemoveRequiredTime();
        }
    };
    stand(1.0f);
    EXPECT_NEAR(spot(0).CurrentTimeForAdWatch(), 1.0f, 0.02f);
    // One second out of two fills half.
    EXPECT_NEAR(spots[0].fill->fillAmount, 0.5f, 0.01f);
    // Brings the total to 2.2 seconds, enough to pass the limit and see the timer stop.
    stand(1.2f);
    EXPECT_FLOAT_EQ(spots[0].fill->fillAmount, 1.0f);
    const float full = spot(0).CurrentTimeForAdWatch();
    EXPECT_GE(full, spot(0).timeForAdWatchDefault);
    // The timer adds whole frames and may therefore run slightly past the limit; 0.05 seconds is
    // three frames.
    EXPECT_LT(full, spot(0).timeForAdWatchDefault + 0.05f);
    stand(1.0f);
    EXPECT_FLOAT_EQ(spot(0).CurrentTimeForAdWatch(), full);
    EXPECT_FALSE(spot(0).buildingAquired);  // only the advertisement's reward acquires it
}

TEST_F(LockerItemsTest, LeavingAnAdLockedSpotEmptiesItsTimer) {
    Launch({{.type = LockerType::Que, .isAdLocked = true}});
    Step();
    // Gives the reset something visible to clear without having to stand on the spot first.
    spots[0].fill->setFillAmount(0.5f);
    spot(0).ResetLockerTimerAd();
    EXPECT_FLOAT_EQ(spot(0).CurrentTimeForAdWatch(), 0.0f);
    EXPECT_FLOAT_EQ(spots[0].fill->fillAmount, 0.0f);
}

TEST_F(LockerItemsTest, WorkerSpotBuysTheStationsWorker) {
    Launch({{.type = LockerType::worker, .isWorker = true, .kind = PickupGameTyps::coke}});
    Step();
    EXPECT_EQ(manager().ReturnWorkerAquired(PickupGameTyps::coke), 0);
    // Pays the whole price in a single step, which acquires the spot just as many small ones
    // would.
    spot(0).RemoveRequired(spot(0).requiredMoney);
    EXPECT_TRUE(spot(0).buildingAquired);
    // The worker is stored under the station's row, not under the spot's index, which is 0 here.
    EXPECT_EQ(Stored("aquiredWorker1"), 1);  // coke is row 1
    EXPECT_EQ(manager().ReturnWorkerAquired(PickupGameTyps::coke), 1);
}

}  // namespace
}  // namespace sy
