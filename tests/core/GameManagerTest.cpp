/*
 * Checks what GameManager sets up from stored progress and how it answers and changes that
 * progress afterwards. Build wires an inactive game object and switches it on last, so the manager
 * wakes with its lists filled. Stored levels load on the first frame, while a restore routine
 * brings back spots and hired assistants over several frames, so stored progress has to be written
 * before the first Step. Item rows are found by kind but saved under their index in the list, and
 * several tests pin that difference down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/GlobalVariables.h"
#include "core/MinimalScene.h"
#include "core/Money.h"
#include "core/SaveManager.h"
#include "staff/Waiter.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

using GP = GamePreferences;

// Rides along with the assistant in the template; remembers where it woke and what the
// assistant knew of its restaurant by then.
struct WaiterStandIn : Component {
    GameObject* parentAtAwake = nullptr;
    LevelInfo* shopAtAwake = nullptr;
    int restaurantAtAwake = -1;
    void Awake() override {
        parentAtAwake = gameObject().parent();
        Waiter* waiter = GetComponent<Waiter>();
        shopAtAwake = waiter ? waiter->shopForWaiter.get() : nullptr;
        restaurantAtAwake = waiter ? waiter->restaurantID : -1;
    }
};

class GameManagerTest : public ::testing::Test {
  protected:
    // The order fixes the row indices the storage keys use: burgers 0, coke 1, fries 2, taco 3,
    // corn 4.
    static constexpr PickupGameTyps kKinds[] = {PickupGameTyps::burgers, PickupGameTyps::coke,
                                                PickupGameTyps::fries, PickupGameTyps::taco,
                                                PickupGameTyps::corn};

    // Restaurant r stands at (10 r, 0, 0) with its spawn point at local (1, 0, 2).
    void Build(int restaurants = 2, int spots = 6) {
        world.CreateObject("Globals").AddComponent<GlobalVariables>();
        GameObject& game = world.CreateObject("Game");
        // Components on an inactive object do not wake yet, which gives time to fill the lists the
        // manager reads when it does.
        game.SetActive(false);
        SaveManager& save = game.AddComponent<SaveManager>();
        for (int i = 0; i < spots; ++i) {
            GameObject& spot = world.CreateObject("Spot" + std::to_string(i));
            spot.SetActive(false);
            save.savedItems.emplace_back(spot.AddComponent<LockerItems>());
        }
        manager = &game.AddComponent<GameManager>();
        for (int r = 0; r < restaurants; ++r)
            AddRestaurant(game, r);
        for (PickupGameTyps kind : kKinds)
            manager->itemUpgrades.push_back(Row(kind, 2.0f));
        manager->waiterPrefab = Template(
            "Waiter",
            [](GameObject& root) {
                root.AddComponent<WaiterStandIn>();
                root.AddComponent<Waiter>();
            },
            false);
        game.SetActive(true);
    }

    // Adds one entry to each of three lists, so index r means the same restaurant in shops, speed
    // lockers and capacity lockers.
    void AddRestaurant(GameObject& game, int r) {
        GameObject& root = game.CreateChild("Restaurant" + std::to_string(r));
        root.transform().setLocalPosition({10.0f * float(r), 0.0f, 0.0f});
        LevelInfo& shop = root.AddComponent<LevelInfo>();
        GameObject& spawn = root.CreateChild("Spawn");
        spawn.transform().setLocalPosition({1.0f, 0.0f, 2.0f});
        shop.botSpawnPoint = spawn;
        manager->shopsInGame.push_back(shop);
        manager->lockerWaiterSpeed.push_back(world.CreateObject("SpeedLock" + std::to_string(r)));
        manager->lockerWaiterCapacity.push_back(world.CreateObject("CapLock" + std::to_string(r)));
    }

    // Prices and earnings grow with the number of the kind, so a value taken from the wrong row
    // shows: fries, number 2, earn 3 and cost 202 for a worker.
    static std::shared_ptr<GameItemGenProperties> Row(PickupGameTyps kind, float baseSeconds) {
        auto row = std::make_shared<GameItemGenProperties>();
        row->itemType = kind;
        row->itemGenerationBaseSpeed = baseSeconds;
        row->itemEarning = int(kind) + 1;
        row->generatorBasePrice = 100 + int(kind);
        row->itemWorkerBasePrice = 200 + int(kind);
        row->spriteImageIcon = NameOf(kind);
        return row;
    }

    // Looks only at direct children of the restaurant that carry the template's name, so an
    // assistant under another parent does not count.
    std::vector<GameObject*> Waiters(int restaurant) const {
        std::vector<GameObject*> out;
        GameObject& shop = manager->shopsInGame[std::size_t(restaurant)]->gameObject();
        for (int i = 0; i < shop.childCount(); ++i)
            if (shop.child(i).name() == "Waiter") out.push_back(&shop.child(i));
        return out;
    }

    World world;
    test::LogCapture log;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, FreshGameStartsWithThirtyCoinsEarned) {
    BuildMinimalScene(world);
    ASSERT_NE(GameManager::instance, nullptr);
    world.Step();
    EXPECT_EQ(GP::GetGameCoins(), 30);
    EXPECT_EQ(GP::GetAnalyticsGameCoins(), 30);
    // The shown amount is scaled: 30 coins appear as 600, twenty for each coin.
    EXPECT_EQ(GP::FormatNumberText(
                  Money::Shown(GP::GetGameCoins(), GameManager::instance->baseGameMoneyDevisor)),
              "600");
    // front() is evaluated only when the expectation fails, so an empty list is never asked for
    // its first entry.
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

// Only a store without its first-launch marker and wallet is new; no restored spot (a level
// without spots, rows of the wrong type) must never reset a wallet.
TEST(GameManagerWalletTest, AnExistingStoresWalletIsNeverReset) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int coins, earned;
    };
    std::vector<Case> cases{
        {"empty store", [] {}, 30, 30},
        {"wallet, no marker", [] { GP::SetCoins(500); GP::SetAnalyticsCoins(900); }, 500, 900},
        {"marker, spent wallet", [] { GP::SetFirstTimeEntry(1); GP::SetCoins(0); }, 0, 0},
        {"spot row of the wrong type",
         [] {
             GP::SetFirstTimeEntry(1);
             GP::SetCoins(500);
             GP::SetAnalyticsCoins(900);
             PlayerPrefs::SetString("aquiredBuilding0", "yes");
         },
         500, 900},
    };
    for (const Case& c : cases) {
        World world;
        // Has to run after the world exists, because preferences are written into the current
        // world's store, and before the scene can decide whether that store is new.
        c.store();
        BuildMinimalScene(world);
        world.StepFrames(3);
        EXPECT_EQ(GP::GetGameCoins(), c.coins) << c.what;
        EXPECT_EQ(GP::GetAnalyticsGameCoins(), c.earned) << c.what;
    }
}

TEST_F(GameManagerTest, StoredSpotsAreRestoredOnePerFrameAndKeepTheWallet) {
    // Spots 3 and 4 lie between the two stored ones; the frames below show that skipping them
    // takes no frame of its own.
    GP::SetIsBuildingAquired(2, 1);
    GP::SetIsBuildingAquired(5, 1);
    GP::SetCoins(500);
    GP::SetAnalyticsCoins(900);
    GP::AddNumberOfAssitants(0);
    Build();

    // Each restored spot is switched on, then acquired a frame later.
    auto spot = [&](int i) -> LockerItems& { return *SaveManager::Instance->savedItems[i]; };
    // Frame 1 switches spot 2 on, frame 2 acquires it and switches spot 5 on, frame 3 acquires
    // spot 5.
    world.Step();
    EXPECT_TRUE(spot(2).gameObject().activeSelf());
    EXPECT_FALSE(spot(2).buildingAquired);
    EXPECT_FALSE(spot(5).gameObject().activeSelf());
    world.Step();
    EXPECT_TRUE(spot(2).buildingAquired);
    EXPECT_TRUE(spot(5).gameObject().activeSelf());
    EXPECT_FALSE(spot(5).buildingAquired);
    world.Step();
    EXPECT_TRUE(spot(5).buildingAquired);
    for (int i : {0, 1, 3, 4})
        EXPECT_FALSE(spot(i).gameObject().activeSelf()) << i;

    // Two one-frame waits (frames 1 and 2) come before the assistant's 0.1 s.
    world.StepFrames(5);
    EXPECT_TRUE(Waiters(0).empty());
    world.StepFrames(2);
    EXPECT_EQ(Waiters(0).size(), 1u);
    EXPECT_FALSE(manager->IsCoroutineRunning("RestoreRoutine"));
    EXPECT_EQ(GP::GetGameCoins(), 500);
    EXPECT_EQ(GP::GetAnalyticsGameCoins(), 900);
}

TEST_F(GameManagerTest, HiredAssistantsReturnOneEveryTenthOfASecond) {
    PlayerPrefs::SetInt("numberOfAssitants0", 1);
    PlayerPrefs::SetInt("numberOfAssitants1", 2);
    Build(3);
    // One assistant is due every 0.1 s, whichever restaurant it belongs to: at 0.15 s only the
    // first is back, and at 0.35 s the other two have followed.
    world.StepSeconds(0.15);
    EXPECT_EQ(Waiters(0).size(), 1u);
    EXPECT_EQ(Waiters(1).size(), 0u);
    world.StepSeconds(0.2);
    EXPECT_EQ(Waiters(0).size(), 1u);
    EXPECT_EQ(Waiters(1).size(), 2u);
    EXPECT_EQ(Waiters(2).size(), 0u);
    // Upgrade lockers go away once a restaurant has an assistant; restaurant 2 hired none and
    // keeps its speed locker.
    EXPECT_FALSE(manager->lockerWaiterSpeed[1]->activeSelf());
    EXPECT_FALSE(manager->lockerWaiterCapacity[0]->activeSelf());
    EXPECT_TRUE(manager->lockerWaiterSpeed[2]->activeSelf());
    EXPECT_EQ(GP::GetGameCoins(), 30);  // nothing bought
}

TEST_F(GameManagerTest, AddedAssistantWakesInItsRestaurantAtTheSpawnPoint) {
    Build(2);
    world.Step();
    manager->ActivateWaiterInLevel(1);
    std::vector<GameObject*> added = Waiters(1);
    ASSERT_EQ(added.size(), 1u);
    GameObject& waiter = *added.front();
    EXPECT_TRUE(waiter.activeInHierarchy());
    // Restaurant 1 stands at x = 10 and its spawn point adds (1, 0, 2), which makes (11, 0, 2).
    EXPECT_EQ(waiter.transform().position(), glm::vec3(11.0f, 0.0f, 2.0f));
    ASSERT_NE(waiter.GetComponent<WaiterStandIn>(), nullptr);
    const WaiterStandIn& woke = *waiter.GetComponent<WaiterStandIn>();
    // These three show that parent, shop and restaurant number are set before the assistant wakes,
    // so its Awake may rely on them.
    EXPECT_EQ(woke.parentAtAwake, &manager->shopsInGame[1]->gameObject());
    EXPECT_EQ(woke.shopAtAwake, manager->shopsInGame[1].get());
    EXPECT_EQ(woke.restaurantAtAwake, 1);
    ASSERT_EQ(manager->shopsInGame[1]->waiterInShop.size(), 1u);
    EXPECT_EQ(manager->shopsInGame[1]->waiterInShop[0].get(), waiter.GetComponent<Waiter>());
    EXPECT_TRUE(manager->shopsInGame[0]->waiterInShop.empty());
    EXPECT_FALSE(manager->lockerWaiterSpeed[1]->activeSelf());
    EXPECT_FALSE(manager->lockerWaiterCapacity[1]->activeSelf());
    EXPECT_TRUE(manager->lockerWaiterSpeed[0]->activeSelf());

    log.Clear();
    // Only restaurants 0 and 1 exist; an index outside the list is reported.
    manager->ActivateWaiterInLevel(5);
    EXPECT_TRUE(log.AnyProblemMentions("restaurant 5"));
}

TEST_F(GameManagerTest, GeneratorTimeLosesTwoHundredthsPerLevelDownToTheFloor) {
    Build();
    world.Step();
    struct Case {
        float base;
        int level;
        float expected;
    };
    // Each level takes 0.02 s off the base: 2 - 62 x 0.02 = 0.76 still stands, while level 63
    // gives 0.74 and is raised to 0.75. A base of 0.5 is raised too, even at level 0.
    const Case cases[] = {{2.0f, 0, 2.0f},   {2.0f, 10, 1.8f},   {2.0f, 62, 0.76f},
                          {2.0f, 63, 0.75f}, {2.0f, 100, 0.75f}, {0.5f, 0, 0.75f},
                          {0.75f, 1, 0.75f}};
    auto& row = *manager->ReturnProperties(PickupGameTyps::fries);
    for (const Case& c : cases) {
        row.itemGenerationBaseSpeed = c.base;
        row.itemSpeedLevel = c.level;
        EXPECT_NEAR(manager->GeneratorTime(PickupGameTyps::fries), c.expected, 1e-5f)
            << c.base << " s at level " << c.level;
    }
    // The step per level is a field of the manager: 2 - 10 x 0.1 = 1.
    manager->baseTimeToDeduct = 0.1f;
    row.itemGenerationBaseSpeed = 2.0f;
    row.itemSpeedLevel = 10;
    EXPECT_NEAR(manager->GeneratorTime(PickupGameTyps::fries), 1.0f, 1e-5f);
}

TEST_F(GameManagerTest, StoredLevelsLoadByRowIndexOnTheFirstFrame) {
    PlayerPrefs::SetInt("itemGeneratorLevel1", 10);
    PlayerPrefs::SetInt("passiveGeneratorLevel1", 5);
    PlayerPrefs::SetInt("aquiredWorker1", 1);
    Build();
    world.Step();
    const auto& coke = *manager->ReturnProperties(PickupGameTyps::coke);
    EXPECT_EQ(coke.itemSpeedLevel, 10);
    EXPECT_EQ(coke.passiveGeneratorLevel, 5);
    // The row keeps the stored 5 while this answer is 3, so the two must not be used for each
    // other.
    EXPECT_EQ(manager->ReturnPassiveGeneratorLevel(PickupGameTyps::coke), 3);
    EXPECT_EQ(manager->ReturnWorkerAquired(PickupGameTyps::coke), 1);
    EXPECT_NEAR(manager->GeneratorTime(PickupGameTyps::coke), 1.8f, 1e-5f);
    EXPECT_EQ(manager->ReturnWorkerAquired(PickupGameTyps::burgers), 0);
}

TEST_F(GameManagerTest, UpgradesWriteTheRowIndexKeysAndReloadTheRow) {
    Build();
    world.Step();
    // Two upgrades from level 0 must be visible at once, in the store and in the row, without
    // another frame; the time falls to 2 - 2 x 0.02 = 1.96.
    manager->UpgradeGenerator(PickupGameTyps::corn);  // the row at index 4
    manager->UpgradeGenerator(PickupGameTyps::corn);
    EXPECT_EQ(PlayerPrefs::GetInt("itemGeneratorLevel4", 0), 2);
    EXPECT_EQ(manager->ReturnProperties(PickupGameTyps::corn)->itemSpeedLevel, 2);
    EXPECT_NEAR(manager->GeneratorTime(PickupGameTyps::corn), 1.96f, 1e-5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("itemGeneratorLevel9"));  // not the kind's number

    manager->UpgradePassiveGenerator(PickupGameTyps::corn);
    EXPECT_EQ(PlayerPrefs::GetInt("passiveGeneratorLevel4", 0), 1);
    EXPECT_EQ(manager->ReturnPassiveGeneratorLevel(PickupGameTyps::corn), 1);

    manager->AquireWorker(PickupGameTyps::corn);
    EXPECT_EQ(PlayerPrefs::GetInt("aquiredWorker4", 0), 1);
    EXPECT_EQ(manager->ReturnWorkerAquired(PickupGameTyps::corn), 1);
}

TEST_F(GameManagerTest, RowListedTwiceIsUpgradedUnderBothIndices) {
    Build();
    // Index 3 now shares the coke row object, and the taco row is gone. This is done before the
    // first frame, so loading already sees the doubled row.
    manager->itemUpgrades[3] = manager->itemUpgrades[1];
    world.Step();
    manager->UpgradeGenerator(PickupGameTyps::coke);
    EXPECT_EQ(PlayerPrefs::GetInt("itemGeneratorLevel1", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("itemGeneratorLevel3", 0), 1);
    // Both keys go from 0 to 1, and the shared row ends at level 1, not 2, although it is listed
    // twice.
    EXPECT_EQ(manager->ReturnProperties(PickupGameTyps::coke)->itemSpeedLevel, 1);
}

TEST_F(GameManagerTest, AnswersComeFromTheFirstRowOfAKind) {
    Build();
    // Lands at index 5 with numbers unlike those of the first burgers row, so an answer of 99, 999
    // or 5 would betray the wrong row.
    auto second = Row(PickupGameTyps::burgers, 5.0f);
    second->itemEarning = 99;
    second->generatorBasePrice = 999;
    manager->itemUpgrades.push_back(second);
    world.Step();
    EXPECT_EQ(manager->ReturnEarning(PickupGameTyps::burgers), 1);
    EXPECT_EQ(manager->ReturnGeneratorPrice(PickupGameTyps::burgers), 100);
    EXPECT_EQ(manager->ReturnWorkerPrice(PickupGameTyps::fries), 202);
    EXPECT_EQ(manager->ReturnIcon(PickupGameTyps::taco), "taco");
    EXPECT_NEAR(manager->GeneratorTime(PickupGameTyps::burgers), 2.0f, 1e-5f);

    // Checked before the natchos calls, because asking for a kind without a row logs a problem and
    // answers 0 or null.
    EXPECT_TRUE(log.problems().empty());
    EXPECT_EQ(manager->ReturnEarning(PickupGameTyps::natchos), 0);
    EXPECT_EQ(manager->ReturnProperties(PickupGameTyps::natchos), nullptr);
    EXPECT_TRUE(log.AnyProblemMentions("natchos"));
}

TEST(GameManagerLevelTest, StoredLevelSelectsTheRestaurant) {
    struct Case {
        int stored;
        int expected;
        bool complains;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{1, 1, false}, Case{7, 0, true}, Case{-1, 0, true}}) {
        World fresh;
        test::LogCapture captured;
        // Stored before the object is switched on, since the level is read at that moment and no
        // frame is stepped before the check. Levels 7 and -1 name neither of the two restaurants,
        // so the manager complains and falls back to the first.
        GP::SetLevel(c.stored);
        GameObject& game = fresh.CreateObject("Game");
        game.SetActive(false);
        auto& gm = game.AddComponent<GameManager>();
        std::vector<LevelInfo*> shops;
        for (int r = 0; r < 2; ++r) {
            shops.push_back(&game.CreateChild("R").AddComponent<LevelInfo>());
            gm.shopsInGame.push_back(*shops.back());
        }
        game.SetActive(true);
        EXPECT_EQ(gm.currentLevelData.get(), shops[std::size_t(c.expected)]) << c.stored;
        EXPECT_EQ(captured.AnyProblemMentions("restaurant level"), c.complains) << c.stored;
    }
}

TEST_F(GameManagerTest, CreationSwitchesMultiTouchOffAndAsksForSixtyFrames) {
    // Both settings start at other values than the expected ones, so the checks cannot pass by
    // default.
    world.settings().multiTouchEnabled = true;
    world.settings().targetFrameRate = 30;
    Build();
    EXPECT_EQ(GameManager::instance, manager);
    EXPECT_FALSE(world.settings().multiTouchEnabled);
    EXPECT_EQ(world.settings().targetFrameRate, 60);
}

TEST_F(GameManagerTest, StartGameClearsTheContinueFlag) {
    Build();
    GlobalVariables::instance->isContinue = true;
    // Stepping a frame must not start the game; the call to StartGame does.
    world.Step();
    EXPECT_FALSE(manager->gameStarted);
    manager->StartGame();
    EXPECT_TRUE(manager->gameStarted);
    EXPECT_FALSE(GlobalVariables::instance->isContinue);
}

}  // namespace
}  // namespace sy
