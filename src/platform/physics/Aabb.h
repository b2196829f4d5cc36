/*
 * Stores a box as its two extreme corners and compares or combines boxes axis by axis. A default
 * box is the point at the origin, so merging with one pulls the origin in.
 */
#pragma once

#include <glm/glm.hpp>

namespace sy {

// An axis-aligned box in world space.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& o, float margin = 0.0f) const {
        // Touching faces count as overlapping.
        return min.x <= o.max.x + margin && o.min.x <= max.x + margin &&
               min.y <= o.max.y + margin && o.min.y <= max.y + margin &&
               min.z <= o.max.z + margin && o.min.z <= max.z + margin;
    }
    Aabb Expanded(float by) const { return {min - glm::vec3(by), max + glm::vec3(by)}; }
    Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    bool operator==(const Aabb&) const = default;
};

}  // namespace sy
