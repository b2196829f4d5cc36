#include <gtest/gtest.h>

#include <algorithm>

#include "core/GamePreferences.h"
#include "core/LevelInfo.h"
#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"
#include "support/LevelPlay.h"
#include "world/LockerItems.h"
#include "world/OutDoorLocker.h"

namespace sy {
namespace {

using test::LevelPlay;

std::vector<Customer*> LiveCustomers(World& world) {
    std::vector<Customer*> all;
    for (int i = 0; i < world.rootCount(); ++i)
        for (Customer* c : world.root(i).GetComponentsInChildren<Customer>(true))
            if (!c->gameObject().destroyPending()) all.push_back(c);
    return all;
}

template <class T>
std::vector<T*> All(World& world) {
    std::vector<T*> all;
    for (int i = 0; i < world.rootCount(); ++i)
        for (T* c : world.root(i).GetComponentsInChildren<T>(true))
            all.push_back(c);
    return all;
}

// Where a segment first meets a box, as a share of its length; >1 when it misses.
float SegmentHit(glm::vec3 a, glm::vec3 b, const Aabb& box) {
    float t0 = 0.0f, t1 = 1.0f;
    glm::vec3 d = b - a;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-6f) {
            if (a[k] < box.min[k] || a[k] > box.max[k]) return 2.0f;
            continue;
        }
        float u = (box.min[k] - a[k]) / d[k], v = (box.max[k] - a[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return 2.0f;
    }
    return t0;
}

// The walls (and other solid scenery) between the camera and a point.
std::vector<std::string> Hiders(World& world, glm::vec3 point) {
    glm::vec3 eye = Camera::main()->transform().position();
    std::vector<std::string> names;
    for (BoxCollider* box : All<BoxCollider>(world)) {
        const std::string& name = box->gameObject().name();
        if (box->isTrigger() || !box->gameObject().activeInHierarchy()) continue;
        if (name.rfind("Wall", 0) != 0) continue;
        if (SegmentHit(eye, point, box->bounds()) < 0.98f) names.push_back(name);
    }
    return names;
}

bool OnScreen(glm::vec3 point, float margin = 0.04f) {
    Camera* camera = Camera::main();
    glm::vec3 s = camera->WorldToScreenPoint(point);
    glm::vec2 size = camera->screenSize();
    return s.z > 0 && s.x > size.x * margin && s.x < size.x * (1 - margin) &&
           s.y > size.y * margin && s.y < size.y * (1 - margin);
}

class DefaultLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        level = test::LoadLevelFile(test::DefaultLevelPath());
        play = std::make_unique<LevelPlay>(level, store);
        play->Tap();
    }
    // Every purchase spot of the restaurant bought at once, in chain order.
    void BuyRestaurant(int restaurant) {
        for (int round = 0; round < 20; ++round)
            for (LockerItems* spot : All<LockerItems>(*play->world))
                if (spot->gameObject().activeInHierarchy() && !spot->buildingAquired &&
                    spot->transform().parent() &&
                    &spot->gameObject().parent()->transform() ==
                        &play->manager().shopsInGame[size_t(restaurant)]->transform()) {
                    spot->AquireBuilding(1);
                    play->world->Step();
                }
        play->world->StepSeconds(1.0);
    }
    LevelInfo& Shop(int restaurant) { return *play->manager().shopsInGame[size_t(restaurant)]; }

    LevelData level;
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    std::unique_ptr<LevelPlay> play;
};

// Customers walk in straight lines: from their spawn to a place, along the line, and from the
// counter to the exit. Every one of those must be open, or customers pile up for good.
TEST_F(DefaultLevel, EveryLineServesAndItsCustomersLeaveThroughTheDoor) {
    BuyRestaurant(0);
    // Those on their way out, with the frame they set off.
    std::vector<std::pair<Ref<Customer>, int>> leaving;
    int frame = 0, left = 0, stuck = 0, overfull = 0;
    play->Autoplay(300, [&] {
        if (++frame % 30) return;
        std::vector<Customer*> live = LiveCustomers(*play->world);
        // The open lines' places, plus a few on their way out.
        int bound = 0;
        for (QueManager* line : All<QueManager>(*play->world))
            if (line->gameObject().activeInHierarchy()) bound += line->maxCustomersInQue + 2;
        overfull += int(live.size()) > bound;
        for (Customer* c : live)
            if (c->GoToEndingPos() &&
                std::none_of(leaving.begin(), leaving.end(), [c](auto& l) { return l.first == c; }))
                leaving.emplace_back(c, frame);
        left += int(std::erase_if(
            leaving, [](auto& l) { return !l.first || l.first->gameObject().destroyPending(); }));
        stuck += int(std::erase_if(leaving, [&](auto& l) { return frame - l.second > 40 * 60; }));
    });
    for (auto& line : Shop(0).queManagersInLevel)
        EXPECT_GE(line->ordersServed, 2) << line->gameObject().name();
    EXPECT_EQ(stuck, 0) << "customers who never reached the exit";
    EXPECT_GE(left, 10);
    EXPECT_EQ(overfull, 0) << "frames with more customers than the lines hold";
}

// A full money spot stays a low block on its pad: bundles fill a wide grid, not a tower.
TEST_F(DefaultLevel, AFullMoneySpotStaysOnItsPadAndLow) {
    for (auto& shop : play->manager().shopsInGame) {
        MoneyCollector* spot = shop->moneyDrop.get();
        if (!spot) continue;
        Aabb zone = spot->GetComponent<BoxCollider>()->bounds();
        for (int k = 0; k < spot->maxMoneyHolding; ++k) {
            glm::vec3 at = spot->transform().TransformPoint(spot->GridPosition(k));
            ASSERT_TRUE(at.x > zone.min.x && at.x < zone.max.x && at.z > zone.min.z &&
                        at.z < zone.max.z)
                << shop->gameObject().name() << " bundle " << k << " lies off its pad";
            ASSERT_LT(at.y - spot->transform().position().y, 3.0f)
                << shop->gameObject().name() << " bundle " << k;
        }
    }
}

// The camera frames the restaurant: standing at the counter, the stations, their prices and
// the money spot are on screen, and wherever the avatar works no wall hides it.
TEST_F(DefaultLevel, TheCameraShowsTheRestaurantAndNoWallHidesTheAvatarOrAWorker) {
    BuyRestaurant(0);
    PlayerController& player = play->player();
    auto standAt = [&](glm::vec3 at) {
        player.transform().setPosition(at);
        play->world->StepSeconds(8.0);  // the camera glides there
    };
    LevelInfo& shop = Shop(0);
    standAt(shop.queManagersInLevel[0]->botPosition->transform().position());
    for (auto& station : shop.foodGenerators) {
        EXPECT_TRUE(OnScreen(station->transform().position())) << station->gameObject().name();
        EXPECT_TRUE(OnScreen(station->fillProgressCanvas->transform().position()))
            << station->gameObject().name() << " progress bar";
    }
    EXPECT_TRUE(OnScreen(shop.moneyDrop->transform().position()));

    std::vector<glm::vec3> workPlaces;
    for (auto& station : shop.foodGenerators)
        workPlaces.push_back(station->transform().position());
    for (auto& line : shop.queManagersInLevel)
        workPlaces.push_back(line->botPosition->transform().position());
    workPlaces.push_back(shop.moneyDrop->transform().position());
    for (glm::vec3 at : workPlaces) {
        standAt(at);
        glm::vec3 head = player.transform().position() + glm::vec3(0, 1.6f, 0);
        EXPECT_TRUE(OnScreen(head)) << at.x << "," << at.z;
        std::vector<std::string> walls = Hiders(*play->world, head);
        EXPECT_TRUE(walls.empty())
            << walls.front() << " hides the avatar at " << at.x << "," << at.z;
    }
    for (auto& station : shop.foodGenerators) {
        ASSERT_TRUE(station->characterWorker) << station->gameObject().name();
        GameObject& worker = *station->characterWorker;
        EXPECT_TRUE(worker.activeInHierarchy()) << station->gameObject().name();
        standAt(station->transform().position());
        glm::vec3 head = worker.transform().position() + glm::vec3(0, 1.6f, 0);
        EXPECT_TRUE(OnScreen(head)) << station->gameObject().name();
        EXPECT_TRUE(Hiders(*play->world, head).empty()) << station->gameObject().name();
    }
}

// A restaurant with a money generator and a pile of money beside its burger station.
constexpr const char* kMoneyLevel = R"({
  "economy": [
    {"kind": "burgers", "earning": 3, "generationTime": 0.5},
    {"kind": "money", "earning": 4, "generationTime": 6.0}
  ],
  "player": {"position": [0, 0, 0], "movementSpeed": 4},
  "restaurants": [{
    "id": "test",
    "floors": [{"center": [0, -0.1, 0], "size": [30, 0.2, 30]}],
    "stations": [
      {"id": "burgers", "kind": "burgers", "position": [-6, 0, 6]},
      {"id": "cash", "kind": "money", "position": [6, 0, 6], "moneyGenerator": true},
      {"id": "pile", "kind": "money", "position": [0, 0, 9], "pileOfMoney": true,
       "slots": 8, "pileStock": 6}
    ],
    "lines": [{"id": "line", "counter": [0, 0, -4], "towards": [0, 0, -1], "places": 3,
               "spawn": [0, 0, -12], "exit": [8, 0, -12],
               "deliverZone": {"center": [0, 0, -2], "size": [3, 2, 2]},
               "queTimer": 1, "minimumOrder": 1, "maximumOrder": 3}],
    "moneySpot": {"position": [-8, 0, -3]}
  }]
})";

TEST(MoneyStations, AreNeverOrderedSoTheLineKeepsMoving) {
    LevelData level = test::LoadLevelText(kMoneyLevel);
    LevelPlay play(level);
    play.Tap();
    QueManager& line = *play.Find("Line_line").GetComponent<QueManager>();
    int moneyOrders = 0;
    play.Autoplay(180, [&] {
        if (Customer* c = line.characterInOrderSatus.get())
            for (auto& l : c->orderList)
                moneyOrders += l->itemType == PickupGameTyps::money;
    });
    EXPECT_EQ(moneyOrders, 0);
    EXPECT_GE(line.ordersServed, 10);
}

TEST(PileOfMoney, UsedInOneRunIsNotShownInTheNext) {
    LevelData level = test::LoadLevelText(kMoneyLevel);
    auto store = std::make_shared<MemoryPrefs>();
    {
        LevelPlay play(level, store);
        play.Tap();
        ASSERT_TRUE(OutDoorLocker::instance);
        ASSERT_EQ(OutDoorLocker::instance->pilesOfMoney.size(), 1u);
        EXPECT_TRUE(OutDoorLocker::instance->pilesOfMoney[0]->gameObject().activeInHierarchy());
    }
    {  // a second launch before the pile was touched still shows it
        LevelPlay play(level, store);
        play.Tap();
        ItemGenerator& pile = *OutDoorLocker::instance->pilesOfMoney[0];
        ASSERT_TRUE(pile.gameObject().activeInHierarchy());
        play.player().transform().setPosition(pile.transform().position());
        ASSERT_TRUE(play.RunUntil([&] { return pile.geneartedPickups.size() < 6; }, 5));
    }
    LevelPlay play(level, store);
    play.Tap();
    ASSERT_EQ(OutDoorLocker::instance->pilesOfMoney.size(), 1u);
    EXPECT_FALSE(OutDoorLocker::instance->pilesOfMoney[0]->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace sy

namespace sy {
namespace {

// With the locks open and money to spend, the bot goes up the stairs (the second floor comes
// into place under it) and into the yard, and buys there.
TEST_F(DefaultLevel, TheStairsLeadToTheSecondFloorAndTheYardOpensWithThePlayerLevel) {
    GamePreferences::SetPlayerLevel(5);
    GamePreferences::AddGameCoins(3000);
    // A relaunch: the locks read the stored level on their first frame.
    play.reset();
    play = std::make_unique<LevelPlay>(level, store);
    play->Tap();
    GameObject& upstairs = Shop(1).gameObject();
    EXPECT_LT(upstairs.transform().position().y, -10.0f) << "parked until the avatar walks up";
    float highest = 0.0f;
    bool yard = false, lifted = false;
    play->Autoplay(480, [&] {
        glm::vec3 at = play->player().transform().position();
        highest = std::max(highest, at.y);
        yard |= at.x > 11.5f && at.x < 31.0f && at.z > -10.0f;
        lifted |= std::abs(upstairs.transform().position().y - 4.5f) < 0.01f;
    });
    EXPECT_GT(highest, 4.0f);
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(yard);
    auto bought = [&](int restaurant) {
        int n = 0;
        for (LockerItems* spot :
             Shop(restaurant).gameObject().GetComponentsInChildren<LockerItems>(true))
            n += spot->buildingAquired;
        return n;
    };
    EXPECT_GE(bought(1), 1);
    EXPECT_GE(bought(2), 1);
}

}  // namespace
}  // namespace sy

namespace sy {
namespace {

// With the locks open and the second floor in place, a walkable way leads from the avatar's
// start to every spot, station, counter and money spot, and back down from the top floor.
TEST_F(DefaultLevel, EveryPlaceTheGameSendsTheAvatarToCanBeWalkedTo) {
    play.reset();
    store->SetInt(std::string(GamePreferences::playerLevelKey), 9);
    play = std::make_unique<LevelPlay>(level, store);
    GameObject& upstairs = Shop(1).gameObject();
    glm::vec3 at = upstairs.transform().localPosition();
    upstairs.transform().setLocalPosition({at.x, 4.5f, at.z});
    for (LockerItems* spot : All<LockerItems>(*play->world))
        spot->gameObject().SetActive(true);
    play->world->StepFrames(3);
    NavigationWorld& nav = NavigationWorld::Of(*play->world);
    glm::vec3 start = play->player().transform().position();
    std::vector<std::string> cut;
    auto reach = [&](GameObject& o) {
        std::vector<glm::vec3> path;
        glm::vec3 to = o.GetComponent<BoxCollider>()->bounds().min;
        to = (to + o.GetComponent<BoxCollider>()->bounds().max) * 0.5f;
        to.y = o.transform().position().y;
        if (!nav.CalculatePath(start, to, path) || glm::length(path.back() - to) > 1.5f)
            cut.push_back(o.name());
    };
    for (const char* tag : {"LockedItem", "FactoryFiller", "Deliver", "moneyCollector", "Trash"})
        for (GameObject* o : play->world->FindGameObjectsWithTag(tag))
            reach(*o);
    EXPECT_TRUE(cut.empty()) << cut.size() << " cut off, first " << cut.front();
    std::vector<glm::vec3> down;
    EXPECT_TRUE(
        nav.CalculatePath(Shop(1).queManagersInLevel[0]->transform().position(), start, down));
}

}  // namespace
}  // namespace sy
