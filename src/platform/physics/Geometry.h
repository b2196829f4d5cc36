#pragma once

#include <glm/glm.hpp>

// Distance primitives shared by the shape tests.
namespace sy::geom {

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);

// Closest points c1 on [p1, q1] and c2 on [p2, q2]; returns their squared distance.
float SegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                     glm::vec3& c2);

glm::vec3 ClampToBox(glm::vec3 p, glm::vec3 halfExtents);

// Squared distance from [a, b] to the box centred on the origin with the given half extents.
float SegmentBoxDistanceSq(glm::vec3 a, glm::vec3 b, glm::vec3 halfExtents);

}  // namespace sy::geom
