#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

UprightCapsule CharacterController::Capsule() const {
    glm::vec3 scale = glm::abs(transform().lossyScale());
    float r = radius * std::max(scale.x, scale.z);
    float halfRise = std::max(0.0f, height * scale.y * 0.5f - r);
    glm::vec3 mid = transform().TransformPoint(center);
    return {mid - glm::vec3(0.0f, halfRise, 0.0f), 2.0f * halfRise, r};
}

WorldShape CharacterController::ComputeShape() const {
    UprightCapsule c = Capsule();
    return WorldShape::Capsule(c.base, c.upper(), c.radius);
}

unsigned CharacterController::Move(glm::vec3 delta) {
    if (!isActiveAndEnabled()) return CollisionNone;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        Log::Warn("CharacterController on \"{}\": ignoring a move that is not finite",
                  gameObject().name());
        return CollisionNone;
    }
    UprightCapsule cap = Capsule();
    Aabb from = WorldShape::Capsule(cap.base, cap.upper(), cap.radius).Bounds();
    Aabb to = {from.min + delta, from.max + delta};
    float reach = stepOffset + skinWidth + 0.01f;
    blockers_.clear();
    PhysicsWorld::Of(world()).GatherBlockers(from.Merged(to).Expanded(reach), gameObject(),
                                             blockers_);
    MotionResult r = CharacterMotion(cap, Settings(), blockers_).Move(delta);
    transform().setPosition(transform().position() + r.offset);
    grounded_ = r.grounded;
    flags_ = r.flags;
    return flags_;
}

}  // namespace sy
