#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

const std::string& Collider::tag() const {
    return gameObject().tag();
}

bool Collider::CompareTag(std::string_view t) const {
    return gameObject().CompareTag(t);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(world()).Register(*this);
}

void Collider::OnDisable() {
    if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Unregister(*this);
}

Collider::~Collider() {
    // Disabling always precedes destruction; this only guards against a registry that would
    // otherwise keep a dangling entry.
    if (slot_ >= 0)
        if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Unregister(*this);
}

const WorldShape& Collider::shape() const {
    const Transform& t = gameObject().transform();
    std::uint64_t stamp = t.changeCount();
    if (!shapeKnown_ || stamp != shapeStamp_) {
        shape_ = ComputeShape();
        // Read after computing: the count moves on only once the world values have been read.
        shapeStamp_ = t.changeCount();
        shapeKnown_ = true;
    }
    return shape_;
}

void Collider::NoteShapeWrite() {
    shapeKnown_ = false;
    if (physics_) physics_->NoteWritten(slot_);
}

glm::vec3 Collider::AxisScales(const glm::mat4& m) const {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

}  // namespace sy
