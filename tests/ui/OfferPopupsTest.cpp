/*
 * Drives the HUD's offer panels over a small restaurant: VIP and party requests, vehicle and
 * assistant offers, and a yard upgrade panel. The tests call the UIController as the game or a
 * button would, then step time through the opening or closing animation. Two kinds of effect are
 * kept apart: those that happen within the call, such as freeing the avatar's input, and those
 * that wait for an animation, such as the "Suggested" event or the panel switching off.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GamePreferences.h"
#include "level/LevelBuilders.h"
#include "platform/ui/Button.h"
#include "support/LineField.h"
#include "ui/UpgradeBtns.h"

namespace sy::test {
namespace {

using K = PickupGameTyps;

// The game's own HUD over a restaurant with lines and the avatar.
class OfferPopupsTest : public LineField {
  protected:
    // The base set-up has to run first, since the HUD and the avatar are both built into its
    // world. The final step lets them start before a test uses them.
    void SetUp() override {
        LineField::SetUp();
        ui = &BuildHud(*world);
        player = AddAvatar({0, 0, -6}).player;
        Step();
    }

    // Counts exact name matches among the design events in the log; a test that needs a fresh
    // count clears the log first.
    int Events(const std::string& name) const {
        int n = 0;
        for (const SentEvent& e : log.DesignEvents())
            n += e.name == name;
        return n;
    }

    // An unset reference counts as not shown.
    static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

    UIController* ui = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(OfferPopupsTest, RequestsDoNotStackAndHoldTheAvatarUntilAnswered) {
    AddShopStation(K::burgers);
    QueManager& first = AddLine();
    QueManager& second = AddLine({.counter = {4, 0, 6}});
    ui->ActivateVIPRequest(first, 10);
    EXPECT_TRUE(player->disablePlayerInput);
    // 10 coins at 20 shown units each give "200". The 99 asked for below would change this text,
    // so an unchanged label proves the request was ignored.
    EXPECT_EQ(ui->tips_Value->text, "200") << "the tip shown as money";
    StepSeconds(0.6f);
    EXPECT_EQ(Events("W0:RV:VIP_Customer:Suggested"), 1) << "offered once it is open";

    ui->ActivateVIPRequest(second, 99);
    EXPECT_EQ(ui->tips_Value->text, "200") << "the second request is ignored";
    ui->CloseVIPRequest();
    EXPECT_FALSE(player->disablePlayerInput) << "input comes back at once";
    ui->ActivateVIPRequest(second, 99);
    EXPECT_EQ(ui->tips_Value->text, "200") << "ignored while it closes too";
    // Once the closing animation is over the panel is off and a new request is accepted: 5 x 20 =
    // "100".
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(ui->vip_Request_Panel));
    ui->ActivateVIPRequest(second, 5);
    EXPECT_EQ(ui->tips_Value->text, "100");
    EXPECT_TRUE(Shown(ui->vip_Request_Panel));
}

TEST_F(OfferPopupsTest, DecliningAVipSendsItAwayUnservedAndCountsTheDecline) {
    AddShopStation(K::burgers);
    // With at most one customer in the line, peopleInQue[0] is sure to be the one the test
    // prepares.
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1, .premium = true});
    ASSERT_TRUE(RunUntil([&] { return !line.peopleInQue.empty(); }, 2.0f));
    Customer& vip = *line.peopleInQue[0];
    // The customer and its line each hold VIP state, so both are set by hand, before the customer
    // reaches the ordering place.
    vip.SetVIPCharacter();
    line.hasVIP = true;
    ASSERT_TRUE(RunUntil([&] { return bool(line.characterInOrderSatus); }, 10.0f));
    ui->ActivateVIPRequest(line, vip.VIP_Tip);
    // Declining takes no argument; it acts on the line given to the request above.
    ui->DeclineVIPRequest();
    EXPECT_FALSE(player->disablePlayerInput);
    EXPECT_TRUE(vip.GoToEndingPos());
    EXPECT_FALSE(line.hasVIP);
    EXPECT_EQ(line.VipContinuouseSkip(), 1);
}

TEST_F(OfferPopupsTest, APartyLastsAsLongAsItsBarTakesToEmpty) {
    // A duration of 30 s makes the checks below easy to follow: half the bar is left at 15 s, the
    // party still runs at 29.9 s and is over at 30.1 s.
    manager().party_Duration = 30.0f;
    AddShopStation(K::burgers);
    QueManager& line = AddLine({.queTimer = 0.2f, .maxCustomers = 1});
    ASSERT_TRUE(RunUntil([&] { return !line.peopleInQue.empty(); }, 2.0f));
    line.peopleInQue[0]->isBirthdayKid = true;
    ASSERT_TRUE(RunUntil([&] { return bool(line.characterInOrderSatus); }, 10.0f));
    // The party request is given no line, so the avatar's current line is set by hand before it is
    // accepted.
    player->currentQue = line;
    ui->ActivatePartyRequest(5);
    ui->TakePartyRequest();
    EXPECT_TRUE(manager().partyActive);
    EXPECT_TRUE(line.characterInOrderSatus->birthday_Activated);
    StepSeconds(15.0f);
    EXPECT_NEAR(ui->party_Timer->fillAmount, 0.5f, 0.01f);
    EXPECT_NEAR(ui->partyTime_Holder->transform().localScale().y, 1.0f, 1e-3f);
    StepSeconds(14.9f);
    EXPECT_TRUE(manager().partyActive);
    StepSeconds(0.2f);
    EXPECT_FALSE(manager().partyActive) << "over when the bar is empty";
    // The fill is back to full at once, while the holder still needs a moment to shrink out of
    // sight.
    EXPECT_EQ(ui->party_Timer->fillAmount, 1.0f);
    StepSeconds(0.4f);
    EXPECT_NEAR(ui->partyTime_Holder->transform().localScale().y, 0.0f, 1e-3f);
}

TEST_F(OfferPopupsTest, VehicleOffersShowTheirFreeOrTheirAdvertisementFace) {
    // The popup is not closed between the two passes, so the second call must also switch the
    // first face off again.
    for (bool free : {true, false}) {
        ui->ActivateBikePopup(free);
        EXPECT_EQ(ui->tranportation_GetBike_Free->activeSelf(), free);
        EXPECT_EQ(ui->tranportation_GetBike_Ad->activeSelf(), !free);
    }
    ui->ActivateBikePopup(true);
    EXPECT_TRUE(ui->tranportation_GetBike_Free->GetComponent<Button>()->Click());
    EXPECT_EQ(player->currentTransporation, TransportationMethod::bike);
}

TEST_F(OfferPopupsTest, TheAssistantOfferAsksForAnAdvertisementFromTheSecondRestaurantOn) {
    for (int level : {0, 1}) {
        // Clearing the log keeps one restaurant's event out of the next one's count.
        log.Clear();
        GamePreferences::SetLevel(level);
        ui->ActivateAssistantPopup();
        StepSeconds(0.6f);
        // The level index doubles as the expected count: 0 events in the first restaurant, 1 in
        // the second.
        EXPECT_EQ(Events("W0:RV:" + ui->assistantBtn->adBtnName + ":Suggested"), level)
            << "restaurant " << level;
        ui->CloseAssistantPopup();
        StepSeconds(0.4f);
    }
}

TEST_F(OfferPopupsTest, ClosingAYardPanelResetsTheSuggestionModeAtOnce) {
    ui->ActivateTreatsUpgrades();
    EXPECT_EQ(ui->suggestedAdTypesFix, SuggestedAdTypes::playerUpgradeTreats);
    StepSeconds(0.6f);
    ui->CloseTreatsUpgrades();
    // The mode is reset inside the call, while the panel stays active until its closing animation
    // ends.
    EXPECT_EQ(ui->suggestedAdTypesFix, SuggestedAdTypes::noPopupOpened);
    EXPECT_TRUE(Shown(ui->treats_UpgradePanel)) << "still closing";
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(ui->treats_UpgradePanel));
}

}  // namespace
}  // namespace sy::test
