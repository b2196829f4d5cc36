#include "staff/Waiter.h"

#include "production/PickUps.h"

namespace sy {

void Waiter::PickUpObject(PickUps& pickedUpObject) {
    PickupList.emplace_back(pickedUpObject);
    // Completed by the class's own issue.
}

}  // namespace sy
