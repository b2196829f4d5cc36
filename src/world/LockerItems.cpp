/*
 * Runs a purchase spot from its price to the reveal of what it unlocks. Start settles the
 * remaining price; payments through RemoveRequired, or standing time through RemoveRequiredTime,
 * then lead to AquireBuilding, which a restore may also call before Start has run. The
 * buildingAquired flag turns away later payments and repeated calls. The stored acquired level and
 * the stored sent mark are separate guards: the first keeps happiness from being added twice, the
 * second keeps the progression event from being sent twice.
 */
#include "world/LockerItems.h"

#include <algorithm>

#include "ads/Analytics.h"
#include "ads/ZelvoAdsManager.h"
#include "core/DVR.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "core/SaveManager.h"
#include "happiness/HappinessManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/UnlockBanner.h"

namespace sy {

namespace {

// Factor from coins to the amount shown on labels; the default applies in a scene without a
// GameManager.
int MoneyDevisor() {
    return GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                 : GameManager::kDefaultMoneyDevisor;
}

}  // namespace

void LockerItems::Start() {
    RememberParts();
    if (isAdLocked) {
        ShowFree();
        return;
    }
    // The full price has to be kept before the saved remainder replaces it, because ShowFill
    // divides by it. With a price of 200 and 50 still to pay, the fill starts at 0.75.
    requiredMoney = PriceByType();
    defaultRequiredMoney = requiredMoney;
    if (SaveManager* save = SaveManager::Instance; save && save->CheckLockerItemSaved(*this))
        requiredMoney = save->MoneyRequired(*this);
    ShowFill();
    ShowRemaining();
    // A manager is never recorded as acquired, so the restore cannot bring it back; paid in
    // full, it is bought.
    if (isManager && SaveManager::Instance && SaveManager::Instance->CheckLockerItemSaved(*this) &&
        requiredMoney <= 0)
        AquireBuilding(1);
}

void LockerItems::Update() {
    // The wallet is compared on every update, but AnimateCanBuy acts only when the answer changes.
    AnimateCanBuy(GamePreferences::GetGameCoins() >= requiredMoney);
}

// The pulse scales the label's parent, so until this has run AnimateCanBuy finds no target and
// does nothing.
void LockerItems::RememberParts() {
    if (Text* label = requiredMoneyText.get()) textParent = label->gameObject().parent();
    if (!mainCollider) mainCollider = GetComponent<BoxCollider>();
}

void LockerItems::ShowFree() {
    // With a price of 0 the check in Update holds even for an empty wallet, so the free label
    // pulses too.
    requiredMoney = 0;
    if (Text* label = requiredMoneyText.get()) label->text = kFreeLabel;
    if (GameObject* icon = moneyIcon.get()) icon->SetActive(false);
    if (GameObject* icon = adIcon.get()) icon->SetActive(true);
}

// Returns the full price in coins and, for worker spots, also sets lockerType. The scene's
// requiredMoney is the fallback, so it must still be untouched when this runs.
int LockerItems::PriceByType() {
    if (isWorker) lockerType = LockerType::worker;
    GameManager* manager = GameManager::instance;
    switch (lockerType) {
        case LockerType::worker:
            return manager ? manager->ReturnWorkerPrice(btnGeneratorType) : requiredMoney;
        case LockerType::food_generator:
            return manager ? manager->ReturnGeneratorPrice(btnGeneratorType) : requiredMoney;
        case LockerType::Manager:
            // Only the first restaurant's manager is priced remotely.
            return GamePreferences::GetLevel() == 0 ? Money::Clamp(DVR::MANAGER_UNLOCKED())
                                                    : requiredMoney;
        default:
            return requiredMoney;
    }
}

void LockerItems::ShowRemaining() {
    Text* label = requiredMoneyText.get();
    if (!label) return;
    label->text = GamePreferences::FormatNumberText(Money::Shown(requiredMoney, MoneyDevisor()));
}

void LockerItems::ShowFill() {
    Image* fill = imageLockerFill.get();
    if (!fill) return;
    // A spot without a price counts as paid rather than dividing by zero.
    const float paid =
        defaultRequiredMoney > 0 ? 1.0f - float(requiredMoney) / float(defaultRequiredMoney) : 1.0f;
    fill->setFillAmount(paid);
}

// moneyIsAnimating makes repeated calls harmless: the tween is started once and killed once.
// Without it, every frame with enough coins would start another endless loop on the same
// transform.
void LockerItems::AnimateCanBuy(bool Activate) {
    GameObject* pulsing = textParent.get();
    if (!pulsing) return;
    if (Activate && !moneyIsAnimating) {
        moneyIsAnimating = true;
        Tween::Scale(pulsing->transform(), kPulseScale, kPulseTime)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    } else if (!Activate && moneyIsAnimating) {
        moneyIsAnimating = false;
        Tween::Kill(pulsing->transform());
        // The kill can stop the pulse anywhere between its two sizes, so the normal scale is put
        // back by hand.
        pulsing->transform().setLocalScale(glm::vec3(1.0f));
    }
}

void LockerItems::RemoveRequired(int requiredMoneyFromPlayer) {
    if (buildingAquired) return;
    // An overpayment ends at zero instead of below it: with 30 coins left, a step of 50 leaves 0
    // and buys the spot.
    requiredMoney = std::max(0, Money::Subtract(requiredMoney, requiredMoneyFromPlayer));
    if (SaveManager* save = SaveManager::Instance) save->SetMoneRequiredItem(*this, requiredMoney);
    if (GameManager* manager = GameManager::instance) manager->VibrateLight();
    ShowRemaining();
    if (requiredMoney <= 0 && !buildingAquired) {
        AquireBuilding(1);
        UnlockBanner::Announce(gameObject());
    }
    if (GameObject* helper = targetHelper.get()) helper->SetActive(false);
    // Also runs after the purchase, where a remainder of 0 fills the image completely.
    ShowFill();
}

void LockerItems::RemoveRequiredTime() {
    // Once the timer has passed the limit, further calls do nothing until ResetLockerTimerAd
    // empties it.
    if (currentTimeForAdWatch > timeForAdWatchDefault) return;
    // The value before this frame's step lets the last check recognise the crossing: with a limit
    // of 2 s, a step from 1.99 to 2.01 asks for the advertisement, and the next call returns at
    // the top.
    const float before = currentTimeForAdWatch;
    // Time counts only while an advertisement is ready, so a gap in availability pauses the timer
    // without emptying it.
    if (RewardedAdReady()) currentTimeForAdWatch += Time::deltaTime();
    Image* fill = imageLockerFill.get();
    if (!fill) return;
    fill->setFillAmount(currentTimeForAdWatch / timeForAdWatchDefault);
    // Asked for once, on the frame the timer fills: a full timer that stands still (no
    // advertisement available) must not ask again every frame.
    if (before < timeForAdWatchDefault && currentTimeForAdWatch >= timeForAdWatchDefault)
        ShowRewardedAd();
}

void LockerItems::ResetLockerTimerAd() {
    currentTimeForAdWatch = 0.0f;
    if (Image* fill = imageLockerFill.get()) fill->setFillAmount(0.0f);
}

bool LockerItems::RewardedAdReady() const {
    // Without the ads manager nobody would deliver the reward.
    ZelvoAdsManager* ads = ZelvoAdsManager::Instance;
    return ads && ads->IsRewardedAdReady();
}

void LockerItems::ShowRewardedAd() {
    // The reward comes back as AquireBuilding(1).
    if (ZelvoAdsManager* ads = ZelvoAdsManager::Instance)
        ads->ShowRewardedAd(*this, NameOf(lockerType));
}

void LockerItems::AquireBuilding(int buildingLevel) {
    if (buildingAquired) return;
    // Repeated from PriceByType because a restore can arrive before Start, and the event name
    // built below depends on the type.
    if (isWorker) lockerType = LockerType::worker;
    CloseSpot();
    RevealObject();
    // Managers skip the acquired level, the happiness and the worker call; their stored remainder
    // of 0 is what Start later recognises as bought.
    if (!isManager) {
        RecordAcquisition(buildingLevel);
        if (isWorker && GameManager::instance)
            GameManager::instance->AquireWorker(btnGeneratorType);
    } else if (SaveManager* save = SaveManager::Instance) {
        save->SetMoneRequiredItem(*this, 0);  // bought, also when an advertisement paid for it
    }
    SendProgressionEventOnce();
    // Comes last, so the spots switched on here find this one already closed and recorded.
    ActivateDependants();
}

void LockerItems::CloseSpot() {
    // Set before the other steps, so a payment or second acquisition arriving during them is
    // turned away.
    buildingAquired = true;
    // A bought spot's label is hidden for good: nothing left to pulse or to read the wallet for.
    StopUpdates();
    AnimateCanBuy(false);
    if (GameObject* canvas = lockerCanvas.get()) canvas->SetActive(false);
    if (!mainCollider) RememberParts();  // acquired before its first frame (a restore)
    if (BoxCollider* trigger = mainCollider.get()) trigger->setEnabled(false);
    // The fill type goes too: the trigger is off and sends no exit, so a kept fill type would
    // start paying the next spot the avatar walks onto while it is still being steered.
    if (PlayerController* player = PlayerController::Instance) player->ResetLockerItem();
}

void LockerItems::RevealObject() {
    GameObject* unlocked = mainObjectToUnlock.get();
    if (!unlocked) return;
    // Flattened before it is switched on, so it does not appear at full height ahead of the tween.
    // Any other x or z scale it had is replaced by 1.
    unlocked->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    unlocked->SetActive(true);
    if (GameManager* manager = GameManager::instance) manager->VibrateHeavy();
    Tween::ScaleY(unlocked->transform(), 1.0f, kRevealTime).SetEase(Ease::OutBack);
}

// The acquired level and the happiness are written together, so a stored level of 1 also tells
// that the happiness was already given.
void LockerItems::RecordAcquisition(int buildingLevel) {
    SaveManager* save = SaveManager::Instance;
    if (!save) {
        Log::Error("purchase spot \"{}\" is not saved: the scene has no SaveManager",
                   gameObject().name());
        return;
    }
    const int index = save->ReturnIndex(*this);
    // A spot restored with level 1 was counted when it was first bought.
    if (GamePreferences::GetIsBuildingAquired(index) == 1) return;
    GamePreferences::SetIsBuildingAquired(index, buildingLevel);
    AddHappinessOfSpot();
}

void LockerItems::AddHappinessOfSpot() {
    if (HappinessManager::instance)
        HappinessManager::instance->AddHappiness(happinessComponent, false, std::nullopt);
}

void LockerItems::SendProgressionEventOnce() {
    SaveManager* save = SaveManager::Instance;
    if (!save || save->CheckIfEventSent(*this)) return;
    // Upgrader spots send no event, yet they are marked as sent like the rest.
    if (lockerType != LockerType::Upgrader) {
        // The event carries the gameplay time in seconds as its value, or 0 when the scene has no
        // EventsDateTime.
        const int seconds = EventsDateTime::instance
                                ? EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds)
                                : 0;
        if (Analytics* analytics = Analytics::instance)
            analytics->TrackEvent(ProgressionEventName(save->ReturnIndex(*this)), float(seconds));
    }
    // The mark is set even when no Analytics was there to send, so the event is not made up for in
    // a later run.
    save->SetEventItemSent(*this);
}

// Puts the spot index right after the prefix, then the details of the type. A station spot with
// index 4 on level 0 and station kind 2 gives W0:Advancement:Progression:4_Generator_0_2; yard and
// money generator spots use the Meta prefix.
std::string LockerItems::ProgressionEventName(int spotIndex) const {
    const std::string i = std::to_string(spotIndex);
    const std::string level = std::to_string(GamePreferences::GetLevel());
    const std::string kind = std::to_string(int(btnGeneratorType));
    const std::string progression = "W0:Advancement:Progression:" + i;
    const std::string meta = "W0:Advancement:Meta:" + i;
    switch (lockerType) {
        case LockerType::food_generator:
            return progression + "_Generator_" + level + "_" + kind;
        case LockerType::worker:
            return progression + "_Worker_" + level + "_" + kind;
        case LockerType::yardCustomization:
            return meta + "_" + yardItemName + "_" + std::to_string(yardID);
        case LockerType::moneyGenerator:
            return meta + "_MoneyGenerator_" + level + "_" + std::to_string(managerID);
        case LockerType::Manager:
            return progression + "_Manager" + std::to_string(relatedLevel) + "_" +
                   std::to_string(managerID);
        case LockerType::Que:
            return progression + "_Que_" + level + "_" + std::to_string(queID);
        // SendProgressionEventOnce filters this type out before asking for a name, so the empty
        // result is not sent.
        case LockerType::Upgrader:
            break;
    }
    return std::string();
}

void LockerItems::ActivateDependants() {
    for (const Ref<GameObject>& dependant : relatedRequirements)
        if (GameObject* object = dependant.get()) object->SetActive(true);
}

}  // namespace sy
