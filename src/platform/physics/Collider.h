#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/WorldShape.h"

namespace sy {

// What a collider's shape is made from besides its transform: `center` and the kind's own
// sizes (see ColliderFields.h); any change to them is seen.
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
    // The shape kept between reads comes first: what the physics step reads of every collider
    // (the fields below and a kind's own sizes) then sits together, at the end.
    mutable WorldShape shape_;
    mutable ColliderFields shapeFields_;
    mutable std::uint64_t shapeStamp_ = 0;
    mutable bool shapeKnown_ = false;
    int slot_ = -1;
    std::uint32_t serial_ = 0;  // new on every registration, so pairs never outlive one

  public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space
    // Carved out of the navigation mesh (with the agents' radius around it) when it is built.
    bool navObstacle = false;

    // Zones are told apart by their object's tag.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The shape where the object stands now. Derived once and kept until the transform (or an
    // ancestor's) or a shape field changes, so that reading it every frame costs a compare.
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
    virtual WorldShape ComputeShape() const = 0;
    // Scale of the object's local axes in world space.
    glm::vec3 AxisScales(const glm::mat4& localToWorld) const;

  private:
    friend class PhysicsWorld;
    Kind kind_;
};

}  // namespace sy
