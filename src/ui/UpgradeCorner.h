#pragma once

#include "platform/core/Component.h"

namespace sy {

// Marks an upgrade-corner zone: the upgrade page (one per restaurant) that it opens.
class UpgradeCorner : public Component {
  public:
    int tabToOpen = 0;
};

}  // namespace sy
