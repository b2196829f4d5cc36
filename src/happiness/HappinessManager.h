#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

// Satisfaction, population and happiness level. Only the HUD button switch the avatar's zones
// use so far.
class HappinessManager : public Component {
  public:
    static inline HappinessManager* instance = nullptr;

    // The HUD happiness button; shown by scaling its X to 1, hidden by scaling it to 0.
    Ref<GameObject> UI_HappinessButton;

    void Awake() override;

    void ToggleHappinessButton(bool Activate);
};

}  // namespace sy
