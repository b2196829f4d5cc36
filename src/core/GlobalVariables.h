#pragma once

#include "platform/core/Component.h"

namespace sy {

// Carries a flag across scene reloads. The first one survives; any later one removes its own
// object, so keep it on a root object of its own.
class GlobalVariables : public Component {
  public:
    static inline GlobalVariables* instance = nullptr;

    bool isContinue = false;  // cleared when a game starts, set when one is lost
    int oldLevel = 0;

    void Awake() override;
};

}  // namespace sy
