/*
 * Takes a phone booth through its cycle in simulated time: a wait, a ring that either times out or
 * is answered, an order that is filled or declined, and the wait again. The fixture fixes the two
 * timers, builds the booth and reads back its ringing flag, countdown and item total. The tests
 * step the world and compare the status with those readings, so most checks depend on the steps
 * before them. A parameterised suite redraws orders many times to pin down their size limits.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/GamePreferences.h"
#include "customers/PhoneBooth.h"
#include "level/LevelBuilders.h"
#include "platform/anim/Animator.h"
#include "platform/sdk/Mernix.h"
#include "support/LineField.h"

namespace sy::test {
namespace {

using K = PickupGameTyps;

// The step lengths in the timing tests are chosen around the 5 second wait and the 20 second ring
// set here, so changing either number means changing them too.
class PhoneBoothTest : public LineField {
  protected:
    void SetUp() override {
        // The base set-up goes first because the following lines already use its world and
        // manager.
        LineField::SetUp();
        RegisterLevelTemplates(*world);
        manager().phoneBoothEnableTimer = 5.0f;
        manager().phoneBoothToDeActivate = 20.0f;
    }

    PhoneBooth& AddBooth(std::vector<K> kinds = {K::burgers, K::coke}) {
        GameObject& restaurant = world->CreateObject("Restaurant");
        return BuildPhoneBooth(restaurant, {.position = {4, 0, 0}, .kinds = std::move(kinds)});
    }

    static bool Ringing(PhoneBooth& booth) {
        return booth.phoneBoothModel->GetComponent<Animator>()->GetBool("Ringing");
    }
    // The countdown is shown or hidden through the parent of the fill image, so the parent's flag
    // is read and not the image's own.
    static bool CountdownShown(PhoneBooth& booth) {
        return booth.phoneBoothTimerFill->gameObject().parent()->activeSelf();
    }
    static int Items(const PhoneBooth& booth) {
        int n = 0;
        for (auto& l : booth.orderList)
            n += l->requiredNumber;
        return n;
    }
};

TEST_F(PhoneBoothTest, ACallNobodyTakesRingsOutAndRingsAgain) {
    PhoneBooth& booth = AddBooth();
    StepSeconds(4.9f);
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::isWaitingToActivate);
    EXPECT_FALSE(Ringing(booth));
    StepSeconds(0.2f);
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::ActivatedRV);
    EXPECT_TRUE(Ringing(booth));
    EXPECT_TRUE(CountdownShown(booth));
    // The ring began at about 5.0 and the clock now reads about 15.1, so half of the 20 seconds
    // has gone. The tolerance of 0.02 equals 0.4 seconds.
    StepSeconds(10.0f);
    EXPECT_NEAR(booth.phoneBoothTimerFill->fillAmount, 0.5f, 0.02f);
    StepSeconds(10.1f);
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::isWaitingToActivate) << "rung out";
    EXPECT_FALSE(Ringing(booth));
    EXPECT_FALSE(CountdownShown(booth));
    StepSeconds(5.1f);
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::ActivatedRV) << "and rings again";
}

TEST_F(PhoneBoothTest, ATakenCallWaitsWithoutLimitAndPaysItsWorthPlusTheBonusIntoTheWallet) {
    manager().itemUpgrades[0]->itemEarning = 3;  // burgers
    manager().itemUpgrades[1]->itemEarning = 2;  // coke
    AddAvatar({0, 0, 0});
    AddMoneyHud();
    PhoneBooth& booth = AddBooth();
    StepSeconds(5.5f);
    ASSERT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::ActivatedRV);
    booth.StopPhoneBoothAndTakeOrder();
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::TakingOrder);
    EXPECT_FALSE(Ringing(booth));
    EXPECT_FALSE(CountdownShown(booth));
    // Three times the ring limit, so a ring timer still running after the call was taken would
    // show here.
    StepSeconds(60.0f);
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::TakingOrder) << "no time limit";
    EXPECT_TRUE(booth.customerMainCanvas->activeSelf());

    EXPECT_FALSE(booth.UpdateOrderList(MakeItem(K::fries))) << "not ordered";
    int worth = 0;
    while (!booth.orderList.empty()) {
        // The kind is copied before the item is handed over, because that call can remove the
        // front line from the list.
        K kind = booth.orderList.front()->itemType;
        worth += kind == K::burgers ? 3 : 2;
        ASSERT_TRUE(booth.UpdateOrderList(MakeItem(kind)));
    }
    EXPECT_FALSE(booth.customerMainCanvas->activeSelf());
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::isWaitingToActivate) << "a new cycle";
    EXPECT_FALSE(booth.UpdateOrderList(MakeItem(K::burgers)));
    // The balance is read after the last item but before the clock moves, since the coins arrive
    // during the next two seconds. An order of 3 burgers and 2 cokes is worth 9 + 4 = 13 and pays
    // 38.
    int before = GamePreferences::GetGameCoins();
    StepSeconds(2.0f);
    EXPECT_EQ(GamePreferences::GetGameCoins() - before, worth + 25)
        << "restaurant 0 adds the default reward of 25";
}

TEST_F(PhoneBoothTest, ADeclinedCallEndsAndThePhoneRingsAgainLater) {
    PhoneBooth& booth = AddBooth();
    StepSeconds(5.5f);
    booth.StopPhoneBoothAndTakeOrder();
    booth.DeclinePhoneBoothRequest();
    EXPECT_FALSE(booth.customerMainCanvas->activeSelf());
    EXPECT_FALSE(booth.waitingForOrder) << "no hidden order keeps taking items";
    EXPECT_FALSE(booth.UpdateOrderList(MakeItem(K::burgers)));
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::isWaitingToActivate);
    StepSeconds(5.1f);
    EXPECT_EQ(booth.phoneBoothStatus, PhoneBoothStatus::ActivatedRV);
}

struct OrderSizeCase {
    const char* name;
    int kinds;
    int minItems, maxItems;
    size_t maxLines;
    friend void PrintTo(const OrderSizeCase& c, std::ostream* os) { *os << c.name; }
};

class BoothOrderSizeTest : public PhoneBoothTest,
                           public ::testing::WithParamInterface<OrderSizeCase> {};

TEST_P(BoothOrderSizeTest, OrdersHoldFiveToThreePerKindPlusFourItems) {
    const OrderSizeCase& c = GetParam();
    Mernix::Instance().remote().LoadText(R"({"I_MAX_ORDER": 8})", "test");
    std::vector<K> kinds{K::burgers, K::coke, K::fries};
    // Keeps the first kinds of the list, so two kinds means burgers and coke.
    kinds.resize(size_t(c.kinds));
    PhoneBooth& booth = AddBooth(kinds);
    int smallest = 1000, largest = 0;
    size_t mostLines = 0;
    for (int call = 0; call < 300; ++call) {
        // Nothing is served between calls, so each one must replace the unfinished order; if lines
        // piled up, the largest total would pass its limit.
        booth.StopPhoneBoothAndTakeOrder();
        int items = Items(booth);
        smallest = std::min(smallest, items);
        largest = std::max(largest, items);
        mostLines = std::max(mostLines, booth.orderList.size());
        EXPECT_GE(booth.orderList.size(), 1u);
        for (auto& l : booth.orderList)
            EXPECT_GT(l->requiredNumber, 0) << "no empty line";
    }
    EXPECT_EQ(smallest, c.minItems);
    EXPECT_EQ(largest, c.maxItems);
    EXPECT_EQ(mostLines, c.maxLines);
}

// The upper limit is three items per kind plus four: 3 * 2 + 4 = 10 and 3 * 3 + 4 = 13. The lower
// limit stays at 5.
INSTANTIATE_TEST_SUITE_P(MaxOrder8, BoothOrderSizeTest,
                         ::testing::Values(OrderSizeCase{"TwoKinds", 2, 5, 10, 2},
                                           OrderSizeCase{"ThreeKinds", 3, 5, 13, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sy::test
