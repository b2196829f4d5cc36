/*
 * Plays a premium order line in simulated time and checks how VIP and birthday customers are held,
 * accepted, paid for and sent away. Each test sets the manager's timings or odds, builds the line
 * with PremiumLine, then either waits for a customer to reach the counter or turns one into a
 * special customer by hand. Payments are measured as the growth of the money spot around one
 * serving, so the line and its spot must exist before anyone is served. Time moves only when a
 * test steps it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/DVR.h"
#include "core/GamePreferences.h"
#include "platform/sdk/Mernix.h"
#include "support/LineField.h"

namespace sy::test {
namespace {

using K = PickupGameTyps;

// One premium line of one-burger orders whose every arrival may be special.
class VipPartyTest : public LineField {
  protected:
    // Must run before SpotTotal or ServeAndCollectPayment, because it sets the spot they read.
    // With burgers earning 2 each, the expected payment is 2 per item plus the tip.
    QueManager& PremiumLine(int maxCustomers = 1) {
        manager().itemUpgrades[0]->itemEarning = 2;  // burgers
        spot = &AddMoneySpot();
        AddShopStation(K::burgers);
        return AddLine({.queTimer = 0.2f,
                        .maxCustomers = maxCustomers,
                        .minimumOrder = 1,
                        .maximumOrder = 2,
                        .premium = true});
    }

    int SpotTotal() const {
        int sum = 0;
        for (int v : BundleValues(*spot))
            sum += v;
        return sum;
    }

    // Serves the customer; the coins it pays onto the money spot once its bundles have landed.
    int ServeAndCollectPayment(Customer& customer) {
        // The difference is taken because coins from earlier customers may still lie on the spot.
        // It is right only if nobody else pays during the two seconds stepped here.
        int before = SpotTotal();
        Serve(customer);
        StepSeconds(2.0f);
        return SpotTotal() - before;
    }

    MoneyCollector* spot = nullptr;

    static void NoAdvertVips() {
        Mernix::Instance().remote().LoadText(R"({"B_VIP_CUSTOMER_RV": false})", "test");
    }

    // The counter customer once it stands there with its order built (shown or held back).
    Customer* CounterCustomer(QueManager& line, float seconds = 20.0f) {
        // Steps until the line's counter reference is set or the time is up. A timeout gives null,
        // so callers assert the result before using it.
        bool there = RunUntil([&] { return bool(line.characterInOrderSatus); }, seconds);
        return there ? line.characterInOrderSatus.get() : nullptr;
    }
};

TEST_F(VipPartyTest, AdvertVipTakesNothingUntilAcceptedThenWaitsWithoutLimit) {
    QueManager& line = PremiumLine();
    // The loop below covers arrivals one to four, so the draw gets a second chance if the third
    // customer stays plain.
    manager().VIP_PercentageAppearance = 99;
    Customer* vip = nullptr;
    // The line's third arrival at the earliest is a VIP; the first two are served.
    for (int served = 0; served < 4 && !vip; ++served) {
        Customer* c = CounterCustomer(line);
        ASSERT_NE(c, nullptr);
        if (c->isVIP) {
            vip = c;
            break;
        }
        StepSeconds(0.5f);
        Serve(*c);
    }
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(line.hasVIP);
    EXPECT_TRUE(vip->VIP_Crown->activeSelf());
    EXPECT_TRUE(vip->particle_Sparkle->activeSelf());
    // Until the request is accepted, a burger offered to the VIP is refused, even though burgers
    // are what the line sells.
    EXPECT_FALSE(vip->UpdateOrderList(MakeItem(K::burgers)));
    EXPECT_EQ(vip->VIP_Tip, 25) << "restaurant 0 with the default reward of 25";

    // The reference is tested after the long wait, before it is dereferenced; the raw pointer
    // could not show that the customer had gone.
    Ref<Customer> held(vip);
    line.AcceptVIP();
    EXPECT_TRUE(vip->waitingForOrder);
    EXPECT_FALSE(vip->VIP_Crown->activeSelf());
    StepSeconds(120.0f);
    ASSERT_TRUE(held) << "an accepted advert VIP waits as long as it takes";
    EXPECT_TRUE(held->waitingForOrder);
    // The order size is drawn, so it is counted before serving changes it. Two burgers, for
    // example, must pay 2 x 2 + 25 = 29.
    int items = 0;
    for (auto& l : held->orderList)
        items += l->requiredNumber;
    EXPECT_EQ(ServeAndCollectPayment(*held), 2 * items + 25);
    EXPECT_FALSE(line.hasVIP) << "the line forgets its VIP when it leaves";
}

struct VipTimerCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    float serveAfter;  // seconds after the order shows
    bool paysTip;
    // GoogleTest finds this by argument-dependent lookup; without it a failing case would be
    // printed as raw bytes.
    friend void PrintTo(const VipTimerCase& c, std::ostream* os) { *os << c.name; }
};

class VipTimerTest : public VipPartyTest, public ::testing::WithParamInterface<VipTimerCase> {};

TEST_P(VipTimerTest, NoAdvertVipLeavesWhenItsBarRunsOut) {
    const VipTimerCase& c = GetParam();
    NoAdvertVips();
    manager().VIP_WaitTime = 30.0f;
    QueManager& line = PremiumLine();
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    // Turn the served customer into an accepted no-advert VIP, as an arrival would be.
    customer->SetVIPCharacter();
    // Fixed by hand so that the payment below does not hang on the restaurant level.
    customer->VIP_Tip = 25;
    EXPECT_TRUE(customer->VIP_Activated);
    customer->ActivateMyOrder();
    EXPECT_TRUE(customer->VIP_Bar->activeSelf());
    Ref<Customer> vip(customer);
    StepSeconds(15.0f);
    // 15 of 30 seconds leave half the bar.
    EXPECT_NEAR(vip->VIP_Fill_Bar->fillAmount, 0.5f, 0.01f);
    // The cases straddle the 30 seconds: 14 more give 29, and 15.05 more give 30.05.
    StepSeconds(c.serveAfter - 15.0f);
    ASSERT_TRUE(vip);
    if (c.paysTip) {
        ASSERT_FALSE(vip->DoneBuying());
        // The smallest order is one burger, hence a tip of 25 plus at least 2.
        EXPECT_GE(ServeAndCollectPayment(*vip), 25 + 2);
    } else {
        EXPECT_FALSE(vip->DoneBuying());
        EXPECT_TRUE(vip->GoToEndingPos()) << "it walks out unserved";
        EXPECT_EQ(vip->MoneyCountEarn(), 0) << "nothing received, nothing paid, no tip";
        EXPECT_EQ(line.VipContinuouseSkip(), 0) << "a timeout is not a decline";
    }
}

INSTANTIATE_TEST_SUITE_P(Bar, VipTimerTest,
                         ::testing::Values(VipTimerCase{"ServedAt29", 29.0f, true},
                                           VipTimerCase{"GoneAt30", 30.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VipPartyTest, PartyTurnsTheLineIntoGuestsAndTheEndRestoresEveryone) {
    QueManager& line = PremiumLine(3);
    Customer* kid = CounterCustomer(line);
    ASSERT_NE(kid, nullptr);
    // Three are needed: index 0 is at the counter, 1 becomes the VIP and 2 stays plain.
    ASSERT_TRUE(RunUntil([&] { return line.peopleInQue.size() == 3; }, 20.0f));
    Customer& vipBehind = *line.peopleInQue[1];
    vipBehind.SetVIPCharacter();
    // The customer was changed directly, so the line's own flag is set too; otherwise the later
    // check that it is cleared would prove nothing.
    line.hasVIP = true;
    Customer& plainBehind = *line.peopleInQue[2];

    // The counter customer asks for a party; accepting it starts party time.
    kid->isBirthdayKid = true;
    // Cleared so that finding it set after the acceptance shows a change.
    kid->waitingForOrder = false;
    kid->ActivateMyOrder();
    EXPECT_TRUE(kid->partyTime_Icon->activeSelf());
    EXPECT_EQ(kid->birthday_Tip, 5) << "the default reward of 25 divided by 5";
    line.ActivatePartyTimeCustomer();
    EXPECT_TRUE(manager().partyActive);
    EXPECT_TRUE(line.VipOnCooldown());
    EXPECT_TRUE(kid->waitingForOrder);
    EXPECT_LE(kid->orderList.size(), 2u);
    for (auto& l : kid->orderList)
        EXPECT_EQ(l->requiredNumber, 1);

    EXPECT_FALSE(vipBehind.isVIP) << "a VIP in line becomes a guest";
    EXPECT_FALSE(line.hasVIP) << "and the line forgets it, so VIPs can come again";
    EXPECT_FALSE(vipBehind.VIP_skinElements[0]->activeSelf());
    StepSeconds(1.2f);
    EXPECT_NEAR(plainBehind.skinHolder->transform().localScale().x, 0.75f, 1e-3f);

    manager().StopPartyTime();
    EXPECT_FALSE(manager().partyActive);
    StepSeconds(1.2f);
    // The former VIP and the plain guest must both end at full size with no birthday look left.
    for (Customer* c : {&vipBehind, &plainBehind}) {
        EXPECT_NEAR(c->skinHolder->transform().localScale().x, 1.2f, 1e-3f);
        EXPECT_FALSE(c->isBirthdayKid);
        for (auto& look : c->birthDaySkinElements)
            EXPECT_FALSE(look->activeSelf());
    }
}

TEST_F(VipPartyTest, AVipTurnedGuestPaysThePartyTipNotTheVipTip) {
    QueManager& line = PremiumLine();
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    customer->SetVIPCharacter();
    customer->VIP_Activated = true;
    customer->VIP_Tip = 25;
    manager().ActivatePartyTime();
    // Counted after the party starts, in case that changes the order. Two burgers then pay 9,
    // where the VIP tip would make it 29.
    int items = 0;
    for (auto& l : customer->orderList)
        items += l->requiredNumber;
    EXPECT_EQ(ServeAndCollectPayment(*customer), 2 * items + 5);
}

TEST_F(VipPartyTest, AnUnansweredRequestLeavesAfterItsWaitWhileThePlayerIsAway) {
    manager().VIP_WaitTime = 20.0f;
    QueManager& line = PremiumLine();
    ASSERT_TRUE(RunUntil([&] { return !line.peopleInQue.empty(); }, 2.0f));
    // Marked while still in the queue, so the request comes up by itself on reaching the counter.
    line.peopleInQue[0]->isBirthdayKid = true;
    Customer* kid = CounterCustomer(line);
    ASSERT_NE(kid, nullptr);
    Ref<Customer> waiting(kid);
    // 19 seconds fall short of the 20 second wait, and the next 1.5 carry it past.
    StepSeconds(19.0f);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->GoToEndingPos());
    StepSeconds(1.5f);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->GoToEndingPos()) << "the line is not held for ever";
    EXPECT_TRUE(RunUntil(
        [&] { return line.characterInOrderSatus && line.characterInOrderSatus != waiting; }, 20.0f))
        << "the next customer is served";
}

TEST_F(VipPartyTest, VipTipsGrowWithTheRestaurant) {
    // The tip grows by half of 25 per level: 25, 37.5 and 50, with the fraction dropped.
    for (auto [level, tip] : {std::pair{0, 25}, {1, 37}, {2, 50}}) {
        GamePreferences::SetLevel(level);
        GameObject& o =
            world->Instantiate(CustomerTemplate(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        o.GetComponent<Customer>()->SetVIPCharacter();
        Step();
        EXPECT_EQ(o.GetComponent<Customer>()->VIP_Tip, tip) << "restaurant " << level;
    }
}

}  // namespace
}  // namespace sy::test
