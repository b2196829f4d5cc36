/*
 * Turns world shapes into the floors and obstacles of the navigation geometry, keeping a box's
 * rotation about the vertical but squaring off other shapes.
 */
#include "platform/nav/NavGeometry.h"

namespace sy {

namespace {
// The corners go round the outline, so neighbours share an edge: half extents 2 and 1 on unrotated
// axes give (-2,-1), (2,-1), (2,1), (-2,1) around the centre.
std::array<glm::vec3, 4> BoxCorners(const WorldShape& b, float y) {
    glm::vec3 ax(b.axisX.x, 0.0f, b.axisX.y);
    glm::vec3 az(b.axisZ().x, 0.0f, b.axisZ().y);
    glm::vec3 c(b.center.x, y, b.center.z);
    glm::vec3 ex = ax * b.halfExtents.x;
    glm::vec3 ez = az * b.halfExtents.z;
    return {c - ex - ez, c + ex - ez, c + ex + ez, c - ex + ez};
}
}  // namespace

NavFloor NavGeometry::FloorOf(const WorldShape& box) {
    return {BoxCorners(box, box.center.y + box.halfExtents.y), box.center.y - box.halfExtents.y};
}

NavObstacle NavGeometry::ObstacleOf(const WorldShape& s) {
    Aabb b = s.Bounds();
    if (s.kind == ShapeKind::Box) return {BoxCorners(s, b.min.y), b.min.y, b.max.y};
    // Round shapes block the square around them.
    glm::vec3 lo(b.min.x, b.min.y, b.min.z);
    return {{{lo, {b.max.x, lo.y, b.min.z}, {b.max.x, lo.y, b.max.z}, {b.min.x, lo.y, b.max.z}}},
            b.min.y,
            b.max.y};
}

}  // namespace sy
