#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/WorldShape.h"

namespace sy {

// A shape on an object, moving with its transform (world position, lossy scale; boxes turn
// about the vertical axis only). A trigger reports overlaps through OnTriggerEnter/Stay/Exit on
// the components of both objects; a solid one stops movers and ray casts. Only an active,
// enabled collider takes part: it registers with the world's physics when enabled.
class Collider : public Component {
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
    WorldShape worldShape() const { return shape(); }
    Aabb bounds() const { return shape().Bounds(); }
    // Movers are solid for ray casts and triggers but never block one another.
    virtual bool isCharacter() const { return false; }
    bool isRegistered() const { return slot_ >= 0; }

    void OnEnable() final;
    void OnDisable() final;
    ~Collider() override;

  protected:
    // The fields besides `center` that the shape is made from; any change to them is seen.
    struct ShapeFields {
        glm::vec3 center{0.0f};
        glm::vec4 extent{0.0f};
        bool operator==(const ShapeFields&) const = default;
    };
    virtual ShapeFields Fields() const = 0;
    virtual WorldShape ComputeShape() const = 0;
    // Scale of the object's local axes in world space.
    glm::vec3 AxisScales(const glm::mat4& localToWorld) const;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;
    std::uint32_t serial_ = 0;  // new on every registration, so pairs never outlive one
    mutable WorldShape shape_;
    mutable ShapeFields shapeFields_;
    mutable std::uint64_t shapeStamp_ = 0;
    mutable bool shapeKnown_ = false;
};

}  // namespace sy
