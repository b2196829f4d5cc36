#pragma once

#include <glm/glm.hpp>

namespace sy {

// A point found on the navigation mesh.
struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f};
    float distance = 0.0f;  // from the point asked about
    int mask = 0;           // the area bit of the mesh there
};

}  // namespace sy
