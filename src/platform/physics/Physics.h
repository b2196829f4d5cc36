#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace sy {

// Physics queries on the current world, as game code makes them.
struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first solid collider along the ray; a collider containing the origin is passed
    // through. Triggers count only when asked for.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, bool includeTriggers = false);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        bool includeTriggers = false) {
        return Raycast(origin, direction, hit, maxDistance, includeTriggers);
    }
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        bool includeTriggers = false);
    static void SyncTransforms();
};

}  // namespace sy
