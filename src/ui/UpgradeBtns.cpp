/*
 * Prices, shows and carries out one upgrade offer, with buttonType choosing the case at each step.
 * RefreshInShop reads the stored level, works out the price, saves it in moneyRequired and sets up
 * the money and advertisement buttons. From there two paths lead on: PurchaseUpgrade charges
 * moneyRequired, while ShowAd leads to PurchaseUpgradeWithAds, which charges nothing. Both finish
 * with ApplyUpgrade, SendEvents and another shop refresh, so prices are read again after the
 * change. Levels live in GamePreferences or the GameManager's station rows, not in the button.
 */
#include "ui/UpgradeBtns.h"

#include <cmath>
#include <string>

#include "ads/Analytics.h"
#include "ads/ZelvoAdsManager.h"
#include "core/DVR.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "core/PlayerLevelManager.h"
#include "happiness/HappinessManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "staff/Waiter.h"
#include "ui/UIController.h"

namespace sy {

namespace {

using GP = GamePreferences;
using Kind = ButtonUpgradeType;

constexpr const char* kLevelPrefix = "等级 ";

GameManager* Manager() {
    return GameManager::instance;
}

PlayerController* Player() {
    return PlayerController::Instance;
}

// False without an ads manager, so a caller that saw true may use ZelvoAdsManager::Instance
// without testing it again, as RefreshInShop does.
bool AdReady() {
    return ZelvoAdsManager::Instance && ZelvoAdsManager::Instance->IsRewardedAdReady();
}

void Track(const std::string& name) {
    if (Analytics::instance) Analytics::instance->TrackEvent(name);
}

void TrackWithPlayTime(const std::string& name) {
    const int seconds = EventsDateTime::instance
                            ? EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds)
                            : 0;
    if (Analytics::instance) Analytics::instance->TrackEvent(name, float(seconds));
}

bool IsYardKind(PickupGameTyps t) {
    return t == PickupGameTyps::lemonade || t == PickupGameTyps::dogFood ||
           t == PickupGameTyps::toilets;
}

// A yard popup suggests only the buttons of its own station kind.
bool PopupMatches(SuggestedAdTypes openPopup, PickupGameTyps t) {
    return (openPopup == SuggestedAdTypes::playerUpgradeWC && t == PickupGameTyps::toilets) ||
           (openPopup == SuggestedAdTypes::playerUpgradeTreats && t == PickupGameTyps::dogFood) ||
           (openPopup == SuggestedAdTypes::playerUpgradeLemonade && t == PickupGameTyps::lemonade);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// The assistant prices grow with the restaurant: 1, 3, 5, ... times the base.
int RestaurantBase(int base, int restaurant) {
    // The product is formed in 64 bits so that a large base cannot overflow before Clamp narrows
    // it to int. With base 200, restaurant 0 gives 200 and restaurant 2 gives 200 x 5 = 1000.
    return Money::Clamp(std::int64_t(base) * (1 + 2 * std::int64_t(restaurant)));
}

}  // namespace

// Pairs the kind's current level with its base price and growth rate. A missing manager, a station
// without a row or a kind without a price gives all zeros, which Price turns into 0.
UpgradeBtns::PriceInputs UpgradeBtns::ReadPriceInputs() const {
    GameManager* m = Manager();
    if (!m) return {};
    const int r = restaurentLevel;
    switch (buttonType) {
        case Kind::playerSpeed:
            return {GP::GetPlayerSpeedLevel(), m->playerSpeedBasePrice, m->playerSpeedGrowthRate};
        case Kind::playerCapacity:
            return {GP::GetPlayerCapLevel(), m->playerCapBasePrice, m->playerCapGrowthRate};
        case Kind::generatorSpeed:
            if (auto row = m->ReturnProperties(btnGeneratorType))
                return {row->itemSpeedLevel, row->itemGenratorSpeedBasePrice,
                        row->generatorSpeedGrowthRate};
            return {};
        case Kind::passiveGenLevel:
            if (auto row = m->ReturnProperties(btnGeneratorType))
                return {row->passiveGeneratorLevel, row->passiveGenratorBasePrice,
                        row->passiveGrowthRate};
            return {};
        case Kind::assistant:
            return {GP::GetNumberOfAssitants(r), RestaurantBase(m->assistantBasePrice, r),
                    m->assistantGrowthRate};
        case Kind::assistantRestCap:
            return {GP::GetAssitantsCapInRest(r), RestaurantBase(m->assistantCapBasePrice, r),
                    m->assistantGrowthRate};
        case Kind::assistantRestSpeed:
            return {GP::GetAssitantsSpeedInRest(r), RestaurantBase(m->assistantSpeedBasePrice, r),
                    m->assistantGrowthRate};
        default:
            return {};
    }
}

int UpgradeBtns::Price(const PriceInputs& inputs) {
    // Level 0 costs the base price, since a rate to the power 0 is 1. With base 100 and rate 1.5,
    // level 3 gives 3.375 x 100 = 337.5, which becomes 337. The value goes to Clamp as a double
    // because casting a float beyond the int range straight to int is undefined.
    const float price = std::pow(inputs.growthRate, float(inputs.level)) * float(inputs.basePrice);
    return Money::Clamp(double(price));
}

void UpgradeBtns::RefreshInShop(int balance, SuggestedAdTypes openPopup, int openTab) {
    int price = 0;
    // The price stays 0 here and the level label is left alone; the code below the branch still
    // runs for this kind.
    if (buttonType == Kind::generatorWorker) {
        // Station workers are bought on their purchase spots, never in the shop.
        if (Button* main = mainBtnUI.get()) main->gameObject().SetActive(false);
    } else {
        const PriceInputs inputs = ReadPriceInputs();
        price = Price(inputs);
        // Stored levels count from 0 and the label from 1. The sum is made in 64 bits because
        // INT_MAX + 1 would overflow an int.
        if (Text* level = btnLevelTxt.get())
            level->text = kLevelPrefix + std::to_string(std::int64_t(inputs.level) + 1);
    }
    const int devisor =
        Manager() ? Manager()->baseGameMoneyDevisor : GameManager::kDefaultMoneyDevisor;
    if (Text* label = btnPriceTxt.get())
        label->text = GP::FormatNumberText(Money::Shown(price, devisor));
    moneyRequired = price;

    const bool adReady = AdReady();
    const bool affordable = price <= balance;
    ShowAffordable(affordable, adReady);
    // adReady implies that the ads manager exists, hence no null test. Affordable upgrades are not
    // suggested.
    if (!affordable && adReady && ShouldSuggest(openPopup, openTab))
        ZelvoAdsManager::Instance->SuggestRewardedAd(adBtnName);
}

// Puts the money button and its cover in opposite states. The advertisement button's interactable
// state follows adReady alone, even when the player has enough money.
void UpgradeBtns::ShowAffordable(bool affordable, bool adReady) {
    SetActive(btnDisabler, !affordable);
    if (Button* main = mainBtnUI.get()) main->interactable = affordable;
    GameObject* ad = adBtn.get();
    if (!ad) return;
    Button* adButton = ad->GetComponent<Button>();
    // The refresh never hides the advertisement button; it only shows it when one is ready.
    if (!affordable && adReady) ad->SetActive(true);
    if (adButton) adButton->interactable = adReady;
}

// Limits suggestions to offers that belong to what the player has open. Player upgrades need the
// shop page of their restaurant, station speed either that page or its yard popup, and passive
// generation a yard popup; the remaining kinds are never suggested here.
bool UpgradeBtns::ShouldSuggest(SuggestedAdTypes openPopup, int openTab) const {
    const bool shopTab = openPopup == SuggestedAdTypes::playerUpgradeTabs;
    switch (buttonType) {
        case Kind::playerSpeed:
        case Kind::playerCapacity:
            return shopTab && restaurentLevel == openTab;
        case Kind::generatorSpeed:
            if (shopTab) return !IsYardKind(btnGeneratorType) && restaurentLevel == openTab;
            return PopupMatches(openPopup, btnGeneratorType);
        case Kind::passiveGenLevel:
            return PopupMatches(openPopup, btnGeneratorType);
        default:
            return false;
    }
}

// The balance is not tested here. The method relies on an earlier RefreshInShop, which sets
// moneyRequired and makes the button unclickable while the price exceeds the balance.
void UpgradeBtns::PurchaseUpgrade() {
    // The charge has to come before the refresh at the end, which replaces moneyRequired with the
    // price of the next level.
    GP::SubtractGameCoins(moneyRequired);
    if (UIController* ui = UIController::Instance) ui->UpdateCurrentScore();
    if (PlayerController* player = Player()) player->PlayeUpgradeParticle();
    ApplyUpgrade(false);
    SendEvents(false);
    if (UIController* ui = UIController::Instance) ui->RefreshBtnsInShop();
}

void UpgradeBtns::ShowAd() {
    if (ZelvoAdsManager::Instance) ZelvoAdsManager::Instance->ShowRewardedAd(*this, adBtnName);
}

void UpgradeBtns::PurchaseUpgradeWithAds() {
    if (PlayerController* player = Player()) player->PlayeUpgradeParticle();
    ApplyUpgrade(true);
    SendEvents(true);
    if (UIController* ui = UIController::Instance) ui->RefreshBtnsInShop();
}

// The effect both paths share; kinds that only an advertisement grants do nothing for money.
void UpgradeBtns::ApplyUpgrade(bool rewarded) {
    GameManager* m = Manager();
    PlayerController* player = Player();
    const int r = restaurentLevel;
    switch (buttonType) {
        case Kind::playerSpeed:
            // The stored level goes up even without a player object; then just the immediate
            // refresh is skipped.
            GP::SetPlayerSpeedLevel(Money::Add(GP::GetPlayerSpeedLevel(), 1));
            if (player) player->ResfreshPlayerSpeed();
            return;
        case Kind::playerCapacity:
            GP::SetPlayerCapLevel(Money::Add(GP::GetPlayerCapLevel(), 1));
            if (player) player->RefreshPlayerCapacity();
            return;
        case Kind::generatorSpeed:
            if (m) m->UpgradeGenerator(btnGeneratorType);
            return;
        case Kind::generatorWorker:
            if (m) m->AquireWorker(btnGeneratorType);
            return;
        case Kind::passiveGenLevel:
            if (m) m->UpgradePassiveGenerator(btnGeneratorType);
            return;
        case Kind::assistant:
            // The count is saved first, so the hire is kept even when there is no manager to
            // activate the waiter now.
            GP::AddNumberOfAssitants(r);
            if (m) m->ActivateWaiterInLevel(r);
            return;
        case Kind::assistantRestCap:
            GP::AddAssitantsCapInRest(r);
            UpdateWaitersOfRestaurant();
            return;
        case Kind::assistantRestSpeed:
            GP::AddAssitantsSpeedInRest(r);
            UpdateWaitersOfRestaurant();
            return;
        default:
            if (rewarded) ApplyRewardOnly();
            return;
    }
}

// Reached from the default case of ApplyUpgrade after an advertisement. Each singleton is tested
// on its own, so the avatar can still change vehicle when there is no UIController to close the
// popup.
void UpgradeBtns::ApplyRewardOnly() {
    PlayerController* player = Player();
    UIController* ui = UIController::Instance;
    switch (buttonType) {
        case Kind::bike:
            if (player) player->ChangeTransportationMode(TransportationMethod::bike);
            if (ui) ui->CloseBikePopup();
            return;
        case Kind::roller:
            if (player) player->ChangeTransportationMode(TransportationMethod::rollers);
            if (ui) ui->CloseRollerPopup();
            return;
        case Kind::hover:
            if (player) player->ChangeTransportationMode(TransportationMethod::hovercarft);
            if (ui) ui->CloseHoverPopup();
            return;
        case Kind::vip:
            if (ui) ui->TakeVIPRequest();
            return;
        case Kind::Happiness:
            if (HappinessManager::instance) HappinessManager::instance->AddVideoSatisfaction(5);
            return;
        case Kind::HappinessX3:
            if (HappinessManager::instance) HappinessManager::instance->ClaimAD(3);
            return;
        case Kind::suitcase: {
            if (ui) ui->CloseSuiteCasePopup();
            if (GameManager* m = Manager()) m->StopSuitCase();
            // The reward grows by half the default per level: level 0 pays the default itself,
            // level 4 pays 4 x 0.5 + 1 = 3 times as much.
            const float reward =
                (float(GP::GetLevel()) * 0.5f + 1.0f) * float(DVR::RV_REWARD_DEFAULT());
            if (ui) ui->AddMoneyToGame(Money::Clamp(double(reward)));
            return;
        }
        case Kind::phoneBooth:
            if (ui) ui->TakePhoneBoothRequest();
            return;
        case Kind::levelCompleteMultiplier:
            if (ui) ui->ClaimLevelBonusAd();
            return;
        case Kind::partyTime:
            if (ui) ui->TakePartyRequest();
            return;
        case Kind::playerCapacityLevel:
            // Two levels at once, where the playerCapacity kind adds one.
            GP::SetPlayerCapLevel(Money::Add(GP::GetPlayerCapLevel(), 2));
            if (player) player->RefreshPlayerCapacity();
            if (PlayerLevelManager::instance) PlayerLevelManager::instance->CloseLevelUpPanel();
            return;
        default:  // assistantWithMoney: the refresh is all
            return;
    }
}

void UpgradeBtns::UpdateWaitersOfRestaurant() const {
    GameManager* m = Manager();
    // restaurentLevel is set in the scene, so it may not fit the list. The negative test must come
    // before the cast to size_t below, which would turn -1 into a huge index.
    if (!m || restaurentLevel < 0 || restaurentLevel >= int(m->shopsInGame.size())) return;
    LevelInfo* shop = m->shopsInGame[std::size_t(restaurentLevel)].get();
    if (!shop) return;
    for (const Ref<Waiter>& waiter : shop->waiterInShop)
        if (Waiter* w = waiter.get()) w->UpdateWaiterPower();
}

// Player and station upgrades are reported for money alone. Assistant kinds call
// SendAssistantEvent on both paths, and capacity and speed also send their purchase event when an
// advertisement paid.
void UpgradeBtns::SendEvents(bool rewarded) const {
    const std::string kind = NameOf(buttonType);
    switch (buttonType) {
        case Kind::playerSpeed:
        case Kind::playerCapacity:
            if (!rewarded) Track("Player_Upgrade_Purchased_" + kind);
            return;
        case Kind::generatorSpeed:
        case Kind::passiveGenLevel:
            if (!rewarded)
                Track("Player_Upgrade_Purchased_" + kind + "_" + NameOf(btnGeneratorType));
            return;
        case Kind::assistant:
            if (!rewarded) Track("Player_Purchased_" + adBtnName);
            SendAssistantEvent();
            return;
        case Kind::assistantRestCap:
        case Kind::assistantRestSpeed:
            Track("Player_Purchased_" + adBtnName);
            SendAssistantEvent();
            return;
        default:
            return;
    }
}

// The markers are game-wide: only the very first hire, capacity or speed purchase anywhere
// sends the first-time form.
void UpgradeBtns::SendAssistantEvent() const {
    std::string_view marker;
    std::string suffix;
    if (buttonType == Kind::assistant) {
        marker = GP::firstHireWaiterMarker;
        suffix = "hired";
    } else if (buttonType == Kind::assistantRestCap) {
        marker = GP::firstWaiterCapMarker;
        suffix = "Purchased_Assitant_Cap";
    } else {
        marker = GP::firstWaiterSpeedMarker;
        suffix = "Purchased_Assitant_Speed";
    }
    const std::string head = "W1:Waiter:" + std::to_string(restaurentLevel);
    const std::string key(marker);
    // The presence of the key is what counts, not its value. It is written before the event is
    // sent, so the next purchase of this kind, in whichever restaurant, takes the other branch.
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, 1);
        TrackWithPlayTime(head + "first_" + suffix);
    } else {
        // A later hire in restaurant 2 sends W1:Waiter:2:hired.
        Track(head + ":" + suffix);
    }
}

}  // namespace sy
