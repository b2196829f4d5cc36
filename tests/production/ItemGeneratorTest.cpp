/*
 * Runs production stations through exact numbers of frames and checks when items appear, which
 * slot they use, how many fit, which usage events are sent and who receives an item made on
 * request. The Playfield fixture supplies the world, the manager and AddStation, and most waits
 * are counted in kGenerationFrames. Stock is read from geneartedPickups; a taker first calls
 * GetLastGeneratedObject and then re-parents or destroys the item, which is what frees the slot.
 * The last tests go through the manager to check that upgrades reach a station.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePreferences.h"
#include "platform/tween/Tween.h"
#include "staff/Waiter.h"
#include "support/Playfield.h"
#include "world/OutDoorLocker.h"

namespace sy {
namespace {

using test::kFramesPerSecond;
using test::kGenerationTime;
using test::StationSetup;

// The cast drops any fraction of a frame, so the exact frame counts below rely on the product
// being a whole number.
constexpr int kGenerationFrames = int(kGenerationTime * kFramesPerSecond);

// Adds ways to read a station's state from the object tree: an item's slot is found through its
// parent, and the worker's activity through its animator.
class ItemGeneratorTest : public test::Playfield {
  protected:
    // The slot index of each stocked item, in production order.
    static std::vector<int> SlotsOf(const ItemGenerator& station) {
        std::vector<int> out;
        for (const auto& item : station.geneartedPickups) {
            // Stays -1 for a null entry or an item that is under none of the station's slots, so a
            // misplaced item shows up in the compared list.
            int slot = -1;
            for (size_t i = 0; i < station.positions.size(); ++i)
                if (item && item->gameObject().parent() == station.positions[i].get())
                    slot = int(i);
            out.push_back(slot);
        }
        return out;
    }
    // Has to be called before the item is re-parented, because the parent is the only link to the
    // slot; afterwards it returns -1.
    static int SlotIndexOf(const ItemGenerator& station, const PickUps& item) {
        for (size_t i = 0; i < station.positions.size(); ++i)
            if (item.gameObject().parent() == station.positions[i].get()) return int(i);
        return -1;
    }
    static bool Working(const ItemGenerator& station) {
        // The animator sits on the first child of the worker's first child, so both levels must
        // exist.
        return station.characterWorker->child(0).child(0).GetComponent<Animator>()->GetBool(
            "Working");
    }
    std::vector<test::SentEvent> EventsStartingWith(const std::string& prefix) const {
        std::vector<test::SentEvent> out;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and not a search through the whole name.
        for (const auto& e : log.DesignEvents())
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(ItemGeneratorTest, MakesItsFirstItemOneGenerationTimeAfterItsFirstFrameThenOnePerTime) {
    ItemGenerator& station = AddStation({.slots = 4});
    EXPECT_TRUE(station.generatorActive);  // from creation on, before any frame
    std::vector<long long> madeAt;
    size_t count = 0;
    // Three periods after the first frame, plus five spare frames that would reveal an item made
    // too soon after the third.
    for (int frame = 1; frame <= 1 + 3 * kGenerationFrames + 5; ++frame) {
        Step();
        // Nothing is taken in this test, so each change in the count is a new item.
        if (station.geneartedPickups.size() != count) {
            count = station.geneartedPickups.size();
            madeAt.push_back(world->time().frameCount);
        }
    }
    // The first frame is frame 1: the routine starts there and only fills the bar once.
    const long long first = 1 + kGenerationFrames;
    EXPECT_EQ(madeAt, (std::vector<long long>{first, first + kGenerationFrames,
                                              first + 2 * kGenerationFrames}));
    EXPECT_TRUE(station.isAutomaticGenerator);
    EXPECT_TRUE(station.fillProgressCanvas->activeSelf());
    EXPECT_TRUE(station.characterWorker->activeSelf());
    EXPECT_TRUE(Working(station));
}

TEST_F(ItemGeneratorTest, NewItemLandsOnItsSlotFromTheGeneratedPoint) {
    ItemGenerator& station = AddStation({.slots = 2, .at = {5, 0, 5}});
    // One frame to start the routine and one period to fill the bar: the step that makes the first
    // item is the last one run here.
    Step(1 + kGenerationFrames);
    ASSERT_EQ(station.geneartedPickups.size(), 1u);
    GameObject& item = station.geneartedPickups[0]->gameObject();
    EXPECT_EQ(item.parent(), station.positions[0].get());
    // It hops from where the station makes it (a metre up) to the slot's origin.
    const glm::vec3 from = station.generatedPoint->transform().position();
    EXPECT_LT(glm::distance(item.transform().position(), from), 0.6f);
    StepSeconds(0.25f);
    // A quarter of a second into the hop the item is over 2.5 above its start, so it travels in an
    // arc and not in a straight line to the slot.
    EXPECT_GT(item.transform().position().y, from.y + 2.5f);
    StepSeconds(0.6f);
    // After 0.85 s in all the hop is over and the item rests on the slot's origin in local space.
    EXPECT_NEAR(glm::length(item.transform().localPosition()), 0.0f, 1e-4f);
}

TEST_F(ItemGeneratorTest, FullStationShowsItsIndicatorAndRestartsAfterATake) {
    ItemGenerator& station = AddStation({.slots = 2});
    Step(1 + 2 * kGenerationFrames);
    ASSERT_EQ(station.geneartedPickups.size(), 2u);
    EXPECT_FALSE(station.CanGenerate());
    EXPECT_FALSE(station.fullCanvas->activeSelf());  // full only from the next step

    // The routine notices that it is full only when its next period ends without a free slot, so
    // the indicator needs one more whole period.
    Step(kGenerationFrames);
    EXPECT_TRUE(station.fullCanvas->activeSelf());
    EXPECT_FALSE(station.fillProgressCanvas->activeSelf());
    EXPECT_FALSE(Working(station));
    // Takes the item in the middle of a wait, to show that a take does not restart the running
    // period.
    Step(kGenerationFrames / 2);

    PickUps* taken = station.GetLastGeneratedObject();
    ASSERT_NE(taken, nullptr);
    // Destroying an item frees its slot just as re-parenting does; the count is read after the
    // next step.
    world->Destroy(taken->gameObject());
    Step();
    EXPECT_EQ(station.geneartedPickups.size(), 1u);
    // The next step of the routine makes the item: at most one generation time later.
    Step(kGenerationFrames / 2 - 2);
    EXPECT_EQ(station.geneartedPickups.size(), 1u);
    Step(1);
    EXPECT_EQ(station.geneartedPickups.size(), 2u);
    EXPECT_FALSE(station.fullCanvas->activeSelf());
    EXPECT_TRUE(station.fillProgressCanvas->activeSelf());
    EXPECT_TRUE(Working(station));
}

TEST_F(ItemGeneratorTest, TakesFromTheHighestSlotAndFillsTheLowestFreeOne) {
    ItemGenerator& station = AddStation({.slots = 3});
    Step(1 + 3 * kGenerationFrames);
    ASSERT_EQ(SlotsOf(station), (std::vector<int>{0, 1, 2}));

    std::vector<int> takenFrom;
    for (int i = 0; i < 2; ++i) {
        PickUps* item = station.GetLastGeneratedObject();
        ASSERT_NE(item, nullptr);
        // The slot is noted before the item leaves it, as the lookup goes through the parent.
        takenFrom.push_back(SlotIndexOf(station, *item));
        // The receiver re-parents what it takes; until then the item stays in its slot.
        item->gameObject().SetParent(nullptr);
    }
    EXPECT_EQ(takenFrom, (std::vector<int>{2, 1}));
    EXPECT_EQ(SlotsOf(station), (std::vector<int>{0}));

    Step(2 * kGenerationFrames);
    // Slots 2 and 1 were emptied and the list is in production order, so {0, 1, 2} means slot 1
    // was filled before slot 2. Filling from the top would give {0, 2, 1}.
    EXPECT_EQ(SlotsOf(station), (std::vector<int>{0, 1, 2}));
}

TEST_F(ItemGeneratorTest, EmptyStationHandsOutNothing) {
    ItemGenerator& station = AddStation({.slots = 3});
    // A single frame only starts the routine, so there is no stock yet, and the take returns null
    // instead of failing.
    Step();
    EXPECT_FALSE(station.CanGiveItem());
    EXPECT_EQ(station.GetLastGeneratedObject(), nullptr);
}

TEST_F(ItemGeneratorTest, PassiveCapacityAndLookFollowTheCappedLevel) {
    struct Case {
        int storedLevel;
        int capacity;
        int look;
    };
    // Capacity is 15 for each level plus 15, with the level capped at 3: level 2 gives 45, while a
    // stored 5 counts as 3 and gives 60. The look follows the same capped level.
    const Case cases[] = {{0, 15, 0}, {1, 30, 1}, {2, 45, 2}, {3, 60, 3}, {5, 60, 3}};
    // The money row is the last one in the upgrade list, and its index is also the key of the
    // stored level.
    const int moneyRow = int(manager().itemUpgrades.size()) - 1;
    ItemGenerator& station = AddStation(
        {.kind = PickupGameTyps::money, .slots = 60, .moneyGenerator = true, .passive = true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        // The order matters: the level is stored first, then the manager checks its upgrades, and
        // last the station works out its capacity, so each case sees its own level.
        GamePreferences::SetPassiveItemGeneratorLevel(moneyRow, c.storedLevel);
        manager().CheckUpgradeStatus();
        station.UpdatePassiveGenMaximumLevel();
        EXPECT_EQ(station.maxGeneratorPos, c.capacity);
        // Exactly one of the four looks may be active, so the other three are checked to be off as
        // well.
        for (int look = 0; look < 4; ++look)
            EXPECT_EQ(station.skinLevelUnlock[size_t(look)]->activeSelf(), look == c.look);
    }
}

TEST_F(ItemGeneratorTest, PassiveGeneratorAtStoredLevelFiveStartsWithCapacitySixty) {
    const int moneyRow = int(manager().itemUpgrades.size()) - 1;
    // Stored before the station exists and followed by no explicit update: the station has to pick
    // the level up by itself by the end of its first frame.
    GamePreferences::SetPassiveItemGeneratorLevel(moneyRow, 5);
    ItemGenerator& station = AddStation(
        {.kind = PickupGameTyps::money, .slots = 60, .moneyGenerator = true, .passive = true});
    Step();
    EXPECT_EQ(station.maxGeneratorPos, 60);
    EXPECT_TRUE(station.skinLevelUnlock[3]->activeSelf());
    EXPECT_FALSE(station.skinLevelUnlock[0]->activeSelf());
}

TEST_F(ItemGeneratorTest, PassiveGeneratorStopsAtItsLevelCapacityNotAtItsSlotCount) {
    ItemGenerator& station = AddStation(
        {.kind = PickupGameTyps::money, .slots = 60, .moneyGenerator = true, .passive = true});
    // Seventeen periods are two more than the 15 items need. The sixteenth finds no room and turns
    // the indicator on, though 45 of the 60 slots are still empty.
    Step(1 + 17 * kGenerationFrames);
    EXPECT_EQ(station.geneartedPickups.size(), 15u);
    EXPECT_TRUE(station.fullCanvas->activeSelf());
    EXPECT_EQ(SlotsOf(station).back(), 14);
}

TEST_F(ItemGeneratorTest, PileOfMoneySendsItsFirstUseEventsAndGoesWithItsLastItem) {
    GameObject& yard = world->CreateObject("Yard");
    OutDoorLocker& locker = yard.AddComponent<OutDoorLocker>();
    ItemGenerator& first = AddStation(
        {.kind = PickupGameTyps::money, .slots = 2, .at = {6, 0, 0}, .pile = true, .pileItems = 2});
    ItemGenerator& second = AddStation(
        {.kind = PickupGameTyps::money, .slots = 1, .at = {9, 0, 0}, .pile = true, .pileItems = 1});
    // The order in this list gives each pile its number in the stored keys: second is pile 0 and
    // first is pile 1, whatever order they were created in.
    locker.pilesOfMoney = {second, first};
    // Turns null once the pile is destroyed, so the end of the pile can be checked without
    // touching the reference to it.
    Ref<GameObject> firstPile(first.gameObject());
    Step(30);
    EXPECT_FALSE(first.geneartedPickups.empty());  // piles never produce nor empty themselves

    PickUps* item = first.GetLastGeneratedObject();
    ASSERT_NE(item, nullptr);
    item->gameObject().SetParent(nullptr);
    // Read without a step in between: the event goes out during the take itself.
    auto events = EventsStartingWith("W0:Usage:Idlecash");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "W0:Usage:Idlecash0:first_used");
    ASSERT_TRUE(events[0].value.has_value());
    EXPECT_EQ(StoredInt("PileOfMoneyUdes"), 1);
    EXPECT_EQ(StoredInt("aquiredPiles-1"), 1);
    // Pile 0 has not been touched yet, so its entry still reads -1.
    EXPECT_EQ(StoredInt("aquiredPiles-0"), -1);

    // This is the pile's second and last item. The pile is gone after the next step, so first must
    // not be used from here on.
    first.GetLastGeneratedObject()->gameObject().SetParent(nullptr);
    EXPECT_EQ(EventsStartingWith("W0:Usage:Idlecash").size(), 1u);  // once per pile
    Step();
    EXPECT_FALSE(firstPile);

    second.GetLastGeneratedObject()->gameObject().SetParent(nullptr);
    events = EventsStartingWith("W0:Usage:Idlecash");
    ASSERT_EQ(events.size(), 2u);
    // The ending first_used is given once for all piles together; the second pile's first take is
    // reported as used.
    EXPECT_EQ(events[1].name, "W0:Usage:Idlecash0:used");
    EXPECT_EQ(StoredInt("aquiredPiles-0"), 1);
}

TEST_F(ItemGeneratorTest, MoneyGeneratorSendsItsFirstUseEventOncePerStation) {
    GamePreferences::SetLevel(0);
    ItemGenerator& first =
        AddStation({.kind = PickupGameTyps::money, .slots = 3, .moneyGenerator = true});
    // Makes two items, so that the same station can be emptied twice and still send a single
    // event.
    Step(1 + 2 * kGenerationFrames);
    first.GetLastGeneratedObject()->gameObject().SetParent(nullptr);
    first.GetLastGeneratedObject()->gameObject().SetParent(nullptr);
    ItemGenerator& second = AddStation(
        {.kind = PickupGameTyps::money, .slots = 3, .at = {6, 0, 0}, .moneyGenerator = true});
    // The second station starts its own routine on its first frame, so it needs the extra frame
    // too, however long the world has been running.
    Step(1 + kGenerationFrames);
    second.GetLastGeneratedObject()->gameObject().SetParent(nullptr);

    auto events = EventsStartingWith("W0:Usage:IdlecashGenerator");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "W0:Usage:IdlecashGenerator0money:first_used");
    EXPECT_EQ(events[1].name, "W0:Usage:IdlecashGenerator0money:used");
    // Still 1 after three takes from two stations.
    EXPECT_EQ(StoredInt("IdlecashGenerator0money"), 1);
}

TEST_F(ItemGeneratorTest, AssistantGetsItsItemInHalfTheTimeAndOneRequestAtATime) {
    ItemGenerator& station = AddStation({.slots = 3});
    Waiter& waiter = world->CreateObject("Assistant").AddComponent<Waiter>();
    waiter.currentGenerator = station;
    // The allowance per visit drops by one for each item handed over, from 2 to 1 here.
    waiter.maxPickUpFromGen = 2;
    Step();
    waiter.maxWaiterPickUp = 3;  // room on the tray for both

    station.CreateManualPickUp(&waiter);
    EXPECT_TRUE(waiter.botWaitingForObject);
    station.CreateManualPickUp(&waiter);  // ignored while the first is coming
    // Stops one frame short of half a period with the tray still empty; the next step delivers,
    // which fixes the time to the frame.
    Step(kGenerationFrames / 2 - 1);
    EXPECT_TRUE(waiter.PickupList.empty());
    Step();
    ASSERT_EQ(waiter.PickupList.size(), 1u);
    EXPECT_EQ(waiter.PickupList[0]->pickupType, PickupGameTyps::burgers);
    EXPECT_EQ(waiter.maxPickUpFromGen, 1);
    EXPECT_FALSE(waiter.botWaitingForObject);
    // A second request that had been queued instead of ignored would be delivered within this
    // wait.
    Step(kGenerationFrames);
    EXPECT_EQ(waiter.PickupList.size(), 1u);
    // Made on demand: the station's own stock is not touched.
    EXPECT_EQ(station.geneartedPickups.size(), 1u);
}

TEST_F(ItemGeneratorTest, AssistantThatLeftTheStationGetsNothing) {
    ItemGenerator& station = AddStation({.slots = 3});
    GameObject& point = *station.generatedPoint;
    Waiter& waiter = world->CreateObject("Assistant").AddComponent<Waiter>();
    waiter.currentGenerator = station;
    Step();
    station.CreateManualPickUp(&waiter);
    // Leaves while the item is still being made. Whether the assistant is at this station is what
    // decides between handing the item over and throwing it away.
    waiter.currentGenerator = nullptr;
    Step(kGenerationFrames / 2);
    EXPECT_TRUE(waiter.PickupList.empty());
    // One more step, so that the discarded item has left the tree before the children are counted.
    Step();
    EXPECT_EQ(point.childCount(), 0);  // the item was made and thrown away
}

TEST_F(ItemGeneratorTest, ManualItemForTheAvatarTakesTheFullTime) {
    test::AvatarParts avatar = AddAvatar({20, 0, 20});
    PlayerController& player = *avatar.player;
    ItemGenerator& station = AddStation({.slots = 3});
    // A request without an assistant is for the avatar, and the item reaches it only while this
    // field names the station.
    player.currentGenerator = station;
    Step();

    station.CreateManualPickUp(nullptr);
    EXPECT_TRUE(station.creatingObj);
    EXPECT_TRUE(station.fillProgressCanvas->activeSelf());
    // Ignored, because creatingObj is still set; the single item below shows that requests do not
    // add up.
    station.CreateManualPickUp(nullptr);
    Step(kGenerationFrames - 1);
    EXPECT_TRUE(player.PickupList.empty());
    Step();
    ASSERT_EQ(player.PickupList.size(), 1u);
    EXPECT_FALSE(station.creatingObj);

    // Leaving before it is done throws the item away.
    station.CreateManualPickUp(nullptr);
    player.currentGenerator = nullptr;
    // A full period and one frame more, so that the item has been made and its removal has taken
    // effect.
    Step(kGenerationFrames + 1);
    EXPECT_EQ(player.PickupList.size(), 1u);
    EXPECT_EQ(station.generatedPoint->childCount(), 0);
}

TEST_F(ItemGeneratorTest, BotPositionIsOneOfTheStandingPoints) {
    ItemGenerator& station = AddStation({.slots = 1});
    EXPECT_EQ(station.GetBotPosition(), nullptr);
    GameObject& a = world->CreateObject("A");
    GameObject& b = world->CreateObject("B");
    station.botPsitions = {a, b};
    bool sawA = false, sawB = false;
    // The point is picked at random. With an even choice between two, 64 picks miss one of them
    // with a chance of 2 in 2^64.
    for (int i = 0; i < 64; ++i) {
        GameObject* at = station.GetBotPosition();
        ASSERT_TRUE(at == &a || at == &b);
        sawA |= at == &a;
        sawB |= at == &b;
    }
    EXPECT_TRUE(sawA && sawB);
}

}  // namespace
}  // namespace sy

namespace sy {
namespace {

// Needs nothing beyond the shared fixture; the separate name keeps the upgrade tests in a suite of
// their own.
class StationUpgradeTest : public test::Playfield {};
using test::kFramesPerSecond;

TEST_F(StationUpgradeTest, ASpeedUpgradeReachesTheStationAtOnce) {
    ItemGenerator& station = AddStation({.slots = 10});
    // The manager reaches a station through its upgrade row, so the link must be in place before
    // the upgrade is bought. The row is used unchecked, so burgers must be in the list.
    FindItemRow(manager().itemUpgrades, PickupGameTyps::burgers)->itemGenerator = station;
    manager().baseTimeToDeduct = 1.0f;  // one level: 2 s down to 1 s
    Step();
    manager().UpgradeGenerator(PickupGameTyps::burgers);
    // The running wait ends on the old time; every later step uses the new one.
    std::vector<long long> madeAt;
    size_t count = 0;
    // With the first item after about 2 s and then one a second, five seconds leave room for the
    // three items compared below.
    for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
        Step();
        if (station.geneartedPickups.size() != count) {
            count = station.geneartedPickups.size();
            madeAt.push_back(world->time().frameCount);
        }
    }
    // Stops the test here if there are too few items, since the next lines index the list. Only
    // gaps between items are compared, which leaves out the first wait on the old time.
    ASSERT_GE(madeAt.size(), 3u);
    EXPECT_EQ(madeAt[1] - madeAt[0], kFramesPerSecond);
    EXPECT_EQ(madeAt[2] - madeAt[1], kFramesPerSecond);
}

TEST_F(StationUpgradeTest, BuyingTheWorkerMakesAStationAutomatic) {
    ItemGenerator& station = AddStation({.slots = 4});
    station.isAutomaticGenerator = false;  // as if it had not had its first frame yet
    FindItemRow(manager().itemUpgrades, PickupGameTyps::burgers)->itemGenerator = station;
    manager().AquireWorker(PickupGameTyps::burgers);
    // No step has run since the purchase, so the manager must have set the flag directly.
    EXPECT_TRUE(station.isAutomaticGenerator);
    EXPECT_EQ(manager().ReturnWorkerAquired(PickupGameTyps::burgers), 1);
}

}  // namespace
}  // namespace sy
