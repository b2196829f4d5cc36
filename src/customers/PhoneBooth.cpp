#include "customers/PhoneBooth.h"

#include "production/PickUps.h"

namespace sy {

bool PhoneBooth::UpdateOrderList(PickUps&) {
    // Completed by the class's own issue.
    return false;
}

}  // namespace sy
