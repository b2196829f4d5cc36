/*
 * Runs customer lines in simulated time and checks who arrives, who is served, what is ordered and
 * when a VIP may come. Customers arrive on a timer, walk to their places, and the front one is
 * assigned at the counter before its order is shown. Removing the front customer starts a delayed
 * move-up that the later steps have to wait out. Order tests skip the walking: they refresh the
 * available kinds, then build orders directly, and compare many random draws with exact bounds or
 * expected shares. VIP tests make the draw certain, so that the remaining conditions decide the
 * result.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "support/LineField.h"

namespace sy::test {
namespace {

class QueManagerTest : public LineField {
  protected:
    // Runs until the line holds `count` customers; false when that takes over `seconds`.
    bool RunUntilInLine(QueManager& line, size_t count, float seconds) {
        return RunUntil([&] { return line.peopleInQue.size() >= count; }, seconds);
    }

    // The VIP flags of the line's customers, in arrival order.
    static std::vector<bool> VipFlags(const QueManager& line) {
        std::vector<bool> flags;
        // An empty entry counts as not a VIP, which keeps each flag at the same index as its
        // customer.
        for (const auto& c : line.peopleInQue)
            flags.push_back(c && c->isVIP);
        return flags;
    }
};

TEST_F(QueManagerTest, ArrivalsComeOneTimerApartWhileThereIsRoom) {
    QueManager& line = AddLine({.queTimer = 1.0f, .maxCustomers = 2});
    Step();
    EXPECT_TRUE(line.isActiveQue);
    EXPECT_TRUE(line.queCanvas->activeSelf()) << "the empty line shows its sign";
    std::vector<float> arrivals;
    // An arrival is noticed by comparing the line's size before and after one frame, so the
    // recorded times are exact to a frame. The 5 second limit ends the loop if nobody comes.
    while (arrivals.size() < 2 && Time::time() < 5.0f) {
        size_t before = line.peopleInQue.size();
        Step();
        if (line.peopleInQue.size() > before) arrivals.push_back(Time::time());
    }
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_NEAR(arrivals[0], 1.0f, 2.5f / 60.0f);
    // The gap is a tenth of a second longer than the timer, while the first arrival comes after
    // the plain timer.
    EXPECT_NEAR(arrivals[1] - arrivals[0], 1.1f, 2.5f / 60.0f);
    StepSeconds(0.2f);
    EXPECT_FALSE(line.queCanvas->activeSelf());

    StepSeconds(4.0f);
    EXPECT_EQ(line.peopleInQue.size(), 2u) << "a full line gets nobody";

    line.RemoveCustomerFromQue();
    ASSERT_EQ(line.peopleInQue.size(), 1u);
    StepSeconds(0.15f);
    ASSERT_TRUE(line.queImageFillProgress);
    EXPECT_LT(line.queImageFillProgress->fillAmount, 0.2f) << "the bar starts again from empty";
    // Takes off the 0.15 seconds already stepped, which gives the moment the place became free.
    float roomAt = Time::time() - 0.15f;
    ASSERT_TRUE(RunUntilInLine(line, 2, 2.0f));
    EXPECT_NEAR(Time::time() - roomAt, 1.05f, 0.1f);
}

TEST_F(QueManagerTest, NewcomersWalkToTheirPlacesAndTheFrontOneReachesTheCounter) {
    QueManager& line = AddLine({.queTimer = 0.5f, .maxCustomers = 2});
    ASSERT_TRUE(RunUntilInLine(line, 2, 3.0f));
    Customer& front = *line.peopleInQue[0];
    Customer& second = *line.peopleInQue[1];
    EXPECT_EQ(front.gameObject().parent(), line.quePositions[0].get());
    EXPECT_EQ(second.gameObject().parent(), line.quePositions[1].get());
    EXPECT_EQ(front.currentQue.get(), &line);
    EXPECT_EQ(front.transform().localScale(), glm::vec3(1.0f));
    // Assignment happens on reaching the counter, not on joining the line, so the walk has to be
    // waited out first.
    ASSERT_TRUE(RunUntil([&] { return front.isAssigned; }, 10.0f));
    EXPECT_LT(
        glm::distance(front.transform().position(), line.quePositions[0]->transform().position()),
        1e-5f);
    StepSeconds(3.0f);
    EXPECT_FALSE(second.isAssigned) << "only the front customer is served";
}

// Follows one move-up from the removal: nobody has moved at 0.3 seconds, the places have changed
// by 0.55, and the line is ready again by 0.65.
TEST_F(QueManagerTest, MoveUpWaitsAndIgnoresASecondLeaverMeanwhile) {
    QueManager& line = AddLine({.places = 3, .queTimer = 0.3f, .maxCustomers = 3});
    ASSERT_TRUE(RunUntilInLine(line, 3, 5.0f));
    StepSeconds(3.0f);
    // These handles follow the customers themselves, because the indices in the line shift as soon
    // as the front one is removed. The leaver's handle also turns empty once it is destroyed.
    Ref<Customer> leaver = line.peopleInQue[0];
    Ref<Customer> next = line.peopleInQue[1];
    line.RemoveCustomerFromQue();
    EXPECT_EQ(line.peopleInQue.size(), 2u);
    EXPECT_EQ(line.characterInOrderSatus, nullptr);
    EXPECT_EQ(leaver->gameObject().parent(), line.completedOrderPosition.get());
    EXPECT_TRUE(leaver->GoToEndingPos());

    StepSeconds(0.3f);
    line.RemoveCustomerFromQue();
    EXPECT_EQ(line.peopleInQue.size(), 2u) << "ignored during the move-up";
    EXPECT_EQ(next->gameObject().parent(), line.quePositions[1].get()) << "not moved yet";
    StepSeconds(0.25f);
    EXPECT_EQ(next->gameObject().parent(), line.quePositions[0].get());
    EXPECT_EQ(line.peopleInQue[1]->gameObject().parent(), line.quePositions[1].get());
    // The places are already reassigned here, yet the line still counts as moving for a short
    // while.
    EXPECT_TRUE(line.IsMovingQue());
    StepSeconds(0.1f);
    EXPECT_FALSE(line.IsMovingQue());

    ASSERT_TRUE(RunUntil([&] { return !leaver; }, 10.0f)) << "destroyed at the exit";
    ASSERT_TRUE(RunUntil([&] { return next->isAssigned; }, 5.0f));
}

TEST_F(QueManagerTest, ACustomerOnTheCounterPlaceWhoIsNotFrontIsNotServed) {
    AddShopStation(PickupGameTyps::burgers);
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 2});
    ASSERT_TRUE(RunUntilInLine(line, 2, 2.0f));
    Customer& second = *line.peopleInQue[1];
    // Puts the second customer exactly on the counter place without changing the order of the
    // line, so position alone would suggest it is at the front.
    second.gameObject().SetParent(line.quePositions[0].get(), false);
    second.transform().setLocalPosition(glm::vec3(0.0f));
    line.SetCurrentCustomer(second);
    EXPECT_FALSE(second.isAssigned);
    StepSeconds(0.5f);
    EXPECT_NE(line.characterInOrderSatus.get(), &second);
}

// Without an open station the counter customer waits; once one opens it gets its order.
TEST_F(QueManagerTest, CounterCustomerGetsItsOrderOnceAStationOpens) {
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1});
    // Being assigned does not need a station; only the order does. That is why this wait succeeds
    // with none open.
    ASSERT_TRUE(RunUntil(
        [&] { return !line.peopleInQue.empty() && line.peopleInQue[0]->isAssigned; }, 10.0f));
    StepSeconds(3.0f);
    EXPECT_EQ(line.characterInOrderSatus, nullptr);
    EXPECT_TRUE(line.peopleInQue[0]->orderList.empty());

    // The customer is already standing at the counter, so the line must notice the new station by
    // itself within a second. With coke the sole kind on offer, each order line has to be coke.
    AddShopStation(PickupGameTyps::coke);
    Customer* served = WaitForServedCustomer(line, 1.0f);
    ASSERT_NE(served, nullptr);
    ASSERT_FALSE(served->orderList.empty());
    for (const auto& orderLine : served->orderList)
        EXPECT_EQ(orderLine->itemType, PickupGameTyps::coke);
}

TEST_F(QueManagerTest, OrderShowsAQuarterSecondAfterTheCounterIsReached) {
    AddShopStation(PickupGameTyps::burgers);
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1});
    ASSERT_TRUE(RunUntil(
        [&] { return !line.peopleInQue.empty() && line.peopleInQue[0]->isAssigned; }, 10.0f));
    // The order exists from the moment of assignment, but the line's current customer is set a
    // quarter of a second later. The clock is read here to measure that gap, to within one and a
    // half frames.
    float assignedAt = Time::time();
    EXPECT_FALSE(line.peopleInQue[0]->orderList.empty()) << "built at once";
    ASSERT_TRUE(RunUntil([&] { return bool(line.characterInOrderSatus); }, 1.0f));
    EXPECT_NEAR(Time::time() - assignedAt, 0.25f, 1.5f / 60.0f);
    EXPECT_TRUE(line.characterInOrderSatus->waitingForOrder);
}

// ---- orders ------------------------------------------------------------------------------

struct OrderCase {
    std::vector<PickupGameTyps> stations;
    int minimumOrder;
    int maximumOrder;
    friend void PrintTo(const OrderCase& c, std::ostream* os) {
        *os << c.stations.size() << " stations, [" << c.minimumOrder << ", " << c.maximumOrder
            << ")";
    }
};

class OrderBoundsTest : public QueManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderBoundsTest, OrdersStayWithinTheirBounds) {
    const OrderCase& c = GetParam();
    // Stations stand 3 units apart along x, so that no two share a spot.
    float x = -8.0f;
    for (PickupGameTyps kind : c.stations) {
        AddShopStation(kind, {x, 0.0f, -4.0f});
        x += 3.0f;
    }
    QueManager& line = AddLine({.minimumOrder = c.minimumOrder, .maximumOrder = c.maximumOrder});
    std::map<PickupGameTyps, int> stationsOfKind;
    for (PickupGameTyps kind : c.stations)
        stationsOfKind[kind] += 1;
    int expectedLow = c.minimumOrder;
    // With equal bounds, such as 3 and 3, the exclusive maximum would fall below the minimum; the
    // larger value is taken, and the total is then exactly 3.
    int expectedHigh = std::max(c.minimumOrder, c.maximumOrder - 1);
    std::set<int> totalsSeen;
    // One list for every draw, and its line records reused: each draw must start afresh.
    CustomerOrderList order;
    for (int draw = 0; draw < 400; ++draw) {
        // The kinds are refreshed before each draw, and the size check shows that building an
        // order leaves no used-up or doubled entries behind in the list.
        line.CheckAvailableTypes();
        ASSERT_EQ(line.avialableOrderTypes.size(), c.stations.size());
        line.BuildOrder(order);
        ASSERT_GE(order.size(), 1u);
        ASSERT_LE(order.size(), 3u);
        int total = 0;
        std::map<PickupGameTyps, int> linesOfKind;
        for (const auto& l : order) {
            EXPECT_GE(l->requiredNumber, 1);
            total += l->requiredNumber;
            linesOfKind[l->itemType] += 1;
        }
        // A kind may repeat only as often as it has stations: with two burger stations and one
        // coke station, two burger lines are allowed but a second coke line is not.
        for (const auto& [kind, lines] : linesOfKind)
            EXPECT_LE(lines, stationsOfKind[kind]) << "one line per station entry";
        EXPECT_GE(total, expectedLow);
        EXPECT_LE(total, expectedHigh);
        totalsSeen.insert(total);
    }
    // The totals are already known to lie within the bounds, so an equal count means that none is
    // missing. Bounds 4 and 9 need the five totals 4 to 8.
    EXPECT_EQ(int(totalsSeen.size()), expectedHigh - expectedLow + 1) << "every total occurs";
}

using K = PickupGameTyps;
INSTANTIATE_TEST_SUITE_P(
    Bounds, OrderBoundsTest,
    ::testing::Values(OrderCase{{K::burgers}, 1, 4},
                      OrderCase{{K::burgers, K::coke, K::fries}, 2, 5},
                      OrderCase{{K::burgers, K::coke, K::fries}, 3, 3},
                      OrderCase{{K::burgers, K::coke}, 1, 2},
                      OrderCase{{K::burgers, K::burgers, K::coke}, 1, 8},
                      OrderCase{{K::burgers, K::coke, K::fries, K::burgers, K::coke}, 4, 9}));

TEST_F(QueManagerTest, OrderLineCountsFollowTheRedrawnBound) {
    // The position comes from the kind's enum value, so each kind gets its own place.
    for (PickupGameTyps kind : {K::burgers, K::coke, K::fries})
        AddShopStation(kind, {-8.0f + 3.0f * float(int(kind)), 0.0f, -4.0f});
    // So many items that no line is left empty.
    QueManager& line = AddLine({.minimumOrder = 40, .maximumOrder = 40});
    line.CheckAvailableTypes();
    // Indexed by the number of lines. Three stations allow three lines at most, so the highest
    // index is 3.
    int counts[4] = {0, 0, 0, 0};
    constexpr int kOrders = 3000;
    CustomerOrderList order;
    for (int i = 0; i < kOrders; ++i) {
        line.BuildOrder(order);
        counts[order.size()] += 1;
    }
    // Each further line needs a fresh draw in [1, 4) to exceed the lines so far.
    EXPECT_NEAR(counts[1] / float(kOrders), 1.0f / 3.0f, 0.04f);
    // A second line needs a draw of 2 or 3, a chance of 2/3, and a third needs a 3, a chance of
    // 1/3. Stopping at two is therefore 2/3 * 2/3 = 4/9, and reaching three is 2/3 * 1/3 = 2/9.
    // With 3000 orders the tolerance is more than four standard deviations.
    EXPECT_NEAR(counts[2] / float(kOrders), 4.0f / 9.0f, 0.04f);
    EXPECT_NEAR(counts[3] / float(kOrders), 2.0f / 9.0f, 0.04f);
}

// Each station adds its own entry to the draw, so two of three entries are burgers and the first
// line is burgers in 2/3 of the orders.
TEST_F(QueManagerTest, TwoStationsOfAKindDoubleItsChance) {
    AddShopStation(K::burgers, {-8.0f, 0.0f, -4.0f});
    AddShopStation(K::burgers, {-5.0f, 0.0f, -4.0f});
    AddShopStation(K::coke, {-2.0f, 0.0f, -4.0f});
    // Thirty items leave enough for each line, so a second burger line is not lost for want of
    // items.
    QueManager& line = AddLine({.minimumOrder = 30, .maximumOrder = 30});
    line.CheckAvailableTypes();
    int firstIsBurgers = 0;
    bool twoBurgerLines = false;
    constexpr int kOrders = 3000;
    for (int i = 0; i < kOrders; ++i) {
        CustomerOrderList order;
        line.BuildOrder(order);
        firstIsBurgers += order.front()->itemType == K::burgers;
        int burgerLines = 0;
        for (const auto& l : order)
            burgerLines += l->itemType == K::burgers;
        twoBurgerLines |= burgerLines == 2;
    }
    EXPECT_NEAR(firstIsBurgers / float(kOrders), 2.0f / 3.0f, 0.04f);
    EXPECT_TRUE(twoBurgerLines);
}

TEST_F(QueManagerTest, OnlyActiveStationsOfTheLinesRestaurantAreOrdered) {
    AddShopStation(K::burgers);
    ItemGenerator& closed = AddShopStation(K::fries, {-2.0f, 0.0f, 0.0f});
    // Closed after it is built and before the kinds are refreshed, because the refresh reads the
    // flag.
    closed.generatorActive = false;
    QueManager& line = AddLine();
    line.CheckAvailableTypes();
    EXPECT_EQ(line.avialableOrderTypes, std::vector<PickupGameTyps>{K::burgers});
}

// ---- VIP arrivals ------------------------------------------------------------------------

struct VipCase {
    const char* name;
    bool premium;
    bool vipInOtherLine;
    bool party;
    std::vector<bool> expected;  // VIP flags of the first five arrivals
    friend void PrintTo(const VipCase& c, std::ostream* os) { *os << c.name; }
};

class VipArrivalTest : public QueManagerTest, public ::testing::WithParamInterface<VipCase> {};

TEST_P(VipArrivalTest, VipsArriveOnlyWhenEveryConditionHolds) {
    const VipCase& c = GetParam();
    manager().VIP_PercentageAppearance = 99;  // the draw always succeeds
    manager().partyActive = c.party;
    // This line admits nobody, so its VIP flag keeps the value set here and stands for a VIP
    // waiting elsewhere.
    QueManager& other = AddLine({.counter = {8.0f, 0.0f, 6.0f}, .maxCustomers = 0});
    other.hasVIP = c.vipInOtherLine;
    QueManager& line =
        AddLine({.places = 6, .queTimer = 0.2f, .maxCustomers = 5, .premium = c.premium});
    ASSERT_TRUE(RunUntilInLine(line, 5, 3.0f));
    EXPECT_EQ(VipFlags(line), c.expected);
    EXPECT_EQ(line.hasVIP, c.premium && !c.vipInOtherLine && !c.party);
}

// Even with a certain draw the first two arrivals are ordinary, and the third becomes the VIP. The
// fourth and fifth are ordinary again while that VIP stands in the line.
INSTANTIATE_TEST_SUITE_P(
    Conditions, VipArrivalTest,
    ::testing::Values(
        VipCase{"PremiumThirdArrival", true, false, false, {false, false, true, false, false}},
        VipCase{"NotPremium", false, false, false, {false, false, false, false, false}},
        VipCase{"VipElsewhere", true, true, false, {false, false, false, false, false}},
        VipCase{"PartyTime", true, false, true, {false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueManagerTest, AVipsTipIsWorkedOutOnItsFirstFrame) {
    manager().VIP_PercentageAppearance = 99;
    QueManager& line = AddLine({.places = 4, .queTimer = 0.2f, .maxCustomers = 3, .premium = true});
    ASSERT_TRUE(RunUntilInLine(line, 3, 3.0f));
    Customer& vip = *line.peopleInQue[2];
    // The VIP flag is set on arrival, but the tip is worked out in the customer's own first frame,
    // so one step must pass before it is read.
    Step();
    ASSERT_TRUE(vip.isVIP);
    EXPECT_EQ(vip.VIP_Tip, 25);
    EXPECT_EQ(line.NumberofCustomersBeforeVIP(), 0);

    // Two leavers bring the VIP from the third place to the front. The 0.7 seconds outlast the
    // move-up, during which the next removal would be ignored.
    for (int leavers = 0; leavers < 2; ++leavers) {
        line.RemoveCustomerFromQue();
        StepSeconds(0.7f);
        EXPECT_TRUE(line.hasVIP);
    }
    ASSERT_EQ(line.peopleInQue.front().get(), &vip);
    // The flag is cleared by the removal itself, with no frame in between.
    line.RemoveCustomerFromQue();
    EXPECT_FALSE(line.hasVIP) << "the VIP left the line";
}

TEST_F(QueManagerTest, DeclinesInARowPutVipsOnCooldown) {
    manager().VIP_PercentageAppearance = 99;
    manager().VIP_Continuous_Skips = 2;
    manager().VIP_Cooldown_Timer = 2;
    QueManager& line = AddLine({.places = 6, .queTimer = 0.5f, .maxCustomers = 5, .premium = true});
    // One frame passes before the declines, so the 2 second cooldown runs from 1/60 and ends at
    // about 2.017.
    Step();
    line.DeclineVIP();
    EXPECT_FALSE(line.VipOnCooldown());
    line.DeclinePartTime();  // a mix counts
    EXPECT_TRUE(line.VipOnCooldown());
    // The count returns to zero when the cooldown starts, so the next cooldown needs two new
    // declines.
    EXPECT_EQ(line.VipContinuouseSkip(), 0);
    // Arrivals come at about 0.5, 1.1 and 1.7 seconds, so the third still falls within the
    // cooldown.
    ASSERT_TRUE(RunUntilInLine(line, 3, 2.0f));
    EXPECT_EQ(VipFlags(line), (std::vector<bool>{false, false, false})) << "third arrival cooled";
    ASSERT_TRUE(RunUntil([&] { return !line.VipOnCooldown(); }, 1.0f));
    EXPECT_NEAR(Time::time(), 2.0f + 1.0f / 60.0f, 1.5f / 60.0f);
    // The fourth arrives at about 2.3, after the cooldown, and becomes the VIP that the third
    // could not be.
    ASSERT_TRUE(RunUntilInLine(line, 4, 1.0f));
    EXPECT_TRUE(line.peopleInQue[3]->isVIP);
}

TEST_F(QueManagerTest, AnAcceptedVipResetsTheDeclineCountAndAPartyDoesNot) {
    manager().VIP_Continuous_Skips = 2;
    manager().VIP_Cooldown_Timer = 1;
    QueManager& line = AddLine();
    Step();
    line.DeclineVIP();
    // Without this reset the next decline would be the second in a row and would start the
    // cooldown.
    line.AcceptVIP();
    line.DeclineVIP();
    EXPECT_FALSE(line.VipOnCooldown());
    EXPECT_EQ(line.VipContinuouseSkip(), 1);

    line.ActivatePartyTimeCustomer();
    EXPECT_TRUE(line.VipOnCooldown()) << "no VIP during the party";
    // The party holds VIPs back without touching the count, so the single decline before it is
    // still remembered.
    EXPECT_EQ(line.VipContinuouseSkip(), 1);
    // Three times the cooldown, which shows that the hold does not end by that timer while the
    // party lasts.
    StepSeconds(3.0f);
    EXPECT_TRUE(line.VipOnCooldown()) << "the party holds VIPs back until it stops";
    // Stopping the party starts a full cooldown of 1 second, so VIPs are still held back right
    // after it and free again at 1.1.
    line.StopPartyTime();
    EXPECT_TRUE(line.VipOnCooldown());
    StepSeconds(1.1f);
    EXPECT_FALSE(line.VipOnCooldown()) << "VIPs return one cooldown after the party";
}

}  // namespace
}  // namespace sy::test
