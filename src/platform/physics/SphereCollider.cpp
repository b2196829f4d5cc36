/*
 * Places a collider's sphere in the world: scales (1, 3, 2) turn a radius of 0.5 into 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace sy {

WorldShape SphereCollider::ComputeShape() const {
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 s = AxisScales(m);
    return WorldShape::Sphere(glm::vec3(m * glm::vec4(center(), 1.0f)),
                              radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace sy
