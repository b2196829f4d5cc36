#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/render/MeshRenderer.h"

namespace sy {

class GameObject;

// Adds a child drawn as one coloured shape; `center` is the shape's centre in the parent's
// frame. Colours with alpha below 1 are drawn transparent.
GameObject& AddShape(GameObject& parent, const std::string& name, MeshShape shape, glm::vec3 center,
                     glm::vec3 size, glm::vec4 color);

// 0xRRGGBB as a colour.
glm::vec4 Rgb(unsigned hex, float alpha = 1.0f);

}  // namespace sy
