/*
 * Follows customers from the counter through hand-over and payment until they leave, on the world
 * that LineField provides. A typical test sets up a shop station, a money spot if payment matters,
 * and a line, waits for a customer to be served, and then hands over single items or the whole
 * order. The order list ties the parts together: accepted items reduce it, the board mirrors it,
 * and when it is empty the board hides, the line is freed and payment begins. Payers are destroyed
 * once they have left, so tests that run that long watch them through a Ref.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "core/GamePreferences.h"
#include "customers/UIOrderItem.h"
#include "platform/render/MeshRenderer.h"
#include "support/LineField.h"

namespace sy::test {
namespace {

using K = PickupGameTyps;

class CustomerTest : public LineField {
  protected:
    // A line of one customer at a time, serving `kind` orders of exactly `items` items.
    QueManager& OneKindLine(K kind, int items) {
        AddShopStation(kind);
        // Equal limits take chance out of the order size, and a maximum of one keeps other
        // customers out of the way.
        return AddLine(
            {.queTimer = 0.2f, .maxCustomers = 1, .minimumOrder = items, .maximumOrder = items});
    }

    // The new line has no widget of its own; opening the board in GiveOrder supplies it.
    static std::shared_ptr<CustomerOrderPerIem> Line(K kind, int count) {
        auto line = std::make_shared<CustomerOrderPerIem>();
        line->itemType = kind;
        line->requiredNumber = count;
        return line;
    }

    // Replaces the order showing on the customer's board.
    static void GiveOrder(Customer& customer, CustomerOrderList order) {
        // The list is replaced before the board opens, because the board's widgets and sprite
        // follow from it.
        customer.orderList = std::move(order);
        customer.OpenCustomerOrderUI();
    }

    // Widgets sit under the first child of the board's background. One that is marked for
    // destruction can still be in the child list, so it is left out of the count.
    static int WidgetCount(const Customer& customer) {
        const GameObject& lines = customer.cutomerMainCanvasBg->gameObject().child(0);
        int live = 0;
        for (int i = 0; i < lines.childCount(); ++i)
            live += !lines.child(i).destroyPending();
        return live;
    }
};

TEST_F(CustomerTest, ServedCustomerShowsItsBoardAndTray) {
    QueManager& line = OneKindLine(K::burgers, 3);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->tray->activeSelf());
    EXPECT_TRUE(customer->customerMainCanvas->activeSelf());
    EXPECT_FALSE(customer->vip_Logo->activeSelf());
    // The number in the sprite name follows the order's lines and not its items: three burgers are
    // one line.
    EXPECT_EQ(customer->cutomerMainCanvasBg->sprite, "board1");
    ASSERT_EQ(customer->orderList.size(), 1u);
    EXPECT_EQ(customer->orderList[0]->requiredNumber, 3);
    UIOrderItem* widget = customer->orderList[0]->uiOrderItem.get();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->itemCount->text, "3");
    EXPECT_EQ(widget->orderImage->sprite, "burgers");
    Animator& animator = *customer->_characterAnimator;
    EXPECT_TRUE(animator.GetBool("WithTray"));

    StepSeconds(1.0f);
    EXPECT_NEAR(customer->customerMainCanvas->transform().localScale().x, 1.0f, 1e-4f)
        << "the board grows back to its own size";
    glm::vec3 standing = customer->transform().position();
    StepSeconds(1.0f);
    // Compared exactly, so even a slow drift while waiting would fail.
    EXPECT_EQ(customer->transform().position(), standing) << "it stands still while waiting";
}

// Standing, the walk parameter is set once and left; a walk changes it and the next stop sets
// it back.
TEST_F(CustomerTest, WalkParameterRisesOnTheWayAndRestsAtEachStop) {
    QueManager& line = OneKindLine(K::burgers, 3);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    Animator& animator = *customer->_characterAnimator;
    StepSeconds(0.5f);
    EXPECT_EQ(animator.GetFloat("InputMagnitude"), 0.0f);

    // The second round shows that the first stop left the customer ready to walk again.
    for (int stop = 0; stop < 2; ++stop) {
        SCOPED_TRACE(stop);
        // The order is never served here, so the waiting state is cleared by hand before the
        // customer is sent on.
        customer->waitingForOrder = false;
        GameObject& place = world->CreateObject("place");
        place.transform().setPosition(customer->transform().position() + glm::vec3(3, 0, 0));
        customer->UpdateCustomerPos(place);
        // Ten frames are enough to be on the way but not to cover the three units to the place.
        Step(10);
        EXPECT_GT(animator.GetFloat("InputMagnitude"), 0.0f);
        StepSeconds(5.0f);
        EXPECT_LT(glm::length(customer->transform().position() - place.transform().position()),
                  0.2f);
        EXPECT_EQ(animator.GetFloat("InputMagnitude"), 0.0f);
    }
}

TEST_F(CustomerTest, OutdoorBoardsShowLarger) {
    AddShopStation(K::burgers);
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1, .outside = true});
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->isQueOutside);
    StepSeconds(1.0f);
    // The same board grows to 1.0 indoors, so this checks the factor of 1.5 for lines outside.
    EXPECT_NEAR(customer->customerMainCanvas->transform().localScale().x, 1.5f, 1e-4f);
}

TEST_F(CustomerTest, BoardKeepsOneWidgetPerRemainingLine) {
    QueManager& line = OneKindLine(K::burgers, 1);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    // Three lines, one of them for two items: the first coke only lowers its number from 2 to 1,
    // while the single burger empties its line and removes it.
    GiveOrder(*customer, {Line(K::burgers, 1), Line(K::coke, 2), Line(K::fries, 1)});
    Step();
    EXPECT_EQ(WidgetCount(*customer), 3);
    EXPECT_EQ(customer->cutomerMainCanvasBg->sprite, "board3");

    EXPECT_TRUE(customer->UpdateOrderList(MakeItem(K::coke)));
    Step();
    EXPECT_EQ(WidgetCount(*customer), 3);
    EXPECT_EQ(customer->orderList[1]->uiOrderItem->itemCount->text, "1");

    EXPECT_TRUE(customer->UpdateOrderList(MakeItem(K::burgers)));
    Step();
    EXPECT_EQ(WidgetCount(*customer), 2) << "a filled line's widget goes";
    EXPECT_EQ(customer->cutomerMainCanvasBg->sprite, "board2");
    ASSERT_EQ(customer->orderList.size(), 2u);
    // With the burger line gone the coke line moves from index 1 to 0, so an index into orderList
    // must not be kept across a hand-over.
    EXPECT_EQ(customer->orderList[0]->itemType, K::coke);
}

// Two separate coke lines of one item each show that an item fills the first match only and does
// not count for both.
TEST_F(CustomerTest, HandOverTakesNeededKindsIntoTheFirstMatchingLine) {
    QueManager& line = OneKindLine(K::burgers, 1);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    GiveOrder(*customer, {Line(K::burgers, 1), Line(K::coke, 1), Line(K::coke, 1)});

    PickUps& fries = MakeItem(K::fries);
    // Asking and taking agree: UpdateOrderList refuses what CheckIfItemAvailable denies, and a
    // refusal leaves the item's parent and the customer's list untouched.
    EXPECT_FALSE(customer->CheckIfItemAvailable(fries));
    EXPECT_FALSE(customer->UpdateOrderList(fries));
    EXPECT_EQ(fries.gameObject().parent(), nullptr) << "a refused item stays with its carrier";
    EXPECT_TRUE(customer->PickupList.empty());

    PickUps& coke = MakeItem(K::coke);
    EXPECT_TRUE(customer->CheckIfItemAvailable(coke));
    EXPECT_TRUE(customer->UpdateOrderList(coke));
    ASSERT_EQ(customer->orderList.size(), 2u);
    EXPECT_EQ(customer->orderList[0]->itemType, K::burgers);
    EXPECT_EQ(customer->orderList[1]->itemType, K::coke) << "the first coke line was served";
    // Earnings grow with the items received, not with those ordered, so one coke counts while the
    // other lines are still open.
    EXPECT_EQ(customer->MoneyCountEarn(), manager().ReturnEarning(K::coke));
    EXPECT_TRUE(customer->UpdateOrderList(MakeItem(K::burgers)));
    // The second coke line is still open at this point.
    EXPECT_FALSE(customer->DoneBuying());
    EXPECT_TRUE(customer->UpdateOrderList(MakeItem(K::coke))) << "the last item is taken";
    EXPECT_TRUE(customer->DoneBuying());
    EXPECT_FALSE(customer->UpdateOrderList(MakeItem(K::coke))) << "nothing after completion";
    EXPECT_FALSE(customer->customerMainCanvas->activeSelf());
    // The line is freed within the last hand-over itself, with no frame stepped in between.
    EXPECT_EQ(line.characterInOrderSatus, nullptr);
    EXPECT_TRUE(line.peopleInQue.empty());
}

// Odd items go to gather point 1 and even ones to point 0, two to a row. The seventh and eighth
// share the fourth row, at 0.9 against 0.0 for the first, which makes 0.3 a row.
TEST_F(CustomerTest, ReceivedItemsAlternateColumnsAndClimb) {
    QueManager& line = OneKindLine(K::burgers, 8);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    std::vector<PickUps*> items;
    for (int i = 0; i < 8; ++i) {
        items.push_back(&MakeItem(K::burgers));
        ASSERT_TRUE(customer->UpdateOrderList(*items.back()));
    }
    // Gives the items time to reach their places, since heights are compared at rest.
    StepSeconds(0.6f);
    GameObject& seventh = items[6]->gameObject();
    GameObject& eighth = items[7]->gameObject();
    EXPECT_EQ(seventh.parent(), customer->gatherPoints[1].get());
    EXPECT_EQ(eighth.parent(), customer->gatherPoints[0].get());
    EXPECT_NEAR(seventh.transform().localPosition().y, 0.9f, 1e-4f);
    EXPECT_NEAR(eighth.transform().localPosition().y, 0.9f, 1e-4f);
    EXPECT_EQ(items[0]->gameObject().parent(), customer->gatherPoints[1].get());
    EXPECT_NEAR(items[0]->gameObject().transform().localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(eighth.transform().localScale(), glm::vec3(1.0f));
}

// A VIP or birthday customer that nobody has accepted yet shows its request, not its order.
class RequestGateTest : public CustomerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RequestGateTest, UnacceptedRequestsHoldTheOrderBack) {
    bool vip = GetParam();
    QueManager& line = OneKindLine(K::burgers, 1);
    // Stops as soon as the customer has joined the line, so that the request flag is set before it
    // is served at the counter.
    ASSERT_TRUE(RunUntil([&] { return !line.peopleInQue.empty(); }, 2.0f));
    Customer& customer = *line.peopleInQue[0];
    (vip ? customer.isVIP : customer.isBirthdayKid) = true;
    // The customer holds the counter from here on, although it does not wait for items yet.
    ASSERT_TRUE(RunUntil([&] { return bool(line.characterInOrderSatus); }, 10.0f));
    EXPECT_FALSE(customer.waitingForOrder);
    EXPECT_FALSE(customer.customerMainCanvas->activeSelf());
    EXPECT_TRUE((vip ? customer.VIP_Crown : customer.partyTime_Icon)->activeSelf());
    // Refused even though burgers are what it ordered: an open request blocks the hand-over, and
    // nothing is earned.
    EXPECT_FALSE(customer.UpdateOrderList(MakeItem(K::burgers)));
    EXPECT_EQ(customer.MoneyCountEarn(), 0);

    // What accepting the request does to the customer.
    (vip ? customer.VIP_Activated : customer.birthday_Activated) = true;
    // Called after the accepted flag is set, because an order with an open request is held back.
    customer.ActivateMyOrder();
    EXPECT_TRUE(customer.waitingForOrder);
    EXPECT_FALSE(customer.VIP_Crown->activeSelf());
    EXPECT_FALSE(customer.partyTime_Icon->activeSelf());
    // The crown and the icon belong to the request and go in both cases; the logo stays on the
    // board for a VIP only.
    EXPECT_EQ(customer.vip_Logo->activeSelf(), vip);
    EXPECT_EQ(customer.cutomerMainCanvasBg->sprite, vip ? "vip1" : "board1");
    EXPECT_TRUE(customer.UpdateOrderList(MakeItem(K::burgers)));
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestGateTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Vip" : "Birthday"; });

// The lines of 3, 2 and 4 items become two lines of one item. The burger line in front is the one
// dropped, so coke comes first.
TEST_F(CustomerTest, PartyTimeCutsTheOrderToOneItemPerLineAndTwoLines) {
    QueManager& line = OneKindLine(K::burgers, 1);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    // Switched on after the customer is at the counter, so the cut is applied to the list given
    // below and not to its first order.
    manager().partyActive = true;
    customer->orderList = {Line(K::burgers, 3), Line(K::coke, 2), Line(K::fries, 4)};
    customer->ActivateMyOrder();
    ASSERT_EQ(customer->orderList.size(), 2u);
    EXPECT_EQ(customer->orderList[0]->itemType, K::coke);
    EXPECT_EQ(customer->orderList[0]->requiredNumber, 1);
    EXPECT_EQ(customer->orderList[1]->requiredNumber, 1);
}

// ---- payment -----------------------------------------------------------------------------

struct PaymentCase {
    const char* name;
    int earning;  // coins an item
    int items;
    // Zero makes it an ordinary customer.
    int vipTip;
    bool party;
    // Expected coin values in the order of the drop: twos, then a single coin if the sum is odd.
    std::vector<int> bundles;
    // GoogleTest finds this function by its name and uses it to show the case in messages, in
    // place of the raw bytes.
    friend void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }
};

class PaymentTest : public CustomerTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTest, EarningsAndTipsDropInBundlesOfTwo) {
    const PaymentCase& c = GetParam();
    manager().itemUpgrades[0]->itemEarning = c.earning;  // burgers
    MoneyCollector& spot = AddMoneySpot();
    QueManager& line = OneKindLine(K::burgers, c.items);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    if (c.vipTip > 0) {
        // Both flags are needed: a VIP that is not yet activated would refuse the items.
        customer->isVIP = customer->VIP_Activated = true;
        customer->VIP_Tip = c.vipTip;
    }
    manager().partyActive = c.party;
    // Taken before serving, because the plain pointer is of no use once the customer has left and
    // been destroyed.
    Ref<Customer> payer(customer);
    Serve(*customer);
    glm::vec3 standing = customer->transform().position();
    // Short enough that the payer must still be on its spot, compared exactly with the position
    // right after serving.
    StepSeconds(0.4f);
    ASSERT_TRUE(payer);
    EXPECT_EQ(payer->transform().position(), standing) << "it waits for its first bundle";
    // Brings the time to 1.9 s, by when even the longest case of five bundles has to lie in its
    // grid places.
    StepSeconds(1.5f);
    EXPECT_EQ(BundleValues(spot), c.bundles);
    for (int i = 0; i < spot.BundleCount(); ++i)
        EXPECT_EQ(spot.gameObject().child(i).transform().localPosition(), spot.GridPosition(i));
    EXPECT_TRUE(RunUntil([&] { return !payer; }, 10.0f)) << "it leaves and is destroyed";
}

// The sums behind the lists: three burgers at 2 coins and a tip of 3 make 9, so four twos and a
// one. A burger at 2 coins during a party brings 7, which means the party adds 5.
INSTANTIATE_TEST_SUITE_P(
    Bundles, PaymentTest,
    ::testing::Values(PaymentCase{"Five", 5, 1, 0, false, {2, 2, 1}},
                      PaymentCase{"Six", 3, 2, 0, false, {2, 2, 2}},
                      PaymentCase{"One", 1, 1, 0, false, {1}},
                      PaymentCase{"ThreeBurgersAndVipTip", 2, 3, 3, false, {2, 2, 2, 2, 1}},
                      PaymentCase{"PartyTip", 2, 1, 0, true, {2, 2, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerTest, AFullMoneySpotGetsNothingAndThePayerWalksOffAtOnce) {
    MoneyCollector& spot = AddMoneySpot();
    spot.maxMoneyHolding = 4;
    // Bundles are counted as children of the spot, so four placed by hand reach the maximum before
    // any payment.
    for (int i = 0; i < 4; ++i)
        world->Instantiate(MoneyItemCollectorTemplate(), &spot.gameObject());
    QueManager& line = OneKindLine(K::burgers, 2);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    Ref<Customer> payer(customer);
    Serve(*customer);
    EXPECT_FALSE(customer->waitingForOrder);
    glm::vec3 standing = customer->transform().position();
    StepSeconds(0.2f);
    // A payer with a bundle on its way would still be standing after this time; this one has
    // nothing to wait for and is already walking.
    EXPECT_GT(glm::distance(payer->transform().position(), standing), 0.3f);
    StepSeconds(1.0f);
    // Still four, so the payment was neither added beyond the maximum nor swapped for an older
    // bundle.
    EXPECT_EQ(spot.BundleCount(), 4);
    EXPECT_TRUE(RunUntil([&] { return !payer; }, 10.0f));
}

TEST_F(CustomerTest, PayerLeavesWhenItsOnlyBundleIsCollectedInFlight) {
    MoneyCollector& spot = AddMoneySpot();
    QueManager& line = OneKindLine(K::burgers, 1);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    Ref<Customer> payer(customer);
    Serve(*customer);
    ASSERT_EQ(spot.BundleCount(), 1);
    // Collected directly after serving, with no frame stepped, so the bundle never lands. The
    // payer must not depend on that landing to leave.
    spot.gameObject().child(0).GetComponent<MoneyCollectorItem>()->ActivateObject();
    EXPECT_TRUE(RunUntil([&] { return !payer; }, 10.0f));
}

// The road of one order through the avatar: hand-over in the counter zone, payment onto the
// money spot, collection into the wallet.
TEST_F(CustomerTest, AvatarServesTheCounterAndCollectsThePayment) {
    AddMoneyHud();
    MoneyCollector& spot = AddMoneySpot();
    QueManager& line = OneKindLine(K::burgers, 2);
    // Starts far from the line and the money spot, so nothing is handed over or collected until
    // the test moves it there.
    PlayerController& player = *AddAvatar({-10.0f, 0.0f, -10.0f}).player;
    GiveMoneyTexts(player);
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    for (int i = 0; i < 2; ++i)
        player.PickUpObject(MakeItem(K::burgers));
    // One item more than the order asks for, to show that the hand-over picks by kind and leaves
    // the rest.
    player.PickUpObject(MakeItem(K::fries));
    Tap();
    // Read before the sale, so the check is on the gain and does not depend on the starting sum.
    int coins = GamePreferences::GetGameCoins();

    // Beside the line and within reach of its counter; serving follows from standing there, with
    // no call from the test.
    Teleport(player, line.transform().position() + glm::vec3(0.0f, 0.0f, -1.5f));
    ASSERT_TRUE(RunUntil([&] { return customer->DoneBuying(); }, 2.0f));
    ASSERT_EQ(player.PickupList.size(), 1u) << "the fries stay on the tray";
    EXPECT_EQ(customer->PickupList.size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return spot.BundleCount() == 2; }, 1.0f));

    Teleport(player, spot.transform().position() + glm::vec3(1.0f, 0.0f, 0.5f));
    // Two bundles of two coins each. The spot must also be empty afterwards, so the coins moved
    // and were not counted twice.
    ASSERT_TRUE(RunUntil([&] { return GamePreferences::GetGameCoins() == coins + 4; }, 3.0f));
    EXPECT_EQ(spot.BundleCount(), 0);
}

// Builds a customer straight from the template, outside any line, so nothing sends it anywhere and
// only its creation is checked.
TEST_F(CustomerTest, CreationPicksALookAndTheTemplateStandsStill) {
    GameObject& o = world->Instantiate(CustomerTemplate(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Customer& customer = *o.GetComponent<Customer>();
    EXPECT_FALSE(customer.canMove);
    int shown = 0;
    for (const auto& skin : customer.skinElements)
        shown += skin->activeSelf();
    // Exactly one skin may be visible; with none or several the choice of a look has failed.
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(customer.mainRenderer->material());
    bool fromTheList = false;
    // The material is chosen by chance, so the test asks only that it comes from the customer's
    // own list.
    for (const auto& m : customer.customerMaterial)
        fromTheList |= m == customer.mainRenderer->material();
    EXPECT_TRUE(fromTheList);
    EXPECT_EQ(customer.birthday_Tip, 5);
    float idle = customer._characterAnimator->GetFloat("RandomAnimation");
    // Also drawn by chance, so it is checked against its range and not against one value.
    EXPECT_GE(idle, 0.0f);
    EXPECT_LE(idle, 3.0f);
}

TEST_F(CustomerTest, BikeCustomersRideTheirBike) {
    AddShopStation(K::burgers);
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1});
    // Set before the first customer appears, since the line passes the setting on to the customers
    // it creates.
    line.withBike = true;
    ASSERT_TRUE(RunUntil([&] { return !line.peopleInQue.empty(); }, 2.0f));
    // One frame for the new customer to apply the setting to its bike and its pose.
    Step();
    Customer& rider = *line.peopleInQue[0];
    EXPECT_TRUE(rider.withBike);
    EXPECT_TRUE(rider.bikeActivate->activeSelf());
    EXPECT_TRUE(rider._characterAnimator->GetBool(Customer::kBikePose));
}

}  // namespace
}  // namespace sy::test
