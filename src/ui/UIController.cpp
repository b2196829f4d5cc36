#include "ui/UIController.h"

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

namespace sy {

namespace {
constexpr float kBarTime = 0.3f;
constexpr float kOpenTime = 0.5f;
constexpr float kCloseTime = 0.3f;

void OpenPanel(GameObject& panel) {
    panel.transform().setLocalScale(glm::vec3(0.0f));
    panel.SetActive(true);
    Tween::Scale(panel.transform(), 1.0f, kOpenTime).SetEase(Ease::OutBack);
}

void ClosePanel(GameObject* panel) {
    if (!panel) return;
    Ref<GameObject> ref(panel);
    Tween::Scale(panel->transform(), 0.0f, kCloseTime).SetEase(Ease::Linear).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}
}  // namespace

void UIController::Awake() {
    BindSingleton(Instance);
}

void UIController::UpdateCurrentScore() {
    Text* label = commonGameMoney.get();
    if (!label) return;
    int divisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                        : GameManager::kDefaultMoneyDevisor;
    label->text =
        GamePreferences::FormatNumberText(Money::Shown(GamePreferences::GetGameCoins(), divisor));
}

void UIController::AddMoneyToGame(int moneyToAdd) {
    GamePreferences::AddGameCoins(moneyToAdd);
    GamePreferences::AddAnalyticsGameCoins(moneyToAdd);
    UpdateCurrentScore();
}

void UIController::OpenUpgradeMenu(int) {
    // Completed by the class's own issue.
}

void UIController::CloseUpgradeMenu() {
    // Completed by the class's own issue.
}

void UIController::RefreshBtnsInShop() {
    // Completed by the class's own issue.
}

void UIController::ActivateTransportationTimer(float CurrentTimer, TransportationMethod Method) {
    size_t icon = size_t(int(Method) - 1);
    if (Image* image = transporation_Icon.get(); image && icon < transportationSprites.size())
        image->sprite = transportationSprites[icon];
    // One countdown at a time: a mode switched while riding keeps the time left.
    StopCoroutine("TransporationTimeCountDown");
    StartCoroutine("TransporationTimeCountDown", TransporationTimeCountDown(CurrentTimer));
}

void UIController::DeactivateTransportationTimer() {
    if (GameObject* holder = transportation_Holder.get())
        Tween::ScaleY(holder->transform(), 0.0f, kBarTime).SetEase(Ease::OutSine);
    StopCoroutine("TransporationTimeCountDown");
}

Routine UIController::TransporationTimeCountDown(float CurrentTimer) {
    const float fullTime = CurrentTimer;
    if (transporationRemaingTime <= 0.0f) transporationRemaingTime = fullTime;
    if (GameObject* holder = transportation_Holder.get()) {
        holder->transform().setLocalScale({1.0f, 0.0f, 1.0f});
        Tween::ScaleY(holder->transform(), 1.0f, kBarTime).SetEase(Ease::OutSine);
    }
    while (transporationRemaingTime > 0.0f) {
        transporationRemaingTime -= Time::deltaTime();
        if (Image* bar = transporation_Timer.get())
            bar->setFillAmount(transporationRemaingTime / fullTime);
        co_await NextFrame{};
    }
    if (GameObject* holder = transportation_Holder.get())
        Tween::ScaleY(holder->transform(), 0.0f, kBarTime).SetEase(Ease::OutSine);
    if (PlayerController* player = PlayerController::Instance)
        player->ChangeTransportationMode(TransportationMethod::Walk);
}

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
