#include "happiness/HappinessManager.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace sy {

void HappinessManager::Awake() {
    BindSingleton(instance);
    // The rest of the class is completed by its own issue.
}

void HappinessManager::ToggleHappinessButton(bool Activate) {
    GameObject* button = UI_HappinessButton.get();
    if (!button) return;
    Tween::ScaleX(button->transform(), Activate ? 1.0f : 0.0f, 0.3f).SetEase(Ease::Linear);
}

}  // namespace sy
