#pragma once

#include <glm/glm.hpp>

#include "core/PickupGameTyps.h"
#include "platform/render/MeshRenderer.h"

namespace sy {

class GameObject;

// Adds a child with a coloured shape; `center` is the shape's centre in the parent's frame.
GameObject& AddShape(GameObject& parent, const std::string& name, MeshShape shape, glm::vec3 center,
                     glm::vec3 size, glm::vec4 color);

// Gives an item object the look of its kind: every kind its own shapes and colours, sized to sit
// on a tray layer (about 0.3 high).
void AddItemLook(GameObject& item, PickupGameTyps kind);

glm::vec4 Rgb(unsigned hex, float alpha = 1.0f);

}  // namespace sy
