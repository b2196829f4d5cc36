#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

// Stairs whose steps fold out under the avatar and fold away when it has left them.
class StairsActivator : public Component {
  public:
    // The steps, bottom first.
    std::vector<Ref<GameObject>> stairs;
    bool isStairsActive = false;

    // onStairs: the avatar stands on the stair floor as it leaves the stair zone.
    void ActivateStairs(bool onStairs);
    // Bottom-up, one step every 0.05 s.
    void OpenStairs();
    // Top-down, one step every 0.05 s.
    void CloseStairs();
};

}  // namespace sy
