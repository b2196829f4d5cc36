/*
 * Gives gameplay tests a small hand-built scene in place of a full level. Set-up creates the
 * world, connects the preference store and clock, and lays the floor; the builders then add
 * stations, an avatar, zones or a HUD, and the tests advance time through the step helpers. The
 * builders and input helpers need the world, which is null until set-up has run. Objects with game
 * components are wired while inactive and activated last. The store is held apart from the world,
 * so stored values outlast it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "production/ItemGenerator.h"
#include "production/PickUps.h"
#include "ui/UIController.h"

namespace sy::test {

// Seconds per item of every economy row of the playfield at speed level 0.
constexpr float kGenerationTime = 2.0f;
constexpr int kFramesPerSecond = 60;

// An item of one kind, as a station's template makes it.
inline Template ItemTemplate(PickupGameTyps kind) {
    // The kind is captured by value, because the template can be used after this function has
    // returned.
    return Template(NameOf(kind),
                    [kind](GameObject& root) { root.AddComponent<PickUps>().pickupType = kind; });
}

// Meant for designated initializers: a test names only what differs from a burger station with
// three slots at the origin.
struct StationSetup {
    PickupGameTyps kind = PickupGameTyps::burgers;
    int slots = 3;
    glm::vec3 at{0.0f};
    bool moneyGenerator = false;
    bool passive = false;
    // A pile of money: this many money items stocked in its first slots, no production.
    bool pile = false;
    // Read only when `pile` is set. It must not exceed `slots`, since item i is placed at slot i
    // without a check; with the default slots that means three at most.
    int pileItems = 0;
};

// The avatar's scene objects that tests look at.
struct AvatarParts {
    // These pointers don't own anything; they refer to objects in the world and must not be used
    // once it is reset.
    PlayerController* player = nullptr;
    Animator* animator = nullptr;
    ParticleSystem* smoke = nullptr;
    GameObject* column[2] = {nullptr, nullptr};
    // The pickup counter shown on the avatar, not a shop's counter.
    GameObject* counter = nullptr;
    // The visuals of each transport mode; walking has none.
    std::vector<GameObject*> vehicles;
};

// Rental seconds and speed factors of the avatar's four modes, indexed by TransportationMethod.
constexpr float kRentalSeconds[] = {0.0f, 60.0f, 45.0f, 30.0f};
// AddAvatar reads indexes 0 to 3 of both arrays, so each needs four entries.
constexpr float kSpeedFactors[] = {0.9f, 1.5f, 2.0f, 1.3f};

// A headless world with the minimal scene (game manager, analytics, play clock, one restaurant
// with burger, coke and fries rows plus a money row), a floor, and builders for stations, the
// avatar and trigger zones. Frames are 1/60 s.
class Playfield : public ::testing::Test {
  protected:
    // Made here and not in SetUp, so a derived fixture can store values before the scene is built
    // on them.
    Playfield() : store(std::make_shared<MemoryPrefs>()) {}

    // A fixture that overrides this must call it first, before it touches the world or the
    // manager.
    void SetUp() override {
        world = std::make_unique<World>();
        // Store and clock go in before the scene, so whatever the scene reads while it is built
        // comes from them.
        UseStore(*world, store);
        InstallClock(*world);
        BuildMinimalScene(*world);
        auto money = std::make_shared<GameItemGenProperties>();
        money->itemType = PickupGameTyps::money;
        money->itemGenerationBaseSpeed = kGenerationTime;
        manager().itemUpgrades.push_back(money);
        // Runs after the money row is added, so that every row, money included, takes the same 2 s
        // and tests can work out times from one constant.
        for (auto& row : manager().itemUpgrades)
            row->itemGenerationBaseSpeed = kGenerationTime;
        GameObject& floor = world->CreateObject("Floor");
        // The box is 0.2 high and centred at -0.1, which puts its top at y = 0, the height used
        // for feet and zone bases. It reaches 30 units from the origin along x and z.
        floor.transform().setPosition({0.0f, -0.1f, 0.0f});
        auto& box = floor.AddComponent<BoxCollider>();
        box.setSize({60.0f, 0.2f, 60.0f});
        box.walkable = true;
    }

    // Destroys the world while the store and the log still exist.
    void TearDown() override { world.reset(); }

    GameManager& manager() { return *GameManager::instance; }
    // The fallback of -1 tells a key that was never written from a stored 0.
    int StoredInt(const std::string& key) { return store->GetInt(key, -1); }

    void Step(int frames = 1) { world->StepFrames(frames); }
    // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6.5, cut to 6. Without it, a product
    // just under a whole number would lose a frame.
    void StepSeconds(float seconds) { Step(int(seconds * kFramesPerSecond + 0.5f)); }

    // A station whose object is its "FactoryFiller" zone (2 x 2 x 2 around `at`).
    ItemGenerator& AddStation(const StationSetup& setup) {
        GameObject& o = world->CreateObject(NameOf(setup.kind) + " station");
        // Stays inactive until the fields below are set, so the station doesn't start half wired.
        o.SetActive(false);
        o.setTag("FactoryFiller");
        o.transform().setPosition(setup.at);
        auto& zone = o.AddComponent<BoxCollider>();
        zone.setTrigger(true);
        zone.setSize({2.0f, 2.0f, 2.0f});
        // Raised by half its height, so the zone stands on `at` and spans y from 0 to 2 above it.
        zone.setCenter({0.0f, 1.0f, 0.0f});
        auto& station = o.AddComponent<ItemGenerator>();
        station.genertorType = setup.kind;
        station.pickUpObject = ItemTemplate(setup.kind);
        station.moneyGenerator = setup.moneyGenerator;
        station.isPassiveGenerator = setup.passive;
        station.pileOfMoney = setup.pile;
        for (int i = 0; i < setup.slots; ++i) {
            GameObject& slot = o.CreateChild("Slot" + std::to_string(i));
            // Slots stack upwards, at heights 0, 0.3 and 0.6 for three. At x = 1.5 they lie
            // outside the zone, whose side is at x = 1.
            slot.transform().setLocalPosition({1.5f, 0.3f * float(i), 0.0f});
            station.positions.emplace_back(slot);
        }
        GameObject& point = o.CreateChild("GeneratedPoint");
        point.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        station.generatedPoint = point;
        GameObject& bar = o.CreateChild("FillCanvas");
        station.fillProgressCanvas = bar;
        station.fillProgressImage = bar.CreateChild("Fill").AddComponent<Image>();
        station.fullCanvas = o.CreateChild("FullCanvas");
        // A station has either a worker or a set of looks. The worker starts hidden, and its
        // Animator sits two levels below it, so it has to be searched for in the children.
        if (!setup.passive) {
            GameObject& worker = o.CreateChild("Worker");
            worker.SetActive(false);
            worker.CreateChild("Rig").CreateChild("Body").AddComponent<Animator>();
            station.characterWorker = worker;
        } else {
            for (int level = 0; level < 4; ++level)
                station.skinLevelUnlock.emplace_back(o.CreateChild("Look" + std::to_string(level)));
        }
        // The stock is in place before activation, so the pile starts with it. The items are money
        // whatever `kind` says, so a test should pass the money kind as well.
        if (setup.pile) {
            station.isAutomaticGenerator = true;
            for (int i = 0; i < setup.pileItems; ++i) {
                GameObject& item = world->Instantiate(ItemTemplate(PickupGameTyps::money),
                                                      station.positions[size_t(i)].get());
                station.geneartedPickups.emplace_back(item.GetComponent<PickUps>());
            }
        }
        o.SetActive(true);
        return station;
    }

    // The avatar with its feet at `feet`, walking at 4 units per second at full deflection.
    AvatarParts AddAvatar(glm::vec3 feet = {0.0f, 0.0f, 0.0f}) {
        AvatarParts parts;
        GameObject& o = world->CreateObject("Player");
        o.SetActive(false);
        o.setTag("Player");
        o.transform().setPosition(feet);
        o.AddComponent<CharacterController>();
        parts.animator = &o.AddComponent<Animator>();
        auto& stick = o.AddComponent<FloatingJoystick>();
        auto& player = o.AddComponent<PlayerController>();
        parts.player = &player;
        player.flotingJoystick = stick;
        player._characterAnimator = *parts.animator;
        player.movementSpeed = 4.0f;
        player.pickUpShowTimerDefault = 1.0f;
        GameObject& tray = o.CreateChild("Tray");
        tray.transform().setLocalPosition({0.0f, 1.0f, 0.6f});
        // The same index is used for the player's gather points and the returned columns; column 0
        // is at x = -0.2 and column 1 at x = 0.2.
        for (int i = 0; i < 2; ++i) {
            GameObject& column = tray.CreateChild("Column" + std::to_string(i));
            column.transform().setLocalPosition({i == 0 ? -0.2f : 0.2f, 0.0f, 0.0f});
            player.gatherPoints[size_t(i)] = column;
            parts.column[i] = &column;
        }
        GameObject& wallet = o.CreateChild("Wallet");
        wallet.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        player.walletPosition = wallet;
        GameObject& counter = o.CreateChild("PickupCounter");
        parts.counter = &counter;
        player.playerCanvas = counter;
        player.currentTextPickups = counter.AddComponent<Text>();
        player.fillPickupProgress = counter.CreateChild("Fill").AddComponent<Image>();
        parts.smoke = &o.CreateChild("Smoke").AddComponent<ParticleSystem>();
        player.particle_Smoke = *parts.smoke;
        // Elements are pushed in the order of the TransportationMethod values, so that a mode can
        // serve as an index.
        for (int mode = 0; mode < 4; ++mode) {
            TransportationElement element;
            element.transportation_Timer = kRentalSeconds[mode];
            element.transportation_SpeedModifier = kSpeedFactors[mode];
            GameObject* visual = nullptr;
            if (mode > 0) {
                visual = &o.CreateChild(NameOf(TransportationMethod(mode)));
                visual->SetActive(false);
                element.transportation_Object.emplace_back(*visual);
            }
            // Walking pushes a null here, which keeps the vehicle indexes equal to the mode
            // numbers; tests must not dereference entry 0.
            parts.vehicles.push_back(visual);
            player.transportations.push_back(element);
        }
        o.SetActive(true);
        return parts;
    }

    // A trigger zone of `size` whose base sits at `at`.
    GameObject& AddZone(const std::string& tag, glm::vec3 at, glm::vec3 size = {2, 2, 2}) {
        GameObject& o = world->CreateObject(tag + " zone");
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.setTrigger(true);
        box.setSize(size);
        // Half the height puts the base at `at`: a size of 2 gives a centre at y = 1.
        box.setCenter({0.0f, size.y * 0.5f, 0.0f});
        return o;
    }

    // Puts the avatar's feet at `feet` at once.
    void Teleport(PlayerController& player, glm::vec3 feet) {
        // No frame runs here, so the world responds to the new place only from the next Step.
        player.transform().setPosition(feet);
    }

    // A tap: the finger goes down for a frame and is lifted, so the avatar may act.
    void Tap() {
        // A tap takes two frames, which a test that counts frames or seconds has to include.
        world->input().SetPointer(true, {100.0f, 100.0f});
        Step();
        world->input().SetPointer(false, {100.0f, 100.0f});
        Step();
    }
    // Steps no frame, and the finger stays down until the pointer is set again, as Tap does when
    // it lifts it.
    void HoldFinger() { world->input().SetPointer(true, {100.0f, 100.0f}); }

    // The HUD with the vehicle countdown and the three vehicle offers.
    UIController& AddHud() {
        GameObject& o = world->CreateObject("HUD");
        o.SetActive(false);
        auto& ui = o.AddComponent<UIController>();
        GameObject& holder = o.CreateChild("TransportTimer");
        ui.transportation_Holder = holder;
        // The timer image sits on the holder itself, so hiding the holder hides the countdown and
        // its icon together.
        ui.transporation_Timer = holder.AddComponent<Image>();
        ui.transporation_Icon = holder.CreateChild("Icon").AddComponent<Image>();
        ui.transportationSprites = {"bike", "hover", "rollers"};
        // The Ref parameters are references to the controller's own fields, so each call fills
        // three of them. Only the panel is switched off; its Free and Ad children are left as
        // created.
        auto offer = [&o](const std::string& name, Ref<GameObject>& panel, Ref<GameObject>& free,
                          Ref<GameObject>& ad) {
            GameObject& p = o.CreateChild(name);
            p.SetActive(false);
            panel = p;
            free = p.CreateChild("Free");
            ad = p.CreateChild("Ad");
        };
        offer("BikeOffer", ui.tranportation_GetBike, ui.tranportation_GetBike_Free,
              ui.tranportation_GetBike_Ad);
        offer("HoverOffer", ui.tranportation_GetHoverboard, ui.tranportation_GetHoverboard_Free,
              ui.tranportation_GetHoverboard_Ad);
        offer("RollerOffer", ui.tranportation_GetRollers, ui.tranportation_GetRollers_Free,
              ui.tranportation_GetRollers_Ad);
        o.SetActive(true);
        return ui;
    }

    // Members are destroyed in reverse order, so the world, declared last, goes before the log and
    // the fixture's hold on the store even if TearDown hasn't reset it.
    std::shared_ptr<MemoryPrefs> store;
    LogCapture log;
    std::unique_ptr<World> world;
};

}  // namespace sy::test
