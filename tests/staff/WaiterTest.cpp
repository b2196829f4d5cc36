#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GamePreferences.h"
#include "staff/Waiter.h"
#include "staff/WaiterTemplate.h"
#include "support/LineField.h"

namespace sy::test {
namespace {

using K = PickupGameTyps;
using GP = GamePreferences;

// One line, a money spot and stations of the restaurant, each with a standing marker in its
// zone; assistants come from the game's own template through the game manager.
class WaiterTest : public LineField {
  protected:
    void SetUp() override {
        LineField::SetUp();
        manager().waiterPrefab = WaiterTemplate();
        AddMoneySpot({8.0f, 0.0f, -6.0f});
    }

    ItemGenerator& Station(K kind, glm::vec3 at) {
        ItemGenerator& station = AddShopStation(kind, at);
        GameObject& spot = station.gameObject().CreateChild("BotPosition");
        spot.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        station.botPsitions.emplace_back(spot);
        return station;
    }

    // A line of one customer at a time; the assistant serves it from inside its counter zone.
    QueManager& OneLine() {
        QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1, .maximumOrder = 2});
        line.botPosition->transform().setPosition(line.transform().position() +
                                                  glm::vec3(0.0f, 0.0f, -1.5f));
        return line;
    }

    static std::shared_ptr<CustomerOrderPerIem> Line(K kind, int count) {
        auto line = std::make_shared<CustomerOrderPerIem>();
        line->itemType = kind;
        line->requiredNumber = count;
        return line;
    }

    // The counter customer with the given order on its board.
    Customer& Served(QueManager& line, CustomerOrderList order) {
        Customer* customer = WaitForServedCustomer(line);
        EXPECT_NE(customer, nullptr);
        customer->orderList = std::move(order);
        customer->OpenCustomerOrderUI();
        return *customer;
    }

    Waiter& Hire(int capacityLevel) {
        for (int i = 0; i < capacityLevel; ++i)
            GP::AddAssitantsCapInRest(0);
        manager().ActivateWaiterInLevel(0);
        Waiter& waiter = *Shop().waiterInShop.back();
        Step();
        return waiter;
    }

    static std::vector<K> Tray(const Waiter& waiter) {
        std::vector<K> kinds;
        for (const auto& item : waiter.PickupList)
            if (item) kinds.push_back(item->pickupType);
        return kinds;
    }

    // The frames at which the customer took each item, counted from now.
    std::vector<int> WatchHandOver(Customer& customer, float seconds) {
        std::vector<int> frames;
        Ref<Customer> watched(customer);
        size_t seen = customer.PickupList.size();
        for (int frame = 0; frame < int(seconds * kFramesPerSecond) && watched; ++frame) {
            Step();
            if (!watched) break;
            for (; seen < watched->PickupList.size(); ++seen)
                frames.push_back(frame);
            if (watched->DoneBuying()) break;
        }
        return frames;
    }
};

TEST_F(WaiterTest, FetchesTheWholeOrderStationByStationAndHandsItOver) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    Station(K::coke, {6.0f, 0.0f, 0.0f});
    QueManager& line = OneLine();
    Customer& customer = Served(line, {Line(K::burgers, 2), Line(K::coke, 1)});
    Waiter& waiter = Hire(2);
    EXPECT_EQ(waiter.maxWaiterPickUp, 3);

    ASSERT_TRUE(RunUntil([&] { return waiter.PickupList.size() == 2; }, 20.0f));
    EXPECT_EQ(Tray(waiter), (std::vector<K>{K::burgers, K::burgers}));
    EXPECT_EQ(line.assignedWaiters.get(), &waiter);
    ASSERT_TRUE(RunUntil([&] { return waiter.PickupList.size() == 3; }, 20.0f));
    EXPECT_EQ(Tray(waiter), (std::vector<K>{K::burgers, K::burgers, K::coke}));

    std::vector<int> taken = WatchHandOver(customer, 20.0f);
    ASSERT_EQ(taken.size(), 3u);
    // One item per pass, and a pass waits 0.1 s and a frame.
    EXPECT_GE(taken[1] - taken[0], 7);
    EXPECT_GE(taken[2] - taken[1], 7);
    EXPECT_TRUE(waiter.PickupList.empty());
    EXPECT_FALSE(waiter.currentServedQue);
    // It steps away from the counter.
    glm::vec3 counter = waiter.transform().position();
    Step(60);
    EXPECT_GT(glm::distance(waiter.transform().position(), counter), 0.5f);
}

TEST_F(WaiterTest, SmallTrayHandsOverWhatItHoldsAndComesBackForTheRest) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    Station(K::coke, {6.0f, 0.0f, 0.0f});
    QueManager& line = OneLine();
    Customer& customer = Served(line, {Line(K::burgers, 2), Line(K::coke, 1)});
    Waiter& waiter = Hire(1);
    size_t most = 0;
    Ref<Customer> watched(customer);
    ASSERT_TRUE(RunUntil(
        [&] {
            most = std::max(most, waiter.PickupList.size());
            return !watched || watched->DoneBuying();
        },
        60.0f));
    EXPECT_EQ(most, 2u);
    EXPECT_EQ(line.ordersServed, 1);
}

TEST_F(WaiterTest, OrderFinishedByThePlayerTakesTheTrayAway) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    QueManager& line = OneLine();
    Customer& customer = Served(line, {Line(K::burgers, 2)});
    Waiter& waiter = Hire(2);
    ASSERT_TRUE(RunUntil([&] { return waiter.PickupList.size() == 1; }, 20.0f));
    Ref<PickUps> carried = waiter.PickupList[0];
    Serve(customer);
    Step();
    EXPECT_FALSE(carried);
    EXPECT_TRUE(waiter.PickupList.empty());
    EXPECT_FALSE(waiter.currentServedQue);
    EXPECT_FALSE(waiter.takingOrder);
}

TEST_F(WaiterTest, NewAssistantTakesTheStoredCapacityFromItsFirstJob) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    QueManager& line = OneLine();
    Served(line, {Line(K::burgers, 6)});
    GP::AddAssitantsSpeedInRest(0);
    Waiter& waiter = Hire(3);
    EXPECT_EQ(waiter.maxWaiterPickUp, 4);
    EXPECT_FLOAT_EQ(waiter.Speed(), 3.25f);
    ASSERT_TRUE(RunUntil([&] { return waiter.PickupList.size() == 4; }, 30.0f));
    // Full: it heads for the line with four, leaving the rest for the next trip.
    EXPECT_TRUE(waiter.foodGeneratorToVisit.empty());
    Step(90);
    EXPECT_LE(waiter.PickupList.size(), 4u);
}

// Two stations of one kind: once the first has made the burgers the second has nothing to
// give, and the assistant goes on to the coke instead of waiting for the customer to leave.
TEST_F(WaiterTest, SecondStationOfAKindDoneIsPassedOver) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    Station(K::burgers, {-6.0f, 0.0f, -5.0f});
    Station(K::coke, {6.0f, 0.0f, 0.0f});
    QueManager& line = OneLine();
    Customer& customer = Served(line, {Line(K::burgers, 1), Line(K::coke, 1)});
    Ref<Customer> watched(customer);
    Waiter& waiter = Hire(2);
    ASSERT_TRUE(RunUntil([&] { return !watched || watched->DoneBuying(); }, 40.0f));
    EXPECT_EQ(line.ordersServed, 1);
    EXPECT_TRUE(waiter.PickupList.empty());
}

// Free lines seen in one frame are all claimed; the assistant keeps the one it serves and lets
// the others go, so that the next assistant finds them free.
TEST_F(WaiterTest, OfSeveralFreeLinesTheAssistantKeepsOneAndTheNextTakesAnother) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    QueManager& first = AddLine({.counter = {-3.0f, 0.0f, 6.0f}, .queTimer = 0.2f,
                                 .maxCustomers = 1, .maximumOrder = 1});
    QueManager& second = AddLine({.counter = {3.0f, 0.0f, 6.0f}, .queTimer = 0.2f,
                                  .maxCustomers = 1, .maximumOrder = 1});
    Served(first, {Line(K::fries, 1)});
    Served(second, {Line(K::fries, 1)});
    Waiter& one = Hire(0);
    Step(3);
    const bool servesFirst = first.assignedWaiters.get() == &one;
    QueManager& kept = servesFirst ? first : second;
    QueManager& freed = servesFirst ? second : first;
    EXPECT_EQ(kept.assignedWaiters.get(), &one);
    EXPECT_FALSE(freed.assignedWaiters);
    EXPECT_EQ(one.currentServedQue.get(), &kept);

    manager().ActivateWaiterInLevel(0);
    Waiter& two = *Shop().waiterInShop.back();
    Step(3);
    EXPECT_EQ(kept.assignedWaiters.get(), &one);
    EXPECT_EQ(freed.assignedWaiters.get(), &two);
    EXPECT_EQ(two.currentServedQue.get(), &freed);
}

TEST_F(WaiterTest, OrderNoStationMakesKeepsTheLineClaimedAndTheAssistantIdle) {
    Station(K::burgers, {-6.0f, 0.0f, 0.0f});
    QueManager& line = OneLine();
    Served(line, {Line(K::fries, 1)});
    Waiter& waiter = Hire(0);
    Step(120);
    EXPECT_EQ(line.assignedWaiters.get(), &waiter);
    EXPECT_TRUE(waiter.takingOrder);
    EXPECT_TRUE(waiter.PickupList.empty());
    EXPECT_TRUE(waiter.foodGeneratorToVisit.empty());
}

}  // namespace
}  // namespace sy::test
