#pragma once

#include <string>
#include <vector>

#include "core/HappinessComponent.h"
#include "core/LockerType.h"
#include "core/PickupGameTyps.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class BoxCollider;
class Image;
class Text;

// A purchase spot: a square on the floor with a price. The avatar pays it coin by coin; at zero
// the spot is acquired once, reveals what it unlocks and switches on the spots after it. Ad-locked
// spots are acquired by a rewarded advertisement instead, after the avatar stood on them long
// enough. The remaining price is saved after every payment under the spot's SaveManager index.
// Money is in coins; labels show coins x GameManager::baseGameMoneyDevisor.
class LockerItems final : public Component {
  public:
    static constexpr const char* kFreeLabel = "免费";
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.35f;   // seconds per swing
    static constexpr float kRevealTime = 1.0f;   // seconds
    static constexpr float kAdWatchTime = 2.0f;  // seconds

    // Coins still to pay. The scene's value is the price of spots not priced by their type; the
    // first frame replaces it (by type, then by the saved remaining price).
    int requiredMoney = 0;
    bool buildingAquired = false;
    // Where paying coins land.
    Ref<GameObject> posToJump;
    // The price display, hidden on acquisition.
    Ref<GameObject> lockerCanvas;
    // Grows out of the floor on acquisition.
    Ref<GameObject> mainObjectToUnlock;
    // Switched on on acquisition: typically the next spots.
    std::vector<Ref<GameObject>> relatedRequirements;
    // The remaining price; its parent is what pulses while the wallet can pay it.
    Ref<Text> requiredMoneyText;
    // Never recorded as acquired and adds no happiness.
    bool isManager = false;
    int relatedLevel = 0;  // named in the manager's event
    // Added to happiness when the spot is first acquired.
    HappinessComponent happinessComponent;
    bool isWorker = false;  // forces lockerType to worker
    // The station kind of a station or worker spot: its price, its worker, its event.
    PickupGameTyps btnGeneratorType = PickupGameTyps::burgers;
    // A help marker, hidden at the first payment; optional.
    Ref<GameObject> targetHelper;
    std::string yardItemName;  // with yardID, names a yard decoration in its event
    int yardID = 0;
    int queID = 0;
    int managerID = 0;
    LockerType lockerType = LockerType::food_generator;
    // Payment progress, or the advertisement timer on ad-locked spots; optional on money spots,
    // needed on ad-locked ones (without it the advertisement is never asked for).
    Ref<Image> imageLockerFill;
    bool isAdLocked = false;
    Ref<GameObject> moneyIcon;
    Ref<GameObject> adIcon;
    // Seconds of standing on an ad-locked spot, while an advertisement is available, that ask
    // for the advertisement.
    float timeForAdWatchDefault = kAdWatchTime;

    void Start() override;
    void Update() override;

    // A payment step from the avatar, in coins; acquires the spot when nothing is left to pay.
    void RemoveRequired(int requiredMoneyFromPlayer);
    // One frame of the avatar standing on an ad-locked spot.
    void RemoveRequiredTime();
    // The avatar left: the advertisement timer starts again from empty.
    void ResetLockerTimerAd();
    // Reveals the spot's object and switches on its dependants; only the first call acts.
    // buildingLevel is stored as the spot's acquired level (the game stores 1).
    void AquireBuilding(int buildingLevel);
    // The can-buy pulse of the price label: started when Activate and idle, stopped otherwise.
    void AnimateCanBuy(bool Activate);

    int DefaultRequiredMoney() const { return defaultRequiredMoney; }
    float CurrentTimeForAdWatch() const { return currentTimeForAdWatch; }

  private:
    void RememberParts();
    void ShowFree();
    int PriceByType();
    void ShowRemaining();
    void ShowFill();
    bool RewardedAdReady() const;
    void ShowRewardedAd();

    void CloseSpot();
    void RevealObject();
    void RecordAcquisition(int buildingLevel);
    void AddHappinessOfSpot();
    void SendProgressionEventOnce();
    std::string ProgressionEventName(int spotIndex) const;
    void ActivateDependants();

    int defaultRequiredMoney = 0;        // the full price
    float currentTimeForAdWatch = 0.0f;  // seconds stood on the spot
    Ref<BoxCollider> mainCollider;       // the spot's trigger box
    Ref<GameObject> textParent;          // the part of the label that pulses
    bool moneyIsAnimating = false;       // the can-buy pulse is running
};

}  // namespace sy
