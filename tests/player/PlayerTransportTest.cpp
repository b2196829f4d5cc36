/*
 * Checks the rented vehicles: switching modes, the rental countdown, parking indoors and the
 * offers made at popup zones. ChangeTransportationMode and the shortcut keys set the mode
 * directly, while the tests of parking move the avatar between an inside and an outside zone. The
 * last zone visited matters, because a ride is parked on going indoors only after the avatar has
 * been outside with it. The HUD bar shows the share of rental time left, and the tests read the
 * countdown from it.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "support/Playfield.h"
#include "ui/PopOpener.h"

namespace sy {
namespace {

using test::kRentalSeconds;
using test::kSpeedFactors;

class PlayerTransportTest : public test::Playfield {
  protected:
    void SetUp() override {
        Playfield::SetUp();
        hud = &AddHud();
        avatar = AddAvatar({0, 0, 0});
        player = avatar.player;
        // The two zones lie on opposite sides of the origin, which belongs to neither, so
        // LeaveZones can bring the avatar back there without entering the other one.
        inside = &AddZone("PlayerInside", {10, 0, 0});
        outside = &AddZone("PlayerOutside", {-10, 0, 0});
        Step(5);
    }
    void GoOutside() {
        Teleport(*player, outside->transform().position());
        // Zone contact is found by the physics step, so the move takes effect only after stepping.
        Step(2);
    }
    void GoInside() {
        Teleport(*player, inside->transform().position());
        Step(2);
    }
    void LeaveZones() {
        Teleport(*player, {0, 0, 0});
        Step(2);
    }
    void Press(Key key) {
        world->input().PressKey(key);
        // The frame lets the player read the key press before the test looks at the result.
        Step();
    }
    float RemainingBar() const { return hud->transporation_Timer->fillAmount; }
    // Slots without a visual are skipped, which leaves the three flags in the order bike,
    // hovercraft, rollers.
    std::vector<bool> VisualsShown() const {
        std::vector<bool> out;
        for (GameObject* v : avatar.vehicles)
            if (v) out.push_back(v->activeSelf());
        return out;
    }

    UIController* hud = nullptr;
    test::AvatarParts avatar;
    PlayerController* player = nullptr;
    GameObject* inside = nullptr;
    GameObject* outside = nullptr;
};

TEST_F(PlayerTransportTest, ChangingModeShowsOnlyItsVisualsAndSetsItsSpeed) {
    struct Case {
        TransportationMethod mode;
        std::vector<bool> shown;  // bike, hovercraft, rollers
    };
    // Each row starts from the mode of the row before, so the previous vehicle has to be hidden as
    // well as the new one shown. Walk comes last and must hide them all.
    const Case cases[] = {{TransportationMethod::bike, {true, false, false}},
                          {TransportationMethod::rollers, {false, false, true}},
                          {TransportationMethod::hovercarft, {false, true, false}},
                          {TransportationMethod::Walk, {false, false, false}}};
    EXPECT_FLOAT_EQ(player->speedModifier, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.mode));
        // Stopped first, so that finding it playing afterwards proves this change started it.
        avatar.smoke->Stop();
        player->ChangeTransportationMode(c.mode);
        EXPECT_EQ(player->currentTransporation, c.mode);
        EXPECT_FLOAT_EQ(player->speedModifier, kSpeedFactors[int(c.mode)]);
        EXPECT_EQ(VisualsShown(), c.shown);
        EXPECT_TRUE(avatar.smoke->isPlaying());
        EXPECT_EQ(avatar.animator->GetInteger("TransportationType"), int(c.mode));
        EXPECT_EQ(avatar.animator->GetBool("TransportationOn"),
                  c.mode != TransportationMethod::Walk);
    }
}

TEST_F(PlayerTransportTest, ShortcutKeysSwitchModesDirectly) {
    struct Case {
        Key key;
        TransportationMethod mode;
        const char* icon;
    };
    // Walk has no icon of its own: the HUD keeps the one from the previous mode, here the rollers.
    const Case cases[] = {{Key::B, TransportationMethod::bike, "bike"},
                          {Key::H, TransportationMethod::hovercarft, "hover"},
                          {Key::R, TransportationMethod::rollers, "rollers"},
                          {Key::W, TransportationMethod::Walk, "rollers"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.mode));
        Press(c.key);
        EXPECT_EQ(player->currentTransporation, c.mode);
        EXPECT_EQ(hud->transporation_Icon->sprite, c.icon);
    }
}

TEST_F(PlayerTransportTest, VehicleSpeedsUpWalking) {
    player->ChangeTransportationMode(TransportationMethod::hovercarft);
    const float startX = player->transform().position().x;
    world->input().SetStick({1.0f, 0.0f});
    Step(30);
    // Half a second at 4 x 1.3 x 2.0 units per second.
    EXPECT_NEAR(player->transform().position().x - startX, 5.2f, 0.05f);
}

TEST_F(PlayerTransportTest, CountdownEndsTheRentalAndHidesTheBar) {
    GoOutside();
    player->ChangeTransportationMode(TransportationMethod::rollers);
    // Stops one second before the end, so the bar should show 1 second as a share of the whole
    // rental. The next 1.1 s carry it past the end.
    StepSeconds(kRentalSeconds[3] - 1.0f);
    EXPECT_EQ(player->currentTransporation, TransportationMethod::rollers);
    EXPECT_NEAR(RemainingBar(), 1.0f / kRentalSeconds[3], 0.01f);
    StepSeconds(1.1f);
    EXPECT_EQ(player->currentTransporation, TransportationMethod::Walk);
    // The bar is not gone at once; it gets half a second to shrink to zero height.
    StepSeconds(0.5f);
    EXPECT_NEAR(hud->transportation_Holder->transform().localScale().y, 0.0f, 1e-4f);
}

TEST_F(PlayerTransportTest, BikeParkedIndoorsResumesItsRemainingTimeOutdoors) {
    GoOutside();
    Press(Key::B);
    // A bike rental lasts 60 s. After 20 s outdoors 40 s are left, so the bar should stop at
    // 40/60, about 0.67.
    StepSeconds(20.0f);
    GoInside();
    EXPECT_EQ(player->currentTransporation, TransportationMethod::Walk);
    EXPECT_FALSE(avatar.vehicles[1]->activeSelf());
    const float pausedAt = RemainingBar();
    EXPECT_NEAR(pausedAt, 40.0f / 60.0f, 0.01f);

    StepSeconds(30.0f);  // rental time does not run indoors
    EXPECT_FLOAT_EQ(RemainingBar(), pausedAt);
    GoOutside();
    EXPECT_EQ(player->currentTransporation, TransportationMethod::bike);
    EXPECT_TRUE(avatar.vehicles[1]->activeSelf());
    // The frames since going outside already count against the rental, so this is a near match,
    // not the exact one used indoors.
    EXPECT_NEAR(RemainingBar(), pausedAt, 0.01f);

    // 39 of the remaining 40 s pass and the bike is still there. Another 1.5 s bring the outdoor
    // total to about 60.5 s and end the rental.
    StepSeconds(39.0f);
    EXPECT_EQ(player->currentTransporation, TransportationMethod::bike);
    StepSeconds(1.5f);
    EXPECT_EQ(player->currentTransporation, TransportationMethod::Walk);
}

TEST_F(PlayerTransportTest, WalkingInAndOutParksNothing) {
    GoOutside();
    GoInside();
    GoOutside();
    EXPECT_EQ(player->currentTransporation, TransportationMethod::Walk);
    // A vehicle taken indoors is not parked: the avatar has not been outside since.
    GoInside();
    player->ChangeTransportationMode(TransportationMethod::bike);
    // Goes to the origin and not through the outside zone, so coming back in must leave the bike
    // in use.
    LeaveZones();
    GoInside();
    EXPECT_EQ(player->currentTransporation, TransportationMethod::bike);
}

TEST_F(PlayerTransportTest, OnlyTheVeryFirstVehicleOfferIsFree) {
    GameObject& bikeZone = AddZone("PopupOpener", {0, 0, 10});
    bikeZone.AddComponent<PopOpener>().popupType = popupOpener::bike;
    GameObject& rollerZone = AddZone("PopupOpener", {0, 0, -10});
    rollerZone.AddComponent<PopOpener>().popupType = popupOpener::roller;
    GameObject& bikeOffer = *hud->tranportation_GetBike;
    GameObject& rollerOffer = *hud->tranportation_GetRollers;

    Teleport(*player, bikeZone.transform().position());
    Step(2);
    EXPECT_TRUE(bikeOffer.activeSelf());
    EXPECT_TRUE(hud->tranportation_GetBike_Free->activeSelf());
    EXPECT_FALSE(hud->tranportation_GetBike_Ad->activeSelf());
    // The stored "Bike" value marks the free offer as used for all vehicles, which is why the
    // rollers below ask for an ad on their first showing.
    EXPECT_EQ(StoredInt("Bike"), 1);
    LeaveZones();
    StepSeconds(0.5f);
    EXPECT_FALSE(bikeOffer.activeSelf());  // leaving closes the offer

    Teleport(*player, rollerZone.transform().position());
    Step(2);
    EXPECT_TRUE(rollerOffer.activeSelf());
    EXPECT_FALSE(hud->tranportation_GetRollers_Free->activeSelf());
    EXPECT_TRUE(hud->tranportation_GetRollers_Ad->activeSelf());
    LeaveZones();

    // Back at the first zone, the same bike offer now shows its ad button in place of the free
    // one.
    Teleport(*player, bikeZone.transform().position());
    Step(2);
    EXPECT_FALSE(hud->tranportation_GetBike_Free->activeSelf());
    EXPECT_TRUE(hud->tranportation_GetBike_Ad->activeSelf());
}

TEST_F(PlayerTransportTest, NoVehicleOfferWhileRiding) {
    GameObject& bikeZone = AddZone("PopupOpener", {0, 0, 10});
    bikeZone.AddComponent<PopOpener>().popupType = popupOpener::hovercraft;
    // The avatar already rides a bike when it reaches the hovercraft offer. The offer must stay
    // closed and must not use up the free one.
    player->ChangeTransportationMode(TransportationMethod::bike);
    Teleport(*player, bikeZone.transform().position());
    Step(2);
    EXPECT_FALSE(hud->tranportation_GetHoverboard->activeSelf());
    EXPECT_EQ(StoredInt("Bike"), -1);  // the free offer is still to come
}

}  // namespace
}  // namespace sy
