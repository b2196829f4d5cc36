/*
 * Checks what happens when the avatar enters, stands in and leaves the tagged trigger zones around
 * the restaurant. The tag chooses the reaction, and a component on the zone object supplies the
 * target, such as a queue, a station or a purchase spot. Entry stores that target on the player,
 * standing there with the finger lifted picks the filling type, and leaving clears both. Other
 * zones act on the scene instead: they turn doors, move a floor, fold out stairs or switch the
 * camera offset.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/LevelInfo.h"
#include "customers/PhoneBooth.h"
#include "customers/QueManager.h"
#include "happiness/HappinessManager.h"
#include "platform/physics/BoxCollider.h"
#include "player/CameraFollower.h"
#include "production/MoneyCollector.h"
#include "staff/Waiter.h"
#include "support/Playfield.h"
#include "ui/PopOpener.h"
#include "world/DoorOperator.h"
#include "world/FloorActivator.h"
#include "world/LockerItems.h"
#include "world/StairsActivator.h"

namespace sy {
namespace {

class PlayerZonesTest : public test::Playfield {
  protected:
    void SetUp() override {
        Playfield::SetUp();
        avatar = AddAvatar({0, 0, 0});
        player = avatar.player;
        Step(5);
    }
    void Enter(GameObject& zone) {
        Teleport(*player, zone.transform().position());
        Step(3);  // entry on the first physics step, stays from the next
    }
    // Returns to the origin, away from the test zones, and steps so that the exit is processed.
    void Leave() {
        Teleport(*player, {0, 0, 0});
        Step(2);
    }

    test::AvatarParts avatar;
    PlayerController* player = nullptr;
};

TEST_F(PlayerZonesTest, CounterZoneServesItsQueueOnlyWhileTheFingerIsLifted) {
    GameObject& zone = AddZone("Deliver", {0, 0, 8});
    QueManager& queue = zone.AddComponent<QueManager>();
    HoldFinger();
    // The finger is down on arrival, so storing the queue and starting to serve can be seen as two
    // separate events.
    Enter(zone);
    EXPECT_EQ(player->currentQue.get(), &queue);  // entry acts whatever the finger does
    EXPECT_EQ(player->fillingType, CurrentFillType::none);

    world->input().SetPointer(false, {100.0f, 100.0f});
    Step(2);
    EXPECT_EQ(player->fillingType, CurrentFillType::customer);
    // Steering again keeps the target: serving goes on until the avatar leaves.
    HoldFinger();
    Step(5);
    EXPECT_EQ(player->fillingType, CurrentFillType::customer);

    // Set by hand, so that the check after leaving shows the exit cleared it.
    player->usingTrash = true;
    Leave();
    EXPECT_EQ(player->fillingType, CurrentFillType::none);
    EXPECT_FALSE(player->currentQue);
    EXPECT_FALSE(player->usingTrash);
}

TEST_F(PlayerZonesTest, LeavingAStationEndsItsManualProduction) {
    ItemGenerator& station = AddStation({.slots = 3, .at = {0, 0, 8}});
    auto& arrows = station.gameObject().CreateChild("Arrows").AddComponent<ParticleSystem>();
    station.speedArrows = arrows;
    Tap();
    Teleport(*player, station.transform().position());
    Step(3);
    EXPECT_EQ(player->currentGenerator.get(), &station);
    // Production and arrows are started directly here, without waiting for the player to do it, so
    // the checks below are about the exit alone.
    station.CreateManualPickUp(nullptr);
    arrows.Play();
    Leave();
    EXPECT_FALSE(player->currentGenerator);
    EXPECT_FALSE(station.creatingObj);
    EXPECT_FALSE(arrows.isPlaying());
}

TEST_F(PlayerZonesTest, PurchaseSpotZoneSetsTheSpotAndResetsAnAdTimerOnLeaving) {
    struct Case {
        bool adLocked;
        float fillAfterLeaving;
    };
    // An ad timer starts again from 0 after the avatar walks off, while a priced spot keeps its
    // fill of 0.5.
    const Case cases[] = {{true, 0.0f}, {false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adLocked);
        GameObject& zone = AddZone("LockedItem", {0, 0, 8});
        LockerItems& spot = zone.AddComponent<LockerItems>();
        spot.isAdLocked = c.adLocked;
        Image& fill = zone.CreateChild("Fill").AddComponent<Image>();
        spot.imageLockerFill = fill;
        HoldFinger();
        Enter(zone);
        EXPECT_EQ(player->currentLockerItem.get(), &spot);
        EXPECT_EQ(player->fillingType, CurrentFillType::none);
        world->input().SetPointer(false, {100.0f, 100.0f});
        Step(2);
        EXPECT_EQ(player->fillingType, CurrentFillType::lockedItem);
        fill.setFillAmount(0.5f);  // the spot set its own fill on its first frame
        Leave();
        EXPECT_FALSE(player->currentLockerItem);
        EXPECT_EQ(player->fillingType, CurrentFillType::none);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fillAfterLeaving);
        // The next case builds its zone in the same place, so this one has to be gone before the
        // avatar comes back.
        world->Destroy(zone);
        Step();
    }
}

TEST_F(PlayerZonesTest, DoorSwingsOpenOnEntryAndClosedOnExit) {
    GameObject& zone = AddZone("Door", {0, 0, 8});
    DoorOperator& door = zone.AddComponent<DoorOperator>();
    GameObject& leaf = zone.CreateChild("Leaf");
    door.doorToOpen = leaf;
    door.openDoorAngle = 90.0f;
    door.closedDoorAngle = 0.0f;
    // Gives 1 when the leaf stands at the wanted yaw. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
    auto turnedTo = [&leaf](float yaw) {
        return glm::abs(glm::dot(leaf.transform().localRotation(), EulerToQuat({0, yaw, 0})));
    };
    Enter(zone);
    // The door swings over time, so the angle is read only after 0.6 s.
    StepSeconds(0.6f);
    EXPECT_NEAR(turnedTo(90.0f), 1.0f, 1e-4f);
    Leave();
    StepSeconds(0.6f);
    EXPECT_NEAR(turnedTo(0.0f), 1.0f, 1e-4f);
}

TEST_F(PlayerZonesTest, MarkerZonesSwitchThemselvesOffOnEntry) {
    for (const char* tag : {"targetCaptured", "TacoEntrance"}) {
        SCOPED_TRACE(tag);
        GameObject& zone = AddZone(tag, {0, 0, 8});
        Enter(zone);
        EXPECT_FALSE(zone.activeSelf());
        // The avatar goes back to the origin so that the next tag gets a real entry. The zone used
        // before is switched off and cannot answer in its place.
        Leave();
    }
}

TEST_F(PlayerZonesTest, MoneySpotIsCurrentWhileTheAvatarStandsOnIt) {
    GameObject& zone = AddZone("moneyCollector", {0, 0, 8});
    MoneyCollector& spot = zone.AddComponent<MoneyCollector>();
    HoldFinger();  // money is collected also while steering
    Enter(zone);
    EXPECT_EQ(player->moneyCollector.get(), &spot);
    Leave();
    EXPECT_FALSE(player->moneyCollector);
}

TEST_F(PlayerZonesTest, BuildingZonesSwitchCameraOffsetAndHappinessButton) {
    GameObject& camera = world->CreateObject("Camera");
    CameraFollower& follower = camera.AddComponent<CameraFollower>();
    follower.playerInsideOffset = {0, 12, -8};
    follower.playerOutSideOffset = {0, 20, -14};
    GameObject& hudButton = world->CreateObject("HappinessButton");
    // Starts at 0.5, between the two end values, so growing to 1 outside and shrinking to 0 inside
    // are both real changes.
    hudButton.transform().setLocalScale({0.5f, 1.0f, 1.0f});
    HappinessManager& happiness = world->CreateObject("Happiness").AddComponent<HappinessManager>();
    happiness.UI_HappinessButton = hudButton;
    GameObject& inside = AddZone("PlayerInside", {10, 0, 0});
    GameObject& outside = AddZone("PlayerOutside", {-10, 0, 0});

    Enter(outside);
    StepSeconds(0.4f);
    EXPECT_EQ(glm::vec3(follower.xOffset, follower.yOffset, follower.zOffset),
              follower.playerOutSideOffset);
    EXPECT_NEAR(hudButton.transform().localScale().x, 1.0f, 1e-4f);
    Enter(inside);
    StepSeconds(0.4f);
    EXPECT_EQ(glm::vec3(follower.xOffset, follower.yOffset, follower.zOffset),
              follower.playerInsideOffset);
    EXPECT_NEAR(hudButton.transform().localScale().x, 0.0f, 1e-4f);
}

TEST_F(PlayerZonesTest, FloorZonesLiftAndParkTheRestaurantOnLeaving) {
    GameObject& shop = world->CreateObject("UpperRestaurant");
    shop.transform().setLocalPosition({3.0f, -20.0f, 4.0f});
    LevelInfo& restaurant = shop.AddComponent<LevelInfo>();
    Waiter& waiter = shop.CreateChild("Assistant").AddComponent<Waiter>();
    restaurant.waiterInShop.emplace_back(waiter);
    QueManager& queue = shop.CreateChild("Line").AddComponent<QueManager>();
    // The waiter is assigned before the floor is opened, so the empty assignment checked later
    // must come from the zone.
    queue.assignedWaiters = waiter;
    restaurant.queManagersInLevel.emplace_back(queue);

    GameObject& entrance = AddZone("FloorEntrance", {0, 0, 8});
    GameObject& exit = AddZone("FloorExit", {0, 0, -8});
    // Both zones get the same shop and heights. Only the tag decides whether leaving lifts the
    // floor to 5 or parks it at -20.
    for (GameObject* zone : {&entrance, &exit}) {
        FloorActivator& floor = zone->AddComponent<FloorActivator>();
        floor.shopToActivate = shop;
        floor.shopActiveY = 5.0f;
        floor.shopInActiveY = -20.0f;
    }
    Enter(entrance);
    EXPECT_FLOAT_EQ(shop.transform().localPosition().y, -20.0f);  // on leaving only
    Leave();
    // Only the height changes; x and z keep their 3 and 4. Opening the floor also frees the queue
    // from its waiter, who stays active.
    EXPECT_EQ(shop.transform().localPosition(), glm::vec3(3.0f, 5.0f, 4.0f));
    EXPECT_FALSE(queue.assignedWaiters);
    EXPECT_TRUE(waiter.gameObject().activeSelf());

    Enter(exit);
    Leave();
    EXPECT_FLOAT_EQ(shop.transform().localPosition().y, -20.0f);
}

TEST_F(PlayerZonesTest, StairsFoldOutWhenTheAvatarLeavesTheirZoneOnTheStairFloor) {
    GameObject& stairFloor = world->CreateObject("Stair_floor");
    stairFloor.transform().setPosition({20.0f, 0.25f, 0.0f});
    // The floor reaches from 15 to 25 along x with its top at 0.5, so the avatar placed at x 23.5
    // and height 0.55 still stands on it.
    stairFloor.AddComponent<BoxCollider>().setSize({10.0f, 0.5f, 4.0f});
    GameObject& zone = AddZone("StairTrigger", {20, 0.5f, 0}, {2, 2, 2});
    StairsActivator& stairs = zone.AddComponent<StairsActivator>();
    for (int i = 0; i < 5; ++i) {
        GameObject& step = zone.CreateChild("Step" + std::to_string(i));
        // The steps start hidden, as in folded stairs, so each one counted later was switched on
        // by the zone.
        step.SetActive(false);
        stairs.stairs.emplace_back(step);
    }
    auto shown = [&stairs] {
        int n = 0;
        for (const auto& s : stairs.stairs)
            n += s->activeSelf();
        return n;
    };

    Enter(zone);
    Teleport(*player, {23.5f, 0.55f, 0.0f});  // out of the zone, still on the stair floor
    Step(2);
    EXPECT_TRUE(stairs.isStairsActive);
    EXPECT_EQ(shown(), 1);  // one step every 0.05 s, bottom first
    // The fifth step appears about 0.2 s after the first, and the rest of the time lets it grow to
    // full height.
    StepSeconds(0.35f);
    EXPECT_EQ(shown(), 5);
    EXPECT_NEAR(stairs.stairs[4]->transform().localScale().y, 1.0f, 1e-4f);

    // Leaving on the stair floor again changes nothing; leaving onto the ground folds them.
    Enter(zone);
    Teleport(*player, {23.5f, 0.55f, 0.0f});
    Step(2);
    // Read two frames after leaving: had the stairs started to fold out again, fewer than five
    // steps would show.
    EXPECT_EQ(shown(), 5);
    Enter(zone);
    // What the avatar stands on after leaving makes the difference: this time it is the ground, so
    // the steps are hidden again over the next 0.4 s.
    Teleport(*player, {0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(stairs.isStairsActive);
    StepSeconds(0.4f);
    EXPECT_EQ(shown(), 0);
}

TEST_F(PlayerZonesTest, PhoneBoothZoneTakesItemsOnlyForAnAcceptedCall) {
    GameObject& zone = AddZone("PopupOpener", {0, 0, 8});
    // The zone carries both components: the popup type marks it as a phone booth, and the booth's
    // status decides what the player may do there.
    zone.AddComponent<PopOpener>().popupType = popupOpener::PhoneBooth;
    PhoneBooth& booth = zone.AddComponent<PhoneBooth>();
    Tap();

    booth.phoneBoothStatus = PhoneBoothStatus::ActivatedRV;
    Enter(zone);
    EXPECT_EQ(player->phoneBooth.get(), &booth);
    EXPECT_EQ(player->fillingType, CurrentFillType::none);  // ringing: it asks first
    booth.phoneBoothStatus = PhoneBoothStatus::TakingOrder;
    // The avatar has not moved. One frame of standing there after the call is accepted is enough
    // to start handing over items.
    Step();
    EXPECT_EQ(player->fillingType, CurrentFillType::phoneBooth);
    Leave();
    EXPECT_FALSE(player->phoneBooth);
    EXPECT_EQ(player->fillingType, CurrentFillType::none);

    booth.phoneBoothStatus = PhoneBoothStatus::isWaitingToActivate;
    HoldFinger();
    Enter(zone);
    EXPECT_FALSE(player->phoneBooth);  // a quiet booth offers nothing
}

}  // namespace
}  // namespace sy
