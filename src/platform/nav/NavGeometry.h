#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Aabb.h"
#include "platform/physics/WorldShape.h"

namespace sy {

// A walkable floor: the four corners of its top face (world space) and the height of its base.
struct NavFloor {
    std::array<glm::vec3, 4> top;
    float bottom = 0.0f;
    bool operator==(const NavFloor&) const = default;
};

// What blocks walking: a convex footprint (four corners on the ground plane) over a height range.
struct NavObstacle {
    std::array<glm::vec3, 4> footprint;
    float low = 0.0f;
    float high = 0.0f;
    bool operator==(const NavObstacle&) const = default;
};

struct NavGeometry {
    std::vector<NavFloor> floors;
    std::vector<NavObstacle> obstacles;

    bool empty() const { return floors.empty(); }
    bool operator==(const NavGeometry&) const = default;

    static NavFloor FloorOf(const WorldShape& box);
    static NavObstacle ObstacleOf(const WorldShape& shape);
};

}  // namespace sy
