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

    // The shape where the object stands now.
    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return worldShape().Bounds(); }
    // Movers are solid for ray casts and triggers but never block one another.
    virtual bool isCharacter() const { return false; }
    bool isRegistered() const { return slot_ >= 0; }

    void OnEnable() final;
    void OnDisable() final;
    ~Collider() override;

  protected:
    // Scale of the object's local axes in world space.
    glm::vec3 AxisScales(const glm::mat4& localToWorld) const;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;
    std::uint32_t serial_ = 0;  // new on every registration, so pairs never outlive one
};

}  // namespace sy
