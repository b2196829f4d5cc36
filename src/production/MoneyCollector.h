#pragma once

#include "platform/core/Component.h"

namespace sy {

// A restaurant's money spot, where payments pile up as bundles (its child objects).
class MoneyCollector : public Component {
    // Completed by the class's own issue.
};

}  // namespace sy
