#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/physics/MoverContact.h"
#include "platform/physics/WorldShape.h"

namespace sy {

enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

struct MotionSettings {
    float stepOffset = 0.3f;   // highest box top climbed without a jump, world units
    float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
    float skinWidth = 0.08f;   // how far below the capsule a floor still counts as under it
    bool operator==(const MotionSettings&) const = default;
};

struct MotionResult {
    glm::vec3 offset{0.0f};  // the displacement actually made
    unsigned flags = CollisionNone;
    bool grounded = false;
};

// One move of an upright capsule among solid shapes: it advances in steps no longer than half
// its radius (so no wall is skipped), after each step pushes itself out of what it touches,
// keeps only the part of the remaining move that runs along those surfaces (sliding), climbs
// box tops no higher than the step offset, and falls back to the last clean position rather
// than end a step inside a shape.
class CharacterMotion {
  public:
    // `cosSlope` is CosSlope(settings.slopeLimit), worked out by the caller, which keeps it.
    CharacterMotion(const UprightCapsule& start, const MotionSettings& settings,
                    std::span<const WorldShape> blockers, float cosSlope);
    static float CosSlope(float slopeLimit);
    MotionResult Move(glm::vec3 delta);

  private:
    void Resolve(glm::vec3& offset, glm::vec3& step);
    bool ContactAt(glm::vec3 offset, const WorldShape& s, MoverContact& c) const;
    void Classify(glm::vec3 normal);
    bool Penetrates(glm::vec3 offset) const;
    bool OnGround(glm::vec3 offset) const;

    UprightCapsule start_;
    MotionSettings settings_;
    std::span<const WorldShape> blockers_;
    float cosSlope_;
    unsigned flags_ = CollisionNone;
    bool grounded_ = false;
};

}  // namespace sy
