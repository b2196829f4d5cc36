#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class ItemGenerator;
class PickUps;

// A hired assistant. Only what the stations use of it so far.
class Waiter : public Component {
  public:
    // Items on the tray, bottom first.
    std::vector<Ref<PickUps>> PickupList;
    // The station whose zone it stands in; none elsewhere.
    Ref<ItemGenerator> currentGenerator;
    // Items still to take from the current station; lowered by the station per item made.
    int maxPickUpFromGen = 0;
    // A station is making an item for it; set and cleared by the station.
    bool botWaitingForObject = false;

    // Takes an item a station made for it.
    void PickUpObject(PickUps& pickedUpObject);
};

}  // namespace sy
