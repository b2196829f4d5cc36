#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace sy {

// What a ray cast hit first.
struct RaycastHit {
    Ref<Collider> collider;
    float distance = 0.0f;  // from the ray's origin, world units
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};

    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

}  // namespace sy
