/*
 * Builds a box's world shape from its transform, keeping only the horizontal heading of its local
 * x axis; when that axis points straight up, world x replaces it.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"

namespace sy {

WorldShape BoxCollider::ComputeShape() const {
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 c(m * glm::vec4(center(), 1.0f));
    glm::vec3 half = size_ * 0.5f * AxisScales(m);
    glm::vec2 ax(m[0].x, m[0].z);
    float len = glm::length(ax);
    ax = len > 1e-6f ? ax / len : glm::vec2(1.0f, 0.0f);
    return WorldShape::Box(c, half, ax);
}

}  // namespace sy
