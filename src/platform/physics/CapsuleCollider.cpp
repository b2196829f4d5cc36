/*
 * Builds a capsule's world shape: two segment ends and a radius scaled by the larger crosswise
 * scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace sy {

WorldShape CapsuleCollider::ComputeShape() const {
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 s = AxisScales(m);
    int axis = std::clamp(direction_, 0, 2);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = radius_ * across;
    // Height 2 and radius 0.5 unscaled give 0.5; a height below the diameter gives 0, a sphere.
    float halfSegment = std::max(0.0f, height_ * s[axis] * 0.5f - r);
    glm::vec3 c(m * glm::vec4(center(), 1.0f));
    glm::vec3 dir = glm::vec3(m[axis]);
    float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    return WorldShape::Capsule(c - dir * halfSegment, c + dir * halfSegment, r);
}

}  // namespace sy
