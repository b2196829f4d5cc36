/*
 * Drives the HUD: the money label, start tap, upgrade shop, vehicle countdown, popups and bonus
 * wheel. Popups go through OpenPanel and ClosePanel, which scale a panel up from zero or down to
 * it and switch it off after the shrink. The shop and the yard panels share suggestedAdTypesFix,
 * which must be set before RefreshBtnsInShop hands it to the buttons. Requests add a flag that
 * turns away a second one, and they hold the player's input until answered. Longer work runs as
 * tweens or as coroutines stopped by name before they restart.
 */
#include "ui/UIController.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "ads/Analytics.h"
#include "ads/ZelvoAdsManager.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "customers/PhoneBooth.h"
#include "customers/QueManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/UpgradeBtns.h"

namespace sy {

namespace {
constexpr float kPopupOpenTime = 0.5f;
constexpr float kPopupCloseTime = 0.3f;

constexpr float kPartyBarTime = 0.3f;

// Opens a popup from nothing; once open it reports its advertisement button as offered.
void OpenPanel(GameObject& panel, Ref<UpgradeBtns> suggested = nullptr) {
    // Drops a close still running on this panel; its completion would otherwise switch off the
    // panel that is being opened.
    Tween::Kill(panel.transform());
    panel.transform().setLocalScale(glm::vec3(0.0f));
    panel.SetActive(true);
    auto open = Tween::Scale(panel.transform(), 1.0f, kPopupOpenTime).SetEase(Ease::OutBack);
    if (!suggested) return;
    // Half a second passes before this runs, so the button is held by Ref and checked again, as is
    // the ads manager.
    open.OnComplete([suggested] {
        if (suggested && ZelvoAdsManager::Instance)
            ZelvoAdsManager::Instance->SuggestRewardedAd(suggested->adBtnName);
    });
}

// Shrinks the panel, switches it off and then calls `closed`. With no panel `closed` runs at once,
// so a caller that clears a flag there is not left with the flag set.
void ClosePanel(GameObject* panel, std::function<void()> closed = nullptr) {
    if (!panel) {
        if (closed) closed();
        return;
    }
    // The tween ends silently with the panel, so the panel is alive whenever these run; alone
    // it also keeps the call within std::function's own room.
    TweenHandle close = Tween::Scale(panel->transform(), 0.0f, kPopupCloseTime);
    close.SetEase(Ease::Linear);
    if (!closed) {
        close.OnComplete([panel] { panel->SetActive(false); });
        return;
    }
    close.OnComplete([panel, closed = std::move(closed)] {
        panel->SetActive(false);
        closed();
    });
}

// The player's flag has the opposite sense: enabling input clears disablePlayerInput. Without a
// player nothing happens.
void SetPlayerInput(bool enabled) {
    if (PlayerController* player = PlayerController::Instance)
        player->disablePlayerInput = !enabled;
}

// Coins are stored unscaled and converted just for display. The default factor stands in while
// there is no GameManager, so labels can be filled at any time.
std::string ShownMoney(int coins) {
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                              : GameManager::kDefaultMoneyDevisor;
    return GamePreferences::FormatNumberText(Money::Shown(coins, devisor));
}
}  // namespace

void UIController::Awake() {
    BindSingleton(Instance);
}

void UIController::Start() {
    UpdateCurrentScore();
}

void UIController::Update() {
    ReadBonusKey();
    ReadStartTap();
}

void UIController::ReadBonusKey() {
    if (Input::GetKeyDown(Key::A)) ActivateLevelBonus();
}

void UIController::ReadStartTap() {
    GameManager* manager = GameManager::instance;
    // Taps count as a start just until the manager reports the game as started; later ones pass
    // through here without effect.
    if (!manager || manager->gameStarted || !Input::GetMouseButtonDown(0)) return;
    manager->StartGame();
    if (GameObject* panel = mainmenuPanel.get()) panel->SetActive(false);
}

void UIController::UpdateCurrentScore() {
    if (Text* label = commonGameMoney.get())
        label->text = ShownMoney(GamePreferences::GetGameCoins());
}

// Both the wallet and the analytics total are credited before the label is redrawn, since the
// label reads the wallet back from the store.
void UIController::AddMoneyToGame(int moneyToAdd) {
    GamePreferences::AddGameCoins(moneyToAdd);
    GamePreferences::AddAnalyticsGameCoins(moneyToAdd);
    UpdateCurrentScore();
    Audio::Play(Sound::Coin);
}

// Null when the menu is unset or has no children, so callers must check it.
GameObject* UIController::UpgradePanel() const {
    GameObject* menu = upgradeUI.get();
    return menu && menu->childCount() > 0 ? &menu->child(0) : nullptr;
}

void UIController::OpenUpgradeMenu(int tabToOpen) {
    // The mode and the tab are stored before the refresh because the refresh passes both to the
    // buttons; in the other order they would be dressed for the previous popup.
    suggestedAdTypesFix = SuggestedAdTypes::playerUpgradeTabs;
    restaurentID = tabToOpen;
    RefreshBtnsInShop();
    GameObject* panel = UpgradePanel();
    if (panel) {
        // A close still running is dropped with its switch-off, so the menu stays open.
        Tween::Kill(panel->transform());
        panel->transform().setLocalScale(glm::vec3(0.0f));
    }
    if (GameObject* menu = upgradeUI.get()) {
        // Likewise a page closed by its own button, which shrinks the whole menu.
        Tween::Kill(menu->transform());
        menu->transform().setLocalScale(glm::vec3(1.0f));
        menu->SetActive(true);
    }
    ShowUpgradePage(tabToOpen);
    // Without a panel the menu is simply shown, and the first opening is not recorded.
    if (!panel) return;
    Ref<UIController> self(this);
    Tween::Scale(panel->transform(), 1.0f, kMenuTime).SetEase(Ease::OutBack).OnComplete([self] {
        if (UIController* ui = self.get()) ui->MarkUpgradeMenuOpened();
    });
}

// Hides the pages before showing the chosen one, so at most one is visible. An index outside the
// list leaves them all hidden: with three pages, both -1 and 3 show none.
void UIController::ShowUpgradePage(int tabToOpen) {
    for (const Ref<GameObject>& page : levelUpgrades)
        if (GameObject* object = page.get()) object->SetActive(false);
    if (tabToOpen < 0 || tabToOpen >= int(levelUpgrades.size())) return;
    if (GameObject* page = levelUpgrades[std::size_t(tabToOpen)].get()) page->SetActive(true);
}

// Reports the first opening of the shop with the gameplay seconds so far, or 0 without a clock.
// The stored marker keeps later openings silent, also across runs. It is set even if there is no
// analytics object to send to, and wiping the store makes the next opening count as the first
// again.
void UIController::MarkUpgradeMenuOpened() {
    const std::string marker(GamePreferences::firstOpenUiMarker);
    if (PlayerPrefs::HasKey(marker)) return;
    PlayerPrefs::SetInt(marker, 1);
    const int seconds = EventsDateTime::instance
                            ? EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds)
                            : 0;
    if (Analytics* analytics = Analytics::instance)
        analytics->TrackEvent(kFirstOpenEvent, float(seconds));
}

void UIController::CloseUpgradeMenu() {
    if (GameObject* panel = UpgradePanel()) {
        // Stops an opening still running, so that two tweens do not pull the same scale in
        // opposite directions.
        Tween::Kill(panel->transform());
        // The tween ends silently with the panel, so the panel (and the menu that holds it) is
        // alive whenever this runs.
        Tween::Scale(panel->transform(), 0.0f, kMenuTime).SetEase(Ease::InBack).OnComplete([panel] {
            if (GameObject* menu = panel->parent()) menu->SetActive(false);
        });
    }
    // Reset at once, while the panel is still shrinking, and also when there is no panel.
    suggestedAdTypesFix = SuggestedAdTypes::noPopupOpened;
}

void UIController::RefreshBtnsInShop() {
    // The balance is read once, so the buttons are all judged against the same amount.
    const int balance = GamePreferences::GetGameCoins();
    for (const Ref<UpgradeBtns>& button : upgradeUIMenBtns)
        if (UpgradeBtns* b = button.get())
            b->RefreshInShop(balance, suggestedAdTypesFix, restaurentID);
}

void UIController::ActivateTransportationTimer(float CurrentTimer, TransportationMethod Method) {
    // A mode with value 2 takes icon 1. A value of 0 gives -1, which becomes a huge unsigned
    // number and fails the bounds check below, leaving the icon as it was.
    const std::size_t icon = std::size_t(int(Method) - 1);
    if (Image* image = transporation_Icon.get(); image && icon < transportationSprites.size())
        image->sprite = transportationSprites[icon];
    // One countdown at a time: a second one would spend the rental twice as fast.
    StopCoroutine(kCountdownRoutine);
    StartCoroutine(kCountdownRoutine, TransporationTimeCountDown(CurrentTimer));
}

// Hides the bar and stops the countdown but leaves transporationRemaingTime alone, which is what
// lets the next activation resume. The switch to walking belongs to the countdown's natural end
// and does not happen here.
void UIController::DeactivateTransportationTimer() {
    ScaleCountdownBar(0.0f);
    StopCoroutine(kCountdownRoutine);
}

void UIController::ScaleCountdownBar(float to) {
    if (GameObject* holder = transportation_Holder.get())
        Tween::ScaleY(holder->transform(), to, kBarTime).SetEase(Ease::OutSine);
}

Routine UIController::TransporationTimeCountDown(float CurrentTimer) {
    const float fullTime = CurrentTimer;
    // A vehicle paused indoors comes back with the time it had left.
    if (transporationRemaingTime <= 0.0f) transporationRemaingTime = fullTime;
    // Flattened first so that the bar unfolds from nothing, whatever height an interrupted
    // animation left it at.
    if (GameObject* holder = transportation_Holder.get())
        holder->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    ScaleCountdownBar(1.0f);
    while (transporationRemaingTime > 0.0f) {
        transporationRemaingTime -= Time::deltaTime();
        // The fill is the share of the full rental still left: 15 of 60 seconds gives 0.25. The
        // test avoids dividing by zero when time is left over but the new rental time is 0.
        if (Image* bar = transporation_Timer.get())
            bar->setFillAmount(fullTime > 0.0f ? transporationRemaingTime / fullTime : 0.0f);
        co_await NextFrame{};
    }
    ScaleCountdownBar(0.0f);
    // Reached just when the time has run out; a countdown stopped by name ends at its wait and
    // leaves the mode alone.
    if (PlayerController* player = PlayerController::Instance)
        player->ChangeTransportationMode(TransportationMethod::Walk);
}

// ---- offers and requests -----------------------------------------------------------------

void UIController::ShowVehicleOffer(GameObject* panel, GameObject* free, GameObject* ad,
                                    const Ref<UpgradeBtns>& adButton, bool Free) {
    // The two variants get opposite states, so an offer shows either its free or its advertisement
    // side.
    if (free) free->SetActive(Free);
    if (ad) ad->SetActive(!Free);
    if (panel) OpenPanel(*panel, adButton);
}

void UIController::ActivateBikePopup(bool Free) {
    ShowVehicleOffer(tranportation_GetBike.get(), tranportation_GetBike_Free.get(),
                     tranportation_GetBike_Ad.get(), GetBike_Ad, Free);
}

void UIController::ActivateHoverPopup(bool Free) {
    ShowVehicleOffer(tranportation_GetHoverboard.get(), tranportation_GetHoverboard_Free.get(),
                     tranportation_GetHoverboard_Ad.get(), GetHover_Ad, Free);
}

void UIController::ActivateRollerPopup(bool Free) {
    ShowVehicleOffer(tranportation_GetRollers.get(), tranportation_GetRollers_Free.get(),
                     tranportation_GetRollers_Ad.get(), GetRollers_Ad, Free);
}

// Grants the ride in the same way whether it was free or earned, then closes the offer. The
// hoverboard and roller versions below follow the same steps.
void UIController::GetBike(bool) {
    if (PlayerController* player = PlayerController::Instance)
        player->ChangeTransportationMode(TransportationMethod::bike);
    CloseBikePopup();
}

void UIController::GetHover(bool) {
    if (PlayerController* player = PlayerController::Instance)
        player->ChangeTransportationMode(TransportationMethod::hovercarft);
    CloseHoverPopup();
}

void UIController::GetRoller(bool) {
    if (PlayerController* player = PlayerController::Instance)
        player->ChangeTransportationMode(TransportationMethod::rollers);
    CloseRollerPopup();
}

void UIController::CloseBikePopup() {
    ClosePanel(tranportation_GetBike.get());
}

void UIController::CloseHoverPopup() {
    ClosePanel(tranportation_GetHoverboard.get());
}

void UIController::CloseRollerPopup() {
    ClosePanel(tranportation_GetRollers.get());
}

void UIController::ActivateAssistantPopup() {
    // In the first restaurant the offer is made without asking for an advertisement.
    if (GameObject* panel = assistant_Get.get())
        OpenPanel(*panel, GamePreferences::GetLevel() > 0 ? assistantBtn : nullptr);
    // The buttons are refreshed with the mode already in force, as this popup does not set one of
    // its own.
    RefreshBtnsInShop();
}

void UIController::GetAssistant() {
    CloseAssistantPopup();
}

void UIController::CloseAssistantPopup() {
    ClosePanel(assistant_Get.get());
}

void UIController::ActivateSuiteCasePopup(int suitcaseTip) {
    if (Text* label = suiteCasetxt.get()) label->text = ShownMoney(suitcaseTip);
    if (GameObject* panel = suitCase.get()) OpenPanel(*panel, suitCaseBtn);
}

void UIController::CloseSuiteCasePopup() {
    ClosePanel(suitCase.get());
}

// The mode comes before the refresh, which passes it on to the buttons. No advertisement button is
// given to OpenPanel, so opening a yard panel reports no offer.
void UIController::OpenYardPanel(GameObject* panel, SuggestedAdTypes mode) {
    suggestedAdTypesFix = mode;
    RefreshBtnsInShop();
    if (panel) OpenPanel(*panel);
}

// The mode is cleared right away rather than when the shrink ends.
void UIController::CloseYardPanel(GameObject* panel) {
    ClosePanel(panel);
    suggestedAdTypesFix = SuggestedAdTypes::noPopupOpened;
}

void UIController::ActivateLemonadeUpgrades() {
    OpenYardPanel(lemonade_upgradePanel.get(), SuggestedAdTypes::playerUpgradeLemonade);
}

void UIController::CloseLemonadeUpgrades() {
    CloseYardPanel(lemonade_upgradePanel.get());
}

void UIController::ActivateTreatsUpgrades() {
    OpenYardPanel(treats_UpgradePanel.get(), SuggestedAdTypes::playerUpgradeTreats);
}

void UIController::CloseTreatsUpgrades() {
    CloseYardPanel(treats_UpgradePanel.get());
}

void UIController::ActivateWCUpgrades() {
    OpenYardPanel(wc_upgradePanel.get(), SuggestedAdTypes::playerUpgradeWC);
}

void UIController::CloseWCUpgrades() {
    CloseYardPanel(wc_upgradePanel.get());
}

// Requests stop the avatar until they are answered, and never stack: a request that arrives
// while one of its kind is open or still closing is ignored.

void UIController::ActivateVIPRequest(QueManager& vipTempQue, int TipsValue) {
    // Returning before tempQue is assigned keeps the answer tied to the queue that asked first.
    if (popupOpenVIP) return;
    tempQue = vipTempQue;
    SetPlayerInput(false);
    if (Text* label = tips_Value.get()) label->text = ShownMoney(TipsValue);
    if (GameObject* panel = vip_Request_Panel.get()) OpenPanel(*panel, vipBtn);
    popupOpenVIP = true;
}

void UIController::ActivatePartyRequest(int TipsValue) {
    if (popupOpenpartyTime) return;
    SetPlayerInput(false);
    if (Text* label = partyTimetips_Value.get()) label->text = ShownMoney(TipsValue);
    if (GameObject* panel = partyTime_Request_Panel.get()) OpenPanel(*panel, partyTimeAdBtn);
    popupOpenpartyTime = true;
}

void UIController::ActivatePhoneBoothRequest(int TipsValue) {
    if (popupOpenPhoneBooth) return;
    popupOpenPhoneBooth = true;
    SetPlayerInput(false);
    if (Text* label = tipsPhoneBooth_Valuetxt.get()) label->text = ShownMoney(TipsValue);
    if (GameObject* panel = phoneBooth_Request_Panel.get()) OpenPanel(*panel, phoneBoothTimeAdBtn);
}

// The player can move again at once, but the flag stays set until the 0.3 second shrink ends, so a
// new request cannot reuse the panel while it closes. The other two requests close in the same
// way.
void UIController::CloseVIPRequest() {
    SetPlayerInput(true);
    // The controller may be gone by the time the tween ends, so the callback holds a Ref and
    // checks it.
    Ref<UIController> self(this);
    ClosePanel(vip_Request_Panel.get(), [self] {
        if (self) self->popupOpenVIP = false;
    });
}

void UIController::ClosePartyRequest() {
    SetPlayerInput(true);
    Ref<UIController> self(this);
    ClosePanel(partyTime_Request_Panel.get(), [self] {
        if (self) self->popupOpenpartyTime = false;
    });
}

void UIController::ClosePhoneBoothRequest() {
    SetPlayerInput(true);
    Ref<UIController> self(this);
    ClosePanel(phoneBooth_Request_Panel.get(), [self] {
        if (self) self->popupOpenPhoneBooth = false;
    });
}

void UIController::TakeVIPRequest() {
    // The answer goes to the queue stored when the request opened, wherever the player stands now.
    // If that queue no longer exists, the request just closes.
    if (QueManager* que = tempQue.get()) que->AcceptVIP();
    CloseVIPRequest();
}

void UIController::DeclineVIPRequest() {
    CloseVIPRequest();
    if (QueManager* que = tempQue.get()) que->DeclineVIP();
}

void UIController::TakePhoneBoothRequest() {
    PlayerController* player = PlayerController::Instance;
    // The booth is looked up through the player at the moment of the answer. With no player or
    // booth the request still closes and input returns.
    if (PhoneBooth* booth = player ? player->phoneBooth.get() : nullptr)
        booth->StopPhoneBoothAndTakeOrder();
    ClosePhoneBoothRequest();
}

void UIController::DeclinePhoneBoothRequest() {
    ClosePhoneBoothRequest();
    PlayerController* player = PlayerController::Instance;
    if (PhoneBooth* booth = player ? player->phoneBooth.get() : nullptr)
        booth->DeclinePhoneBoothRequest();
}

void UIController::DeclinePartyRequest() {
    PlayerController* player = PlayerController::Instance;
    // Unlike a VIP request, a party request stores no queue: the answer goes to the queue the
    // player is at when the button is pressed.
    if (QueManager* que = player ? player->currentQue.get() : nullptr) que->DeclinePartTime();
    ClosePartyRequest();
}

void UIController::TakePartyRequest() {
    PlayerController* player = PlayerController::Instance;
    if (QueManager* que = player ? player->currentQue.get() : nullptr)
        que->ActivatePartyTimeCustomer();
    // The bar starts even if no queue was found, and it is the bar that later ends the party.
    StartPartyBar();
    ClosePartyRequest();
}

// The party lasts as long as its bar takes to empty.
void UIController::StartPartyBar() {
    Image* bar = party_Timer.get();
    GameObject* holder = partyTime_Holder.get();
    // Falls back to a one-minute party when there is no GameManager.
    const float duration = GameManager::instance ? GameManager::instance->party_Duration : 60.0f;
    if (bar) {
        // Drops the drain of an earlier party, whose completion would otherwise end the new one
        // too soon.
        Tween::Kill(*bar);
        bar->setFillAmount(1.0f);
    }
    if (holder) {
        holder->transform().setLocalScale({1.0f, 0.0f, 1.0f});
        Tween::ScaleY(holder->transform(), 1.0f, kPartyBarTime).SetEase(Ease::OutSine);
    }
    Ref<Image> barRef(bar);
    Ref<GameObject> holderRef(holder);
    // Runs when the party is over: folds the bar away, stops the party and refills the bar for the
    // next one. The objects are held by Ref because they may be destroyed in the meantime.
    auto end = [barRef, holderRef] {
        if (GameObject* h = holderRef.get())
            Tween::ScaleY(h->transform(), 0.0f, kPartyBarTime).SetEase(Ease::InSine);
        if (GameManager::instance) GameManager::instance->StopPartyTime();
        if (Image* b = barRef.get()) b->setFillAmount(1.0f);
    };
    if (bar) {
        // Linear, so the fill matches the share of time left: 15 seconds into a 60 second party it
        // stands at 0.75.
        Tween::Fill(*bar, 0.0f, duration).SetEase(Ease::Linear).OnComplete(end);
    } else {
        // Without a bar the party still ends on time.
        Invoke("EndPartyWithoutBar", duration, end);
    }
}

// ---- level-complete bonus wheel ------------------------------------------------------------

void UIController::ActivateLevelBonus() {
    GameObject* panel = levelComplete_Panel.get();
    if (!panel) return;
    // The advertisement claim is offered from the start, while the plain one stays hidden until
    // ShowPlainClaimLater brings it up.
    if (GameObject* claim = levelBonus_Claim.get()) claim->SetActive(false);
    if (GameObject* claimAds = levelBonus_ClaimAds.get()) claimAds->SetActive(true);
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                              : GameManager::kDefaultMoneyDevisor;
    // Plain digits: the bonus is shown in full, never as 1K.
    if (Text* label = completeLevelBonusValue.get())
        label->text = std::to_string(Money::Shown(completeLevelBonus, devisor));
    OpenPanel(*panel, scoreMultiplierAds);
    SweepNeedle();
    // Both routines are stopped before they start again. A leftover angle check would run beside
    // the new one, and a leftover delay would show the plain claim too early.
    StopCoroutine(kCheckAngleRoutine);
    StartCoroutine(kCheckAngleRoutine, CheckAngle());
    StopCoroutine("ShowPlainClaimLater");
    StartCoroutine("ShowPlainClaimLater", ShowPlainClaimLater());
}

// From a random start to the upper limit, then back and forth between the limits for ever.
void UIController::SweepNeedle() {
    GameObject* dial = needle.get();
    if (!dial) return;
    Transform& t = dial->transform();
    // The needle may still be sweeping from the last opening, since closing the panel does not
    // stop it.
    Tween::Kill(t);
    t.setLocalEulerAngles({0.0f, 0.0f, Random::Range(minNeedleAngle, maxNeedleAngle)});
    const float low = minNeedleAngle, speed = needleSpeed;
    Ref<GameObject> ref(dial);
    // Speed-based, so the time follows from the distance. With limits of -80 and 80, a start at 20
    // and a speed of 40, this leg covers 60 degrees in 1.5 seconds, and each full sweep afterwards
    // takes 4.
    Tween::LocalRotate(t, {0.0f, 0.0f, maxNeedleAngle}, speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([ref, low, speed] {
            if (!ref) return;
            // A second tween is needed because a yoyo swings between its own start and end. Begun
            // at the upper limit, it covers the whole range; looping the first leg would go back
            // no further than the random start.
            Tween::LocalRotate(ref->transform(), {0.0f, 0.0f, low}, speed)
                .SetSpeedBased()
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
        });
}

// The list must be sorted by rising angle for the result to be the sector under the needle,
// because a later match replaces an earlier one. With sectors at -90, -30 and 30 worth 2, 3 and 4,
// an angle of -10 passes the first two and gives 3.
std::optional<int> UIController::SectorMultiplier(const std::vector<MultiplierComponent>& sectors,
                                                  float needleDegrees) {
    // Folds the angle into the range the sectors use: 350 becomes -10, and -190 first becomes 170
    // and stays there. Without this, a needle just below zero that reads as 350 would match the
    // highest sector.
    float angle = std::fmod(needleDegrees, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    std::optional<int> found;
    for (const MultiplierComponent& sector : sectors)
        if (sector.angle <= angle) found = sector.multiplierValue;
    return found;
}

// Follows the needle frame by frame until the panel is switched off, keeping the label and
// currentMultiplier in step. When no sector matches, the last multiplier stays in force.
Routine UIController::CheckAngle() {
    for (;;) {
        GameObject* panel = levelComplete_Panel.get();
        if (!panel || !panel->activeSelf()) co_return;
        GameObject* dial = needle.get();
        if (auto sector =
                dial ? SectorMultiplier(angleMultiplier, dial->transform().localEulerAngles().z)
                     : std::nullopt) {
            currentMultiplier = *sector;
            if (Text* label = multiplierValue.get()) label->text = fmt::format("X{}", *sector);
        }
        co_await NextFrame{};
    }
}

Routine UIController::ShowPlainClaimLater() {
    co_await WaitForSeconds(kPlainClaimDelay);
    if (GameObject* claim = levelBonus_Claim.get()) claim->SetActive(true);
}

// Pays the plain bonus, whatever the needle shows.
void UIController::ClaimLevelBonus() {
    StopCoroutine(kCheckAngleRoutine);
    AddMoneyToGame(completeLevelBonus);
    CloseLevelBonus();
}

void UIController::ClaimLevelBonusAd() {
    // Stopped before paying, so the multiplier stays fixed while the panel shrinks with the needle
    // still moving.
    StopCoroutine(kCheckAngleRoutine);
    // Multiplied as doubles because the product can exceed an int: 1,000,000,000 coins times 3 is
    // above 2,147,483,647. Clamp then turns the result back into a coin amount.
    AddMoneyToGame(Money::Clamp(double(completeLevelBonus) * double(currentMultiplier)));
    CloseLevelBonus();
}

void UIController::CloseLevelBonus() {
    // The needle keeps sweeping; the next opening stops it.
    ClosePanel(levelComplete_Panel.get());
}

}  // namespace sy
