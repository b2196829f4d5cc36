/*
 * Turns a collected money bundle into coins for the player. ActivateObject detaches and hides the
 * bundle, while FlyIcon sends a coin icon to the money display and credits the value when it
 * lands, or at once if there is no display. The bundle object lives on unseen until the icon has
 * arrived.
 */
#include "production/MoneyCollectorItem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScreenPlacement.h"
#include "player/PlayerController.h"
#include "ui/UIController.h"

namespace sy {

namespace {

constexpr float kIconGrowSeconds = 0.25f;
constexpr float kIconFlightDelay = 0.05f;
constexpr float kIconFlightSeconds = 0.5f;

void CreditPlayer(int coins) {
    if (PlayerController* player = PlayerController::Instance)
        player->AddMoneyToPlayerFromPile(coins);
}

}  // namespace

void MoneyCollectorItem::ActivateObject() {
    if (isCounted) return;
    isCounted = true;
    Camera* camera = Camera::main();
    // Taken before the bundle leaves its parent, so the icon starts where the bundle was seen.
    glm::vec3 screenPoint =
        camera ? camera->WorldToScreenPoint(transform().position()) : glm::vec3(0.0f);
    Tween::Kill(gameObject());
    gameObject().SetParent(nullptr);
    FlyIcon(screenPoint);
    HideMesh();
}

void MoneyCollectorItem::FlyIcon(glm::vec3 screenPoint) {
    UIController* ui = UIController::Instance;
    Template iconTemplate = Resources::Load("moneyUI");
    GameObject* panel = ui ? ui->commonMainPanel.get() : nullptr;
    GameObject* anchor = ui ? ui->moneyPositionTrans.get() : nullptr;
    if (!iconTemplate || !panel || !anchor) {
        // Without a money display there is nothing to fly to.
        CreditPlayer(moneyItemValue);
        world().Destroy(gameObject());
        return;
    }
    GameObject& icon = world().Instantiate(iconTemplate, panel);
    // Under the anchor, local position zero is the money display itself, which is the flight's
    // target.
    icon.SetParent(anchor, false);
    PlaceAtScreenPoint(icon, *anchor, glm::vec2(screenPoint), world().input().screenSize());
    icon.transform().setLocalScale(glm::vec3(0.0f));
    Tween::Scale(icon.transform(), 1.0f, kIconGrowSeconds).SetEase(Ease::OutBack);
    Ref<GameObject> iconRef(icon);
    Ref<GameObject> bundle(gameObject());
    // The callback holds copies and references, not this component, so the coins are credited even
    // if the bundle is destroyed during the flight.
    int coins = moneyItemValue;
    // With the delay the icon lands after 0.05 + 0.5 = 0.55 s, well after its growth ends at 0.25
    // s.
    Tween::LocalMove(icon.transform(), glm::vec3(0.0f), kIconFlightSeconds)
        .SetDelay(kIconFlightDelay)
        .OnComplete([iconRef, bundle, coins] {
            CreditPlayer(coins);
            if (iconRef) iconRef->world().Destroy(*iconRef);
            if (bundle) bundle->world().Destroy(*bundle);
        });
}

void MoneyCollectorItem::HideMesh() {
    for (MeshRenderer* mesh : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        mesh->setEnabled(false);
}

}  // namespace sy
