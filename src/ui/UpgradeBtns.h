#pragma once

#include <string>

#include "core/ButtonUpgradeType.h"
#include "core/PickupGameTyps.h"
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
};

}  // namespace sy
