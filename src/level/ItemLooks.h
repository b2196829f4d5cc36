#pragma once

#include <glm/glm.hpp>

#include "core/PickupGameTyps.h"
#include "platform/render/ShapeBuilder.h"

namespace sy {

class GameObject;

// Gives an item object the look of its kind: every kind its own shapes and colours, sized to sit
// on a tray layer (about 0.3 high).
void AddItemLook(GameObject& item, PickupGameTyps kind);

}  // namespace sy
