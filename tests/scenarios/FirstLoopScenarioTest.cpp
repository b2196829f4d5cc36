/*
 * Plays the opening loop of the game in a one-room level: serve a customer, collect the coins, buy
 * a second station, then see its food ordered. The fixture moves the avatar by setting its
 * position, so no path is walked, and time passes only as the helpers step the world until a
 * condition holds. The stages must run in this order, because each needs the coins or the station
 * gained before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/clock/Clock.h"
#include "platform/core/World.h"
#include "player/PlayerController.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"
#include "production/PickUps.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

// One room: a burger station that is open, a fries station behind a purchase spot, one line, a
// money spot. Burgers pay well, so one served customer pays for the fries.
constexpr const char* kLevel = R"({
  "economy": [
    {"kind": "burgers", "earning": 15, "generationTime": 0.8},
    {"kind": "fries", "earning": 15, "generationTime": 0.8, "generatorPrice": 50}
  ],
  "player": {"position": [0, 0, 0], "movementSpeed": 4},
  "restaurants": [{
    "id": "test",
    "floors": [{"center": [0, -0.1, 0], "size": [30, 0.2, 30]}],
    "stations": [
      {"id": "burgerStation", "kind": "burgers", "position": [-6, 0, -6], "facing": 180},
      {"id": "friesStation", "kind": "fries", "position": [6, 0, -6], "facing": 180}
    ],
    "lines": [{"id": "line", "counter": [0, 0, 6], "towards": [0, 0, 1], "places": 3,
               "spawn": [0, 0, 12], "exit": [10, 0, 12],
               "deliverZone": {"center": [0, 0, 4], "size": [3, 2, 2]},
               "queTimer": 1, "minimumOrder": 2, "maximumOrder": 3}],
    "moneySpot": {"position": [-8, 0, 3]},
    "spots": [{"id": "friesSpot", "type": "food_generator", "kind": "fries", "position": [8, 0, 3],
               "unlocks": "friesStation", "startsActive": true}]
  }]
})";

class FirstLoopScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        LevelParseResult parsed = ParseLevelString(kLevel, "loop.json");
        ASSERT_TRUE(parsed.level) << parsed.error;
        level = *parsed.level;
        world.AddSystem<ClockSystem>(
            std::make_unique<SimulatedClock>(std::chrono::system_clock::now()));
        // Seeded before BuildLevel, so random draws made while building or playing start from the
        // same state in each run.
        world.random().Seed(3);
        BuildLevel(world, level);
        world.Step();
        player = PlayerController::Instance;
        line = world.Find("Line_line")->GetComponent<QueManager>();
        ASSERT_TRUE(player && line);
        Tap();
    }

    // Press and release each get a frame of their own; set within one frame, the press would be
    // overwritten before the world stepped with it.
    void Tap() {
        world.input().SetPointer(true, {100, 100});
        world.Step();
        world.input().SetPointer(false, {100, 100});
        world.Step();
    }
    // Counts 60 steps to a second, so a limit of 20 allows 1200. The condition is tested before
    // each step and once after the last, so a result that arrives on the final frame still counts,
    // and one that already holds costs no frame.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    void StandAt(const std::string& object, glm::vec3 offset = {0, 0, 0}) {
        player->transform().setPosition(world.Find(object)->transform().position() + offset);
        world.Step();
    }
    int Carried(PickupGameTyps kind) const {
        return int(
            std::count_if(player->PickupList.begin(), player->PickupList.end(),
                          [kind](const Ref<PickUps>& p) { return p && p->pickupType == kind; }));
    }
    // Fetches what the counter customer wants and hands it over; its kinds in `kinds`.
    void ServeFrontCustomer(std::vector<PickupGameTyps>* kinds = nullptr) {
        ASSERT_TRUE(RunUntil([&] { return line->characterInOrderSatus.get() != nullptr; }, 30));
        Customer* customer = line->characterInOrderSatus.get();
        // Copied before the avatar moves, since the frames stepped below can change the customer
        // and its list.
        std::vector<std::pair<PickupGameTyps, int>> wants;
        for (const auto& l : customer->orderList)
            wants.emplace_back(l->itemType, l->requiredNumber);
        for (auto [kind, count] : wants) {
            if (kinds) kinds->push_back(kind);
            StandAt(kind == PickupGameTyps::burgers ? "Station_burgerStation"
                                                    : "Station_friesStation");
            ASSERT_TRUE(RunUntil([&] { return Carried(kind) >= count; }, 20)) << NameOf(kind);
        }
        // Read before StandAt, which already runs a frame: an order completed in that frame would
        // otherwise be missed and the wait would time out.
        int served = line->ordersServed;
        StandAt("Line_line", {0, 0, -2});
        ASSERT_TRUE(RunUntil([&] { return line->ordersServed > served; }, 20));
    }

    LevelData level;
    World world;
    PlayerController* player = nullptr;
    QueManager* line = nullptr;
};

TEST_F(FirstLoopScenario, ServedMoneyBuysASecondStationWhoseKindThenAppearsInOrders) {
    LockerItems* spot = world.Find("Spot_friesSpot")->GetComponent<LockerItems>();
    ItemGenerator* fries = nullptr;
    for (auto& s : GameManager::instance->shopsInGame[0]->foodGenerators)
        if (s->genertorType == PickupGameTyps::fries) fries = s.get();
    ASSERT_TRUE(spot && fries);
    EXPECT_FALSE(fries->gameObject().activeInHierarchy());
    // The price is 50 and the player holds 30, so the spot cannot be paid in full until a customer
    // has been served.
    EXPECT_EQ(spot->requiredMoney, 50);
    EXPECT_EQ(GamePreferences::GetGameCoins(), 30);

    std::vector<PickupGameTyps> firstKinds;
    ServeFrontCustomer(&firstKinds);
    EXPECT_TRUE(std::all_of(firstKinds.begin(), firstKinds.end(),
                            [](PickupGameTyps k) { return k == PickupGameTyps::burgers; }));

    // The customer's coins land on the money spot; standing there collects every bundle.
    MoneyCollector* money = GameManager::instance->shopsInGame[0]->moneyDrop.get();
    // Bundles must be seen first; without this wait, the next one could pass on a spot that is
    // still empty.
    ASSERT_TRUE(RunUntil([&] { return money->BundleCount() > 0; }, 10));
    StandAt("MoneySpot", {0.5f, 0, 0.5f});
    ASSERT_TRUE(RunUntil([&] { return money->BundleCount() == 0; }, 20));
    RunUntil([] { return false; }, 1.5);  // the last icons fly home
    // The smallest order is 2 burgers at 15 each, so 30 on top of the starting 30 gives the 60
    // expected here.
    EXPECT_GE(GamePreferences::GetGameCoins(), 50 + 10);

    StandAt("Spot_friesSpot");
    ASSERT_TRUE(RunUntil([&] { return spot->buildingAquired; }, 20));
    RunUntil([] { return false; }, 1.0);
    EXPECT_TRUE(fries->gameObject().activeInHierarchy());

    // New orders now draw from both kinds.
    std::vector<PickupGameTyps> laterKinds;
    // Orders vary, so up to four customers are served, stopping after the first who wants fries;
    // laterKinds gathers the kinds from all of them.
    for (int i = 0; i < 4 && std::find(laterKinds.begin(), laterKinds.end(),
                                       PickupGameTyps::fries) == laterKinds.end();
         ++i)
        ServeFrontCustomer(&laterKinds);
    EXPECT_NE(std::find(laterKinds.begin(), laterKinds.end(), PickupGameTyps::fries),
              laterKinds.end());
}

}  // namespace
}  // namespace sy
