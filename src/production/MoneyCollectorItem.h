#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace sy {

// One money bundle: dropped by a paying customer onto a money spot, collected by the avatar.
class MoneyCollectorItem : public Component {
  public:
    int moneyItemValue = 0;  // coins, set by the payer
    bool isCounted = false;  // activated; a second activation does nothing

    // Takes the bundle off its spot at once and flies its icon to the money display, which
    // credits moneyItemValue on arrival.
    void ActivateObject();

  private:
    void HideMesh();
    void FlyIcon(glm::vec3 screenPoint);
};

}  // namespace sy
