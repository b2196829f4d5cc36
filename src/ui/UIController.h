#pragma once

#include <string>
#include <vector>

#include "core/TransportationMethod.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;
class QueManager;
class Text;

// The heads-up display and the game's panels. Only what the avatar calls so far.
class UIController : public Component {
  public:
    static inline UIController* Instance = nullptr;

    // The money label.
    Ref<Text> commonGameMoney;
    // Root of the HUD; flying coin icons start under it.
    Ref<GameObject> commonMainPanel;
    // The money icon; flying coin icons end under it.
    Ref<GameObject> moneyPositionTrans;

    // The vehicle countdown bar, shown and hidden by scaling its Y.
    Ref<GameObject> transportation_Holder;
    Ref<Image> transporation_Timer;
    Ref<Image> transporation_Icon;
    // Vehicle icons, indexed by the transport mode's value - 1.
    std::vector<std::string> transportationSprites;

    // Offer popups: the panel that is scaled, and the free and advertisement variants inside.
    Ref<GameObject> tranportation_GetBike;
    Ref<GameObject> tranportation_GetBike_Ad;
    Ref<GameObject> tranportation_GetBike_Free;
    Ref<GameObject> tranportation_GetHoverboard;
    Ref<GameObject> tranportation_GetHoverboard_Ad;
    Ref<GameObject> tranportation_GetHoverboard_Free;
    Ref<GameObject> tranportation_GetRollers;
    Ref<GameObject> tranportation_GetRollers_Ad;
    Ref<GameObject> tranportation_GetRollers_Free;

    void Awake() override;

    // Money, in coins.
    void UpdateCurrentScore();
    void AddMoneyToGame(int moneyToAdd);

    // Upgrade menu and shop.
    void OpenUpgradeMenu(int tabToOpen);
    void CloseUpgradeMenu();
    void RefreshBtnsInShop();

    // CurrentTimer: the mode's full rental time in seconds. A countdown paused by
    // DeactivateTransportationTimer resumes with the time it had left.
    void ActivateTransportationTimer(float CurrentTimer, TransportationMethod Method);
    void DeactivateTransportationTimer();

    // Offers.
    void ActivateBikePopup(bool Free);
    void ActivateHoverPopup(bool Free);
    void ActivateRollerPopup(bool Free);
    void CloseBikePopup();
    void CloseHoverPopup();
    void CloseRollerPopup();
    void ActivateAssistantPopup();
    void CloseAssistantPopup();
    // suitcaseTip in coins.
    void ActivateSuiteCasePopup(int suitcaseTip);
    void CloseSuiteCasePopup();
    void ActivateLemonadeUpgrades();
    void CloseLemonadeUpgrades();
    void ActivateTreatsUpgrades();
    void CloseTreatsUpgrades();
    void ActivateWCUpgrades();
    void CloseWCUpgrades();

    // Requests; tips in coins.
    void ActivateVIPRequest(QueManager& vipTempQue, int TipsValue);
    void ActivatePartyRequest(int TipsValue);
    void ActivatePhoneBoothRequest(int TipsValue);

  private:
    Routine TransporationTimeCountDown(float CurrentTimer);
    void ShowVehicleOffer(GameObject* panel, GameObject* free, GameObject* ad, bool Free);

    float transporationRemaingTime = 0.0f;  // seconds left on the rented vehicle
};

}  // namespace sy
