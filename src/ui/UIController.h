#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MultiplierComponent.h"
#include "core/SuggestedAdTypes.h"
#include "core/TransportationMethod.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;
class QueManager;
class Text;
class UpgradeBtns;
class Waiter;

// The heads-up display and the game's panels: the money label, the start screen, the upgrade
// menu of the upgrade corners and the rented vehicle's countdown bar. Every field is set in the
// scene unless marked otherwise; transforms are held as their objects. Money is in coins and shown
// as coins x GameManager::baseGameMoneyDevisor.
class UIController : public Component {
  public:
    static inline UIController* Instance = nullptr;

    static constexpr float kMenuTime = 0.5f;  // seconds to open or close the upgrade menu
    static constexpr float kBarTime = 0.3f;   // seconds to show or hide the countdown bar
    static constexpr const char* kCountdownRoutine = "TransporationTimeCountDown";
    static constexpr const char* kFirstOpenEvent = "W0:Usage:Upgradeshop:first_used";

    // The money label.
    Ref<Text> commonGameMoney;
    // The start screen, hidden by the first tap.
    Ref<GameObject> mainmenuPanel;
    // Root of the HUD; flying coin icons start under it.
    Ref<GameObject> commonMainPanel;
    // The money icon; flying coin icons end under it.
    Ref<GameObject> moneyPositionTrans;
    // The upgrade menu; its first child is the panel that scales open and shut.
    Ref<GameObject> upgradeUI;
    // Every shop button the shop refresh updates.
    std::vector<Ref<UpgradeBtns>> upgradeUIMenBtns;
    // One upgrade page per restaurant tab.
    std::vector<Ref<GameObject>> levelUpgrades;

    // The vehicle countdown bar, shown and hidden by scaling its Y.
    Ref<GameObject> transportation_Holder;
    Ref<Image> transporation_Timer;
    Ref<Image> transporation_Icon;
    // Vehicle icons (sprite ids), indexed by the transport mode's value - 1.
    std::vector<std::string> transportationSprites;

    // Offer popups: the panel that is scaled, its advertisement and free variants and the
    // advertisement button.
    Ref<GameObject> tranportation_GetBike;
    Ref<GameObject> tranportation_GetBike_Ad;
    Ref<GameObject> tranportation_GetBike_Free;
    Ref<UpgradeBtns> GetBike_Ad;
    Ref<GameObject> tranportation_GetHoverboard;
    Ref<GameObject> tranportation_GetHoverboard_Ad;
    Ref<GameObject> tranportation_GetHoverboard_Free;
    Ref<UpgradeBtns> GetHover_Ad;
    Ref<GameObject> tranportation_GetRollers;
    Ref<GameObject> tranportation_GetRollers_Ad;
    Ref<GameObject> tranportation_GetRollers_Free;
    Ref<UpgradeBtns> GetRollers_Ad;
    Ref<GameObject> assistant_Get;
    Ref<UpgradeBtns> assistantBtn;
    Ref<GameObject> suitCase;
    Ref<Text> suiteCasetxt;
    Ref<UpgradeBtns> suitCaseBtn;
    Ref<GameObject> assistant_Holder;
    Ref<Image> assistant_Timer;
    // The three small yard upgrade panels.
    Ref<GameObject> treats_UpgradePanel;
    Ref<GameObject> lemonade_upgradePanel;
    Ref<GameObject> wc_upgradePanel;
    Ref<UpgradeBtns> treatBtnSpeed;
    Ref<UpgradeBtns> treatBtnCap;
    Ref<UpgradeBtns> lemonadeBtnSpeed;
    Ref<UpgradeBtns> lemonadeBtnCap;
    Ref<UpgradeBtns> wcBtnSpeed;
    Ref<UpgradeBtns> wcBtnCap;
    // Requests.
    Ref<GameObject> vip_Request_Panel;
    Ref<Text> tips_Value;
    Ref<Waiter> currentWaiter;
    Ref<UpgradeBtns> vipBtn;
    Ref<GameObject> partyTime_Request_Panel;
    Ref<Text> partyTimetips_Value;
    Ref<GameObject> partyTime_Holder;
    Ref<UpgradeBtns> partyTimeAdBtn;
    Ref<Image> party_Timer;
    Ref<GameObject> phoneBooth_Request_Panel;
    Ref<Text> tipsPhoneBooth_Valuetxt;
    Ref<UpgradeBtns> phoneBoothTimeAdBtn;
    // The level-complete bonus wheel.
    int completeLevelBonus = 0;  // coins
    Ref<Text> completeLevelBonusValue;
    float needleSpeed = 0.0f;  // degrees per second
    Ref<GameObject> levelComplete_Panel;
    Ref<GameObject> needle;
    Ref<Text> multiplierValue;
    float minNeedleAngle = 0.0f;  // degrees
    float maxNeedleAngle = 0.0f;  // degrees
    std::vector<MultiplierComponent> angleMultiplier;
    Ref<GameObject> levelBonus_Claim;
    Ref<GameObject> levelBonus_ClaimAds;
    Ref<UpgradeBtns> scoreMultiplierAds;
    // Which upgrade popup is open.
    SuggestedAdTypes suggestedAdTypesFix = SuggestedAdTypes::noPopupOpened;
    // The tab of the last opened upgrade menu.
    int restaurentID = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The money label redrawn from the wallet.
    void UpdateCurrentScore();
    // Credits coins to the wallet and to the earned total.
    void AddMoneyToGame(int moneyToAdd);

    // The upgrade corner's menu, showing the page of tab tabToOpen.
    void OpenUpgradeMenu(int tabToOpen);
    void CloseUpgradeMenu();
    void RefreshBtnsInShop();

    // CurrentTimer: the mode's full rental time in seconds. A countdown paused by
    // DeactivateTransportationTimer resumes with the time it had left.
    void ActivateTransportationTimer(float CurrentTimer, TransportationMethod Method);
    void DeactivateTransportationTimer();
    float TransporationRemaingTime() const { return transporationRemaingTime; }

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

    void GetBike(bool Free);
    void GetHover(bool Free);
    void GetRoller(bool Free);
    // Closes the assistant offer; the hiring is its button's purchase.
    void GetAssistant();

    // Requests; tips in coins.
    void ActivateVIPRequest(QueManager& vipTempQue, int TipsValue);
    void ActivatePartyRequest(int TipsValue);
    void ActivatePhoneBoothRequest(int TipsValue);
    void CloseVIPRequest();
    void ClosePartyRequest();
    void ClosePhoneBoothRequest();
    void TakeVIPRequest();
    void DeclineVIPRequest();
    void TakePartyRequest();
    void DeclinePartyRequest();
    void TakePhoneBoothRequest();
    // Turns the ringing call down: it ends and the phone rings again later.
    void DeclinePhoneBoothRequest();
    bool IsVIPRequestOpen() const { return popupOpenVIP; }
    bool IsPartyRequestOpen() const { return popupOpenpartyTime; }
    bool IsPhoneBoothRequestOpen() const { return popupOpenPhoneBooth; }

    // The level-complete bonus wheel: opens the panel and sets the needle sweeping; the plain
    // claim shows after kPlainClaimDelay seconds.
    void ActivateLevelBonus();
    // Credits completeLevelBonus.
    void ClaimLevelBonus();
    // The video's reward: completeLevelBonus x the multiplier last under the needle.
    void ClaimLevelBonusAd();
    void CloseLevelBonus();
    int CurrentMultiplier() const { return currentMultiplier; }
    // The multiplier of the last sector, in list order, whose angle is at most the needle's
    // angle (degrees, read in (-180, 180]); empty when no sector qualifies.
    static std::optional<int> SectorMultiplier(const std::vector<MultiplierComponent>& sectors,
                                               float needleDegrees);
    static constexpr float kPlainClaimDelay = 3.0f;  // seconds
    static constexpr const char* kCheckAngleRoutine = "CheckAngle";

  private:
    void ReadBonusKey();
    void ReadStartTap();
    GameObject* UpgradePanel() const;
    void ShowUpgradePage(int tabToOpen);
    void MarkUpgradeMenuOpened();
    void ScaleCountdownBar(float to);
    Routine TransporationTimeCountDown(float CurrentTimer);
    void ShowVehicleOffer(GameObject* panel, GameObject* free, GameObject* ad,
                          const Ref<UpgradeBtns>& adButton, bool Free);
    void OpenYardPanel(GameObject* panel, SuggestedAdTypes mode);
    void CloseYardPanel(GameObject* panel);
    void StartPartyBar();
    void SweepNeedle();
    Routine CheckAngle();
    Routine ShowPlainClaimLater();

    bool popupOpenVIP = false;
    float transporationRemaingTime = 0.0f;  // seconds left on the rented vehicle
    bool popupOpenpartyTime = false;
    bool popupOpenPhoneBooth = false;
    int currentMultiplier = 1;
    Ref<QueManager> tempQue;  // queue of the pending VIP request
};

}  // namespace sy
