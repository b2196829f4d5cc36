#include "ui/UIController.h"

#include <cstddef>
#include <string>

#include "ads/Analytics.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

namespace sy {

namespace {
constexpr float kPopupOpenTime = 0.5f;
constexpr float kPopupCloseTime = 0.3f;

void OpenPanel(GameObject& panel) {
    panel.transform().setLocalScale(glm::vec3(0.0f));
    panel.SetActive(true);
    Tween::Scale(panel.transform(), 1.0f, kPopupOpenTime).SetEase(Ease::OutBack);
}

void ClosePanel(GameObject* panel) {
    if (!panel) return;
    Ref<GameObject> ref(panel);
    Tween::Scale(panel->transform(), 0.0f, kPopupCloseTime).SetEase(Ease::Linear).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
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
    if (!Input::GetKeyDown(Key::A)) return;
    // Waits for the level-complete bonus wheel: ActivateLevelBonus().
}

void UIController::ReadStartTap() {
    GameManager* manager = GameManager::instance;
    if (!manager || manager->gameStarted || !Input::GetMouseButtonDown(0)) return;
    manager->StartGame();
    if (GameObject* panel = mainmenuPanel.get()) panel->SetActive(false);
}

void UIController::UpdateCurrentScore() {
    Text* label = commonGameMoney.get();
    if (!label) return;
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                              : GameManager::kDefaultMoneyDevisor;
    label->text =
        GamePreferences::FormatNumberText(Money::Shown(GamePreferences::GetGameCoins(), devisor));
}

void UIController::AddMoneyToGame(int moneyToAdd) {
    GamePreferences::AddGameCoins(moneyToAdd);
    GamePreferences::AddAnalyticsGameCoins(moneyToAdd);
    UpdateCurrentScore();
    Audio::Play(Sound::Coin);
}

GameObject* UIController::UpgradePanel() const {
    GameObject* menu = upgradeUI.get();
    return menu && menu->childCount() > 0 ? &menu->child(0) : nullptr;
}

void UIController::OpenUpgradeMenu(int tabToOpen) {
    suggestedAdTypesFix = SuggestedAdTypes::playerUpgradeTabs;
    restaurentID = tabToOpen;
    RefreshBtnsInShop();
    GameObject* panel = UpgradePanel();
    if (panel) {
        // A close still running is dropped with its switch-off, so the menu stays open.
        Tween::Kill(panel->transform());
        panel->transform().setLocalScale(glm::vec3(0.0f));
    }
    if (GameObject* menu = upgradeUI.get()) menu->SetActive(true);
    ShowUpgradePage(tabToOpen);
    if (!panel) return;
    Ref<UIController> self(this);
    Tween::Scale(panel->transform(), 1.0f, kMenuTime).SetEase(Ease::OutBack).OnComplete([self] {
        if (UIController* ui = self.get()) ui->MarkUpgradeMenuOpened();
    });
}

void UIController::ShowUpgradePage(int tabToOpen) {
    for (const Ref<GameObject>& page : levelUpgrades)
        if (GameObject* object = page.get()) object->SetActive(false);
    if (tabToOpen < 0 || tabToOpen >= int(levelUpgrades.size())) return;
    if (GameObject* page = levelUpgrades[std::size_t(tabToOpen)].get()) page->SetActive(true);
}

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
        Tween::Kill(panel->transform());
        Ref<GameObject> menu = upgradeUI;
        Tween::Scale(panel->transform(), 0.0f, kMenuTime).SetEase(Ease::InBack).OnComplete([menu] {
            if (GameObject* object = menu.get()) object->SetActive(false);
        });
    }
    suggestedAdTypesFix = SuggestedAdTypes::noPopupOpened;
}

void UIController::RefreshBtnsInShop() {
    // Waits for the upgrade shop buttons (UpgradeBtns): every button of upgradeUIMenBtns
    // recomputes its level, price and money or advertisement state.
}

void UIController::ActivateTransportationTimer(float CurrentTimer, TransportationMethod Method) {
    const std::size_t icon = std::size_t(int(Method) - 1);
    if (Image* image = transporation_Icon.get(); image && icon < transportationSprites.size())
        image->sprite = transportationSprites[icon];
    // One countdown at a time: a second one would spend the rental twice as fast.
    StopCoroutine(kCountdownRoutine);
    StartCoroutine(kCountdownRoutine, TransporationTimeCountDown(CurrentTimer));
}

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
    if (GameObject* holder = transportation_Holder.get())
        holder->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    ScaleCountdownBar(1.0f);
    while (transporationRemaingTime > 0.0f) {
        transporationRemaingTime -= Time::deltaTime();
        if (Image* bar = transporation_Timer.get())
            bar->setFillAmount(fullTime > 0.0f ? transporationRemaingTime / fullTime : 0.0f);
        co_await NextFrame{};
    }
    ScaleCountdownBar(0.0f);
    if (PlayerController* player = PlayerController::Instance)
        player->ChangeTransportationMode(TransportationMethod::Walk);
}

// ---- offers and requests -----------------------------------------------------------------

void UIController::ShowVehicleOffer(GameObject* panel, GameObject* free, GameObject* ad,
                                    bool Free) {
    if (free) free->SetActive(Free);
    if (ad) ad->SetActive(!Free);
    if (panel) OpenPanel(*panel);
    // Suggesting the popup's advertisement button is completed by the class's own issue.
}

void UIController::ActivateBikePopup(bool Free) {
    ShowVehicleOffer(tranportation_GetBike.get(), tranportation_GetBike_Free.get(),
                     tranportation_GetBike_Ad.get(), Free);
}

void UIController::ActivateHoverPopup(bool Free) {
    ShowVehicleOffer(tranportation_GetHoverboard.get(), tranportation_GetHoverboard_Free.get(),
                     tranportation_GetHoverboard_Ad.get(), Free);
}

void UIController::ActivateRollerPopup(bool Free) {
    ShowVehicleOffer(tranportation_GetRollers.get(), tranportation_GetRollers_Free.get(),
                     tranportation_GetRollers_Ad.get(), Free);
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
    // Completed by the class's own issue.
}

void UIController::CloseAssistantPopup() {
    // Completed by the class's own issue.
}

void UIController::ActivateSuiteCasePopup(int) {
    // Completed by the class's own issue.
}

void UIController::CloseSuiteCasePopup() {
    // Completed by the class's own issue.
}

void UIController::ActivateLemonadeUpgrades() {
    // Completed by the class's own issue.
}

void UIController::CloseLemonadeUpgrades() {
    // Completed by the class's own issue.
}

void UIController::ActivateTreatsUpgrades() {
    // Completed by the class's own issue.
}

void UIController::CloseTreatsUpgrades() {
    // Completed by the class's own issue.
}

void UIController::ActivateWCUpgrades() {
    // Completed by the class's own issue.
}

void UIController::CloseWCUpgrades() {
    // Completed by the class's own issue.
}

void UIController::ActivateVIPRequest(QueManager&, int) {
    // Completed by the class's own issue.
}

void UIController::ActivatePartyRequest(int) {
    // Completed by the class's own issue.
}

void UIController::ActivatePhoneBoothRequest(int) {
    // Completed by the class's own issue.
}

}  // namespace sy
