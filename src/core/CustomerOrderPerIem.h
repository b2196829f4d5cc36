#pragma once

#include <memory>
#include <vector>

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

// Lines are shared records: an assistant fetching for a customer holds the same ones, so a
// count lowered by any hand-over shows there at once.
using CustomerOrderList = std::vector<std::shared_ptr<CustomerOrderPerIem>>;

}  // namespace sy
