#pragma once

#include "core/PickupGameTyps.h"
#include "platform/core/Ref.h"

namespace sy {

class UIOrderItem;

// One line of an order.
struct CustomerOrderPerIem {
    PickupGameTyps itemType = PickupGameTyps::burgers;
    int requiredNumber = 0;  // items of the kind still wanted
    Ref<UIOrderItem> uiOrderItem;
};

}  // namespace sy
