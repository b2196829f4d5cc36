#include "customers/Customer.h"

#include "production/PickUps.h"

namespace sy {

bool Customer::UpdateOrderList(PickUps&) {
    // Completed by the class's own issue.
    return false;
}

}  // namespace sy
