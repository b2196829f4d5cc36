#pragma once

#include <vector>

#include "platform/core/GameObject.h"

namespace sy {

// One transport mode of the player, indexed by TransportationMethod.
struct TransportationElement {
    std::vector<Ref<GameObject>> transportation_Object;  // the vehicle's visuals
    float transportation_Timer = 0.0f;                   // seconds the mode lasts
    float transportation_SpeedModifier = 0.0f;
};

}  // namespace sy
