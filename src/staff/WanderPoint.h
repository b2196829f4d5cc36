#pragma once

#include <glm/glm.hpp>

namespace sy {

class World;

// The assistants' random-point rule: origin + a random point of the unit sphere × reach, moved
// to the nearest walkable point within that reach (all mesh areas); `fallback` when none is.
glm::vec3 RandomWalkablePoint(World& world, glm::vec3 origin, float reach, glm::vec3 fallback);

}  // namespace sy
