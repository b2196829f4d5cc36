#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace sy {

// The fields `c`'s shape is made from now. Inline and switched on the kind, for those that keep
// a copy to compare with.
inline ColliderFields FieldsOf(const Collider& c) {
    switch (c.kind()) {
        case Collider::Kind::Box:
            return {c.center(), glm::vec4(static_cast<const BoxCollider&>(c).size(), 0.0f)};
        case Collider::Kind::Sphere:
            return {c.center(), glm::vec4(static_cast<const SphereCollider&>(c).radius(), 0, 0, 0)};
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            return {c.center(),
                    glm::vec4(cap.radius(), cap.height(), float(cap.direction()), 0.0f)};
        }
        case Collider::Kind::Character: {
            const auto& cc = static_cast<const CharacterController&>(c);
            return {c.center(), glm::vec4(cc.radius(), cc.height(), 0.0f, 0.0f)};
        }
    }
    return {c.center(), glm::vec4(0.0f)};
}

}  // namespace sy
