#pragma once

#include <glm/glm.hpp>

#include "platform/physics/WorldShape.h"

namespace sy {

// A mover's upright capsule: the centre of its lower sphere, the rise to the upper one, radius.
struct UprightCapsule {
    glm::vec3 base{0.0f};
    float rise = 0.0f;
    float radius = 0.5f;

    glm::vec3 upper() const { return base + glm::vec3(0.0f, rise, 0.0f); }
    float bottom() const { return base.y - radius; }
    UprightCapsule Moved(glm::vec3 by) const { return {base + by, rise, radius}; }
    bool operator==(const UprightCapsule&) const = default;
};

// How far, and along which unit normal, the capsule must move to leave a shape.
struct MoverContact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

// False when the capsule does not penetrate the shape.
bool FindContact(const UprightCapsule& c, const WorldShape& s, MoverContact& out);

// The rise that lifts the capsule clear of a box it penetrates (the box's top plane under its
// lower sphere); how a mover climbs a step.
float RiseToClearBox(const UprightCapsule& c, const WorldShape& box);

}  // namespace sy
