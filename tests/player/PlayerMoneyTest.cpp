/*
 * Checks how coins leave and enter the player's wallet: payment on a purchase spot, the credit for
 * a bundle, and queued coins that fly to the wallet. Payment tests set the balance through the
 * static GamePreferences calls, advance the world frame by frame and read the balance back. They
 * depend on an order: the spot gets its first frame, the avatar arrives with the finger held, and
 * then the finger is lifted, so payment starts on a known frame. One wallet coin is shown to the
 * player as 20, so balances and label texts differ by that factor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePreferences.h"
#include "core/SaveManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "support/Playfield.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

using GP = GamePreferences;

// A run of equal payment steps.
struct StepRun {
    int step;
    int count;
    bool operator==(const StepRun&) const = default;
};

// Lets GoogleTest print a failed comparison readably. The count comes first, so {10, 5}, a step of
// 10 paid five times, prints as "5 x 10".
std::ostream& operator<<(std::ostream& os, const StepRun& r) {
    return os << r.count << " x " << r.step;
}

class PlayerMoneyTest : public test::Playfield {
  protected:
    void SetUp() override {
        Playfield::SetUp();
        // The coin prefab has to be registered before a payment throws one. The HUD label below is
        // also named "Money", but as a child of the HUD it is not among the root objects that
        // LiveCoins counts.
        world->resources().Register(Template(
            "Money", [](GameObject& coin) { coin.transform().setLocalScale(glm::vec3(0.2f)); }));
        hud = &AddHud();
        hud->commonGameMoney = hud->gameObject().CreateChild("Money").AddComponent<Text>();
        avatar = AddAvatar({0, 0, 0});
        player = avatar.player;
        Step(5);
    }

    // A purchase spot priced by the scene, whose coins land at its own origin.
    LockerItems& AddSpot(int price, bool adLocked = false, glm::vec3 at = {0, 0, 8}) {
        GameObject& zone = AddZone("LockedItem", at);
        LockerItems& spot = zone.AddComponent<LockerItems>();
        spot.lockerType = LockerType::Que;
        spot.requiredMoney = price;
        spot.isAdLocked = adLocked;
        spot.posToJump = zone;
        spot.imageLockerFill = zone.CreateChild("Fill").AddComponent<Image>();
        SaveManager::Instance->savedItems.emplace_back(spot);  // its own saved price
        // Gives the new spot its first frame before a test relies on it.
        Step();
        return spot;
    }

    // Walks onto the spot and lifts the finger; payment starts on the next frame.
    void StandOn(LockerItems& spot) {
        // Arriving with the finger held keeps payment from starting during the move, so the wallet
        // is still whole when this helper returns.
        HoldFinger();
        Teleport(*player, spot.transform().position());
        Step(2);
        world->input().SetPointer(false, {100.0f, 100.0f});
        Step();
    }

    // The wallet's drop on each frame, as runs of equal steps, until a frame pays nothing.
    std::vector<StepRun> PaidRuns() {
        std::vector<StepRun> runs;
        // The cap keeps a payment that never stops from hanging the test. The longest case in the
        // table below needs 105 paying frames.
        for (int frame = 0; frame < 1000; ++frame) {
            const int before = GP::GetGameCoins();
            Step();
            const int paid = before - GP::GetGameCoins();
            if (paid == 0) break;
            // Equal neighbours are merged, so drops of 10, 10 and 5 become {10, 2}, {5, 1}.
            if (!runs.empty() && runs.back().step == paid) {
                ++runs.back().count;
            } else {
                runs.push_back({paid, 1});
            }
        }
        return runs;
    }

    // Counts the thrown coins still in the air. A coin already marked for destruction can still be
    // listed among the roots, so it is skipped.
    int LiveCoins() const {
        int count = 0;
        for (int i = 0; i < world->rootCount(); ++i)
            count += world->root(i).name() == "Money" && !world->root(i).destroyPending();
        return count;
    }

    UIController* hud = nullptr;
    test::AvatarParts avatar;
    PlayerController* player = nullptr;
};

TEST_F(PlayerMoneyTest, PaymentStepFollowsTheWalletAndTheRemainingPrice) {
    struct Case {
        int wallet;
        int price;
        std::vector<StepRun> runs;
        int walletAfter;
        int priceAfter;
    };
    // Wallet and remaining price both influence the step. 1000 coins for 350 pay 25 x 10 until 100
    // is owed, 16 x 5 until 20 is owed, then 20 x 1. 150 coins for 250 pay 5 x 10 until the wallet
    // holds 100, then drop straight to 1 although 200 is still owed.
    const std::vector<Case> cases = {
        {150, 250, {{10, 5}, {1, 100}}, 0, 100},
        {500, 60, {{5, 8}, {1, 20}}, 440, 0},
        {15, 60, {{1, 15}}, 0, 45},
        {1000, 350, {{10, 25}, {5, 16}, {1, 20}}, 650, 0},
        {21, 30, {{5, 1}, {1, 16}}, 0, 9},
        {0, 60, {}, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wallet) + " coins for " + std::to_string(c.price));
        LockerItems& spot = AddSpot(c.price);
        GP::SetCoins(c.wallet);
        StandOn(spot);
        // Standing on a spot pays from the frame after the finger is lifted.
        EXPECT_EQ(GP::GetGameCoins(), c.wallet);
        EXPECT_EQ(PaidRuns(), c.runs);
        EXPECT_EQ(GP::GetGameCoins(), c.walletAfter);
        EXPECT_EQ(spot.requiredMoney, c.priceAfter);
        // The spot is bought only when nothing is owed. If the wallet runs out first, the rest
        // stays as its price: 15 coins for 60 leave 45.
        EXPECT_EQ(spot.buildingAquired, c.priceAfter == 0);
        EXPECT_EQ(hud->commonGameMoney->text, GP::FormatNumberText(c.walletAfter * 20));
        // The next case puts its spot in the same place, so the avatar walks off and this spot is
        // destroyed first.
        Teleport(*player, {0, 0, 0});
        Step(2);
        world->Destroy(spot.gameObject());
        Step(40);  // thrown coins land
    }
}

TEST_F(PlayerMoneyTest, StepNeverExceedsTheWalletOrThePrice) {
    // The ranges run past 20 and 100, where the table above changes its step, so both sides of
    // each change are tried for wallet and price.
    for (int wallet = 1; wallet <= 130; ++wallet)
        for (int price = 1; price <= 130; ++price) {
            const int step = PlayerController::PaymentStep(wallet, price);
            ASSERT_LE(step, wallet) << wallet << " " << price;
            ASSERT_LE(step, price) << wallet << " " << price;
        }
}

TEST_F(PlayerMoneyTest, EachStepThrowsACoinThatLandsOnTheSpot) {
    LockerItems& spot = AddSpot(60);
    GP::SetCoins(15);
    StandOn(spot);
    Step(5);
    EXPECT_EQ(GP::GetGameCoins(), 10);
    EXPECT_EQ(LiveCoins(), 5);
    // These are 18 frames at 60 per second. The last 10 coins leave in the first 10 of them, and
    // the oldest coin has then flown about 22 of its 30 frames, so all 15 are still in the air.
    StepSeconds(0.3f);
    EXPECT_EQ(GP::GetGameCoins(), 0);
    EXPECT_EQ(LiveCoins(), 15);  // half a second in the air each
    StepSeconds(0.5f);
    EXPECT_EQ(LiveCoins(), 0);
}

TEST_F(PlayerMoneyTest, EmptyWalletAndAdLockedSpotsTakeNothing) {
    LockerItems& free = AddSpot(300, true);
    // The wallet could cover the price of 300, so only the ad lock can hold the payment back.
    GP::SetCoins(1000);
    StandOn(free);
    StepSeconds(3.0f);
    EXPECT_EQ(GP::GetGameCoins(), 1000);
    EXPECT_EQ(LiveCoins(), 0);
    EXPECT_FALSE(free.buildingAquired);
    // Standing fills its advertisement timer instead (the SDK has one ready).
    EXPECT_GE(free.CurrentTimeForAdWatch(), free.timeForAdWatchDefault);

    Teleport(*player, {0, 0, 0});
    Step(2);
    world->Destroy(free.gameObject());
    LockerItems& paid = AddSpot(50);
    GP::SetCoins(0);
    StandOn(paid);
    StepSeconds(1.0f);
    EXPECT_EQ(paid.requiredMoney, 50);
    EXPECT_EQ(LiveCoins(), 0);
}

TEST_F(PlayerMoneyTest, LeavingTheSpotStopsThePayment) {
    LockerItems& spot = AddSpot(100);
    GP::SetCoins(50);
    StandOn(spot);
    Step(4);
    Teleport(*player, {0, 0, 0});
    Step(2);
    // Read after the exit has been processed; how many frames paid before it does not matter to
    // the test.
    const int left = GP::GetGameCoins();
    EXPECT_LT(left, 50);
    StepSeconds(1.0f);
    EXPECT_EQ(GP::GetGameCoins(), left);
    // Wallet and price move by the same amount: 20 coins paid would leave 30 in the wallet and 80
    // owed.
    EXPECT_EQ(spot.requiredMoney, 100 - (50 - left));
}

TEST_F(PlayerMoneyTest, AfterABuyTheNextSpotWaitsForTheLiftedFinger) {
    LockerItems& first = AddSpot(5);
    LockerItems& second = AddSpot(40, false, {8, 0, 8});
    GP::SetCoins(100);
    StandOn(first);
    Step(10);
    ASSERT_TRUE(first.buildingAquired);
    EXPECT_FALSE(player->currentLockerItem);
    EXPECT_EQ(player->fillingType, CurrentFillType::none);

    HoldFinger();  // steered onto the next spot
    Teleport(*player, second.transform().position());
    StepSeconds(0.5f);
    // Entering makes the spot current even while steering; only the payment waits for the finger.
    EXPECT_EQ(player->currentLockerItem.get(), &second);
    EXPECT_EQ(GP::GetGameCoins(), 95);
    world->input().SetPointer(false, {100.0f, 100.0f});
    StepSeconds(0.5f);
    EXPECT_LT(GP::GetGameCoins(), 95);
}

TEST_F(PlayerMoneyTest, BundleCreditsItsCoinsAndFloatsTheirShownValue) {
    GameObject& canvas = world->CreateObject("MoneyTexts");
    player->canvasUIText = canvas;
    player->moneyTextTemplate = Template("MoneyText", [](GameObject& label) {
        label.AddComponent<RectTransform>().anchoredPosition = {30.0f, 0.0f};
        label.AddComponent<Text>();
    });
    const int coins = GP::GetGameCoins();
    const int earned = GP::GetAnalyticsGameCoins();

    player->AddMoneyToPlayerFromPile(3);
    EXPECT_EQ(GP::GetGameCoins(), coins + 3);
    EXPECT_EQ(GP::GetAnalyticsGameCoins(), earned + 3);
    EXPECT_EQ(hud->commonGameMoney->text, GP::FormatNumberText((coins + 3) * 20));
    ASSERT_EQ(canvas.childCount(), 1);
    GameObject& label = canvas.child(0);
    // Three coins at 20 each.
    EXPECT_EQ(label.GetComponent<Text>()->text, "$60");

    // The label climbs 200 units and keeps its x. At 0.3 s it is partly faded but still there, and
    // by 0.4 s it has been removed.
    StepSeconds(0.3f);
    EXPECT_EQ(label.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(30.0f, 200.0f));
    EXPECT_LT(label.GetComponent<Text>()->alpha(), 1.0f);
    StepSeconds(0.1f);
    EXPECT_EQ(canvas.childCount(), 0);
}

TEST_F(PlayerMoneyTest, QueuedCoinsFlyIntoTheWalletOneCoinEach) {
    // A Ref tests false once its object is destroyed, which is how the last loop sees that the
    // landed coins are gone.
    std::vector<Ref<GameObject>> coins;
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = world->CreateObject("BoothCoin");
        coin.transform().setPosition({2.0f * float(i), 0.0f, 5.0f});
        player->AddMoneyToWallet(coin);
        coins.emplace_back(coin);
    }
    EXPECT_EQ(player->moneyCollectedList.size(), 3u);
    const int before = GP::GetGameCoins();

    // Holding F flies them, as the phone booth does once its coins have landed.
    world->input().SetKeyHeld(Key::F, true);
    Step();
    world->input().SetKeyHeld(Key::F, false);
    // Take-off empties the queue and hangs the coins under the wallet anchor, but the balance
    // rises only when they land.
    EXPECT_TRUE(player->moneyCollectedList.empty());
    for (const Ref<GameObject>& coin : coins)
        EXPECT_EQ(coin->parent(), player->walletPosition.get());
    EXPECT_EQ(GP::GetGameCoins(), before);

    StepSeconds(0.25f);
    EXPECT_EQ(GP::GetGameCoins(), before + 3);
    for (const Ref<GameObject>& coin : coins)
        EXPECT_FALSE(coin);

    player->AnimateMoneyEarned();  // nothing queued: nothing more
    StepSeconds(0.5f);
    EXPECT_EQ(GP::GetGameCoins(), before + 3);
}

// A coin's credit rides on its flight: a coin gone before it lands is not paid, and the others
// still are (the sanitizer build sees a stale coin).
TEST_F(PlayerMoneyTest, ACoinDestroyedInFlightIsNotCredited) {
    // Plain pointers are enough, because only the middle one is used again, one frame after
    // take-off while that coin still exists.
    std::vector<GameObject*> coins;
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = world->CreateObject("BoothCoin");
        player->AddMoneyToWallet(coin);
        coins.push_back(&coin);
    }
    const int before = GP::GetGameCoins();
    player->AnimateMoneyEarned();
    Step();
    world->Destroy(*coins[1]);
    StepSeconds(0.5f);
    EXPECT_EQ(GP::GetGameCoins(), before + 2);
}

}  // namespace
}  // namespace sy
