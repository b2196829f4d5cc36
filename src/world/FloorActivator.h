#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

// A restaurant on a second floor, lifted into place when the avatar walks up and parked again
// when it walks down.
class FloorActivator : public Component {
  public:
    // The restaurant's root object (it carries the LevelInfo).
    Ref<GameObject> shopToActivate;
    // Local heights of that restaurant in use and parked.
    float shopActiveY = 0.0f;
    float shopInActiveY = 0.0f;

    void ToggleFloor(bool toggle);
};

}  // namespace sy
