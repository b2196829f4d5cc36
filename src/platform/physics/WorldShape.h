#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Aabb.h"

namespace sy {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape where it stands now, in world space. Boxes turn about the vertical axis
// only: any tilt of their object is ignored (the game's boxes stand upright).
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};       // box and sphere
    glm::vec3 halfExtents{0.0f};  // box, along its own axes
    glm::vec2 axisX{1.0f, 0.0f};  // box: its local x axis in the ground plane (x, z), unit length
    glm::vec3 p0{0.0f};           // capsule: the segment between its two sphere centres
    glm::vec3 p1{0.0f};
    float radius = 0.0f;  // sphere and capsule

    static WorldShape Box(glm::vec3 center, glm::vec3 halfExtents, glm::vec2 axisX = {1, 0});
    static WorldShape Sphere(glm::vec3 center, float radius);
    static WorldShape Capsule(glm::vec3 p0, glm::vec3 p1, float radius);

    Aabb Bounds() const;
    // Box frame: local x along axisX, local z a quarter turn from it, y up.
    glm::vec2 axisZ() const { return {-axisX.y, axisX.x}; }
    glm::vec3 ToBoxLocal(glm::vec3 world) const;
    glm::vec3 ToBoxLocalDir(glm::vec3 worldDir) const;
    glm::vec3 FromBoxLocalDir(glm::vec3 localDir) const;
    float top() const;  // highest y of the shape
    bool operator==(const WorldShape&) const = default;
};

struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// True when the shapes overlap or lie within `margin` of each other.
bool Overlap(const WorldShape& a, const WorldShape& b, float margin);
bool Contains(const WorldShape& s, glm::vec3 p);
// The first entry of a ray (unit `dir`) into the shape within maxDistance. A ray that starts
// inside the shape does not hit it.
bool Raycast(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxDistance,
             ShapeRayHit& hit);

}  // namespace sy
