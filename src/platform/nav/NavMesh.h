#pragma once

#include <glm/glm.hpp>

#include "platform/nav/NavMeshHit.h"

namespace sy {

// Navigation queries on the current world, as game code makes them.
struct NavMesh {
    static constexpr int AllAreas = -1;

    // The walkable point nearest `sourcePosition` within maxDistance; false when there is none.
    static bool SamplePosition(glm::vec3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    // Builds the mesh from the level's walkable floors and obstacles (at level load).
    static void Build();
};

}  // namespace sy
