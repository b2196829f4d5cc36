#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/WorldShape.h"

namespace sy {

class PhysicsWorld;

// What a collider's shape is made from besides its transform: `center` and the kind's own
// sizes (see ColliderFields.h).
struct ColliderFields {
    glm::vec3 center{0.0f};
    glm::vec4 extent{0.0f};
    bool operator==(const ColliderFields&) const = default;
};

// A shape on an object, moving with its transform (world position, lossy scale; boxes turn
// about the vertical axis only). A trigger reports overlaps through OnTriggerEnter/Stay/Exit on
// the components of both objects; a solid one stops movers and ray casts. Only an active,
// enabled collider takes part: it registers with the world's physics when enabled.
class Collider : public Component {
    // The shape kept between reads and what tells whether it still holds come first, then what
    // the physics step reads of a collider it looks at.
    mutable WorldShape shape_;
    mutable std::uint64_t shapeStamp_ = 0;
    mutable bool shapeKnown_ = false;
    bool isTrigger_ = false;
    int slot_ = -1;
    std::uint32_t serial_ = 0;         // new on every registration, so pairs never outlive one
    PhysicsWorld* physics_ = nullptr;  // while registered
    glm::vec3 center_{0.0f};

  public:
    // Carved out of the navigation mesh (with the agents' radius around it) when it is built.
    bool navObstacle = false;

    // The shape fields (these and a kind's own sizes) are written through setters, which tell
    // the physics, so that a collider that keeps still costs the step no look at them. A value
    // written is seen from the next step on (at once by queries after SyncTransforms).
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { SetShapeField(isTrigger_, trigger); }
    const glm::vec3& center() const { return center_; }  // in the object's local space
    void setCenter(glm::vec3 center) { SetShapeField(center_, center); }

    // Zones are told apart by their object's tag.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The shape where the object stands now. Derived once and kept until the transform (or an
    // ancestor's) moves or a shape field is written, so that reading it every frame costs a
    // compare.
    const WorldShape& shape() const;
    // The kinds there are; a kind names the fields its shape is made from (ColliderFields.h),
    // so that telling a changed shape from a kept one needs no virtual call.
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, Character };
    Kind kind() const { return kind_; }
    WorldShape worldShape() const { return shape(); }
    Aabb bounds() const { return shape().Bounds(); }
    // Movers are solid for ray casts and triggers but never block one another.
    virtual bool isCharacter() const { return false; }
    bool isRegistered() const { return slot_ >= 0; }

    void OnEnable() final;
    void OnDisable() final;
    ~Collider() override;

  protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    // Writing the value a field has already is no change.
    template <class T>
    void SetShapeField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NoteShapeWrite();
    }
    virtual WorldShape ComputeShape() const = 0;
    // The physics it is registered with; null while it is not.
    PhysicsWorld* registeredPhysics() const { return physics_; }
    // Scale of the object's local axes in world space.
    glm::vec3 AxisScales(const glm::mat4& localToWorld) const;

  private:
    friend class PhysicsWorld;
    void NoteShapeWrite();
    Kind kind_;
};

}  // namespace sy
