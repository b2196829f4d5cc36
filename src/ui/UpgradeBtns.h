#pragma once

#include <string>

#include "core/ButtonUpgradeType.h"
#include "core/PickupGameTyps.h"
#include "core/SuggestedAdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Button;
class Text;

// One purchasable upgrade or advertisement offer: a shop row or a popup's button. Every field is
// set in the scene. Money is in coins; labels show coins x GameManager::baseGameMoneyDevisor.
class UpgradeBtns : public Component {
  public:
    ButtonUpgradeType buttonType = ButtonUpgradeType::playerSpeed;
    // The station kind of station upgrades; also routes the yard popups' suggestions.
    PickupGameTyps btnGeneratorType = PickupGameTyps::burgers;
    Ref<Text> btnPriceTxt;
    Ref<Text> btnLevelTxt;
    // The money purchase; its click runs PurchaseUpgrade.
    Ref<Button> mainBtnUI;
    // Shown while the price exceeds the balance.
    Ref<GameObject> btnDisabler;
    // The advertisement alternative, may be absent; its click runs ShowAd.
    Ref<GameObject> adBtn;
    // The price in coins written by the last shop refresh; what PurchaseUpgrade charges.
    int moneyRequired = 0;
    bool isMoneyGenerator = false;
    // Restaurant index of assistant upgrades; matched against the open shop tab.
    int restaurentLevel = 0;
    // The rewarded placement and the button's name in analytics events.
    std::string adBtnName;

    // The money path.
    void PurchaseUpgrade();
    // Asks the ads manager for a rewarded advertisement on this button's behalf.
    void ShowAd();
    // The reward path: called when the advertisement pays out.
    void PurchaseUpgradeWithAds();

    // What the kind's price is made of; all zero for kinds that have no price.
    struct PriceInputs {
        int level = 0;
        int basePrice = 0;  // coins
        float growthRate = 0.0f;
    };
    PriceInputs ReadPriceInputs() const;
    // growthRate^level x basePrice in single precision, truncated; saturates past the int range.
    static int Price(const PriceInputs& inputs);
    // This button's share of UIController::RefreshBtnsInShop: level and price labels, the
    // price it charges, and whether money or only an advertisement can buy it. balance in coins;
    // openPopup and openTab as the HUD last opened them.
    void RefreshInShop(int balance, SuggestedAdTypes openPopup, int openTab);

  private:
    void ApplyUpgrade(bool rewarded);
    void ApplyRewardOnly();
    void UpdateWaitersOfRestaurant() const;
    void SendEvents(bool rewarded) const;
    void SendAssistantEvent() const;
    bool ShouldSuggest(SuggestedAdTypes openPopup, int openTab) const;
    void ShowAffordable(bool affordable, bool adReady);
};

}  // namespace sy
