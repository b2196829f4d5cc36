#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace sy {

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Cone, Quad };

// A simple shape drawn at its object's transform, with one or more material slots (the first
// slot colours the shape; later slots are accents the renderer may use).
class MeshRenderer : public Component {
  public:
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};    // in local units before the transform's scale
    glm::vec3 offset{0.0f};  // local offset of the shape's centre
    std::vector<MaterialPtr> materials;

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void setColor(glm::vec4 c) {
        if (materials.empty()) materials.push_back(std::make_shared<Material>());
        materials.front()->color = c;
    }
};

}  // namespace sy
