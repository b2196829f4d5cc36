#pragma once

#include "core/PickupGameTyps.h"
#include "platform/core/Component.h"

namespace sy {

// Carried by every item object, stocked or carried; it only tells the item's kind.
class PickUps : public Component {
  public:
    PickupGameTyps pickupType = PickupGameTyps::burgers;
};

}  // namespace sy
