#include "ui/UpgradeTabsController.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace sy {

void UpgradeTabsController::Start() {
    if (!noTabs) SelectChefTab(true);
}

void UpgradeTabsController::Update() {
    if (Input::GetKeyDown(Key::Escape)) ClosePanel();
}

// The other tab is also dimmed, so that the selected one stands out whatever the sprites.
void UpgradeTabsController::ShowTabButton(Image* button, bool selected) const {
    if (!button) return;
    button->sprite = selected ? button_Selected : button_Normal;
    button->setAlpha(selected ? 1.0f : kNormalAlpha);
}

void UpgradeTabsController::SelectChefTab(bool IsChef) {
    ShowTabButton(button_chef.get(), IsChef);
    ShowTabButton(button_waiter.get(), !IsChef);
    if (GameObject* chef = tab_Chef.get()) chef->SetActive(IsChef);
    if (GameObject* waiter = tab_Waiter.get()) waiter->SetActive(!IsChef);
}

void UpgradeTabsController::ClosePanel() {
    GameObject* panel = main_panel.get();
    if (!panel) return;
    Tween::Kill(panel->transform());
    // The tween ends silently with the panel, so the panel is alive whenever this runs.
    Tween::Scale(panel->transform(), 0.0f, kCloseTime).SetEase(Ease::InBack).OnComplete([panel] {
        panel->SetActive(false);
        // Shown at full size again the next time the menu opens.
        panel->transform().setLocalScale(glm::vec3(1.0f));
    });
}

}  // namespace sy
