/*
 * Measures how deep an upright capsule sits in a box, sphere or capsule. The gap between the shape
 * and the capsule's axis goes to FromSeparation, which turns it into a normal and a depth. Boxes
 * are handled in their own frame, which must keep up as up, since the rise is added to local y.
 */
#include "platform/physics/MoverContact.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Geometry.h"

namespace sy {

namespace {

// d points from the shape to the capsule; exact touching is no contact and leaves out unwritten.
bool FromSeparation(glm::vec3 d, float reach, MoverContact& out) {
    float d2 = glm::dot(d, d);
    if (d2 >= reach * reach) return false;
    float dist = std::sqrt(d2);
    out.normal = dist > 1e-6f ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f);
    out.depth = reach - dist;
    return true;
}

// The capsule's axis runs through the box: leave by the shortest way out along a box axis.
MoverContact AxisThroughBox(glm::vec3 a, float rise, float r, glm::vec3 e) {
    struct Way {
        glm::vec3 normal;
        float depth;
    };
    // With e.x 1, a.x 0.8 and r 0.5, leaving by +x costs 0.7. Going down also costs the rise, as
    // the upper sphere must clear too.
    const Way ways[6] = {{{1, 0, 0}, e.x - a.x + r}, {{-1, 0, 0}, a.x + e.x + r},
                         {{0, 0, 1}, e.z - a.z + r}, {{0, 0, -1}, a.z + e.z + r},
                         {{0, 1, 0}, e.y - a.y + r}, {{0, -1, 0}, a.y + rise + e.y + r}};
    const Way* best = &ways[0];
    for (const Way& w : ways)
        if (w.depth < best->depth) best = &w;
    return {best->normal, best->depth};
}

bool BoxContact(const UprightCapsule& c, const WorldShape& box, MoverContact& out) {
    glm::vec3 a = box.ToBoxLocal(c.base);
    glm::vec3 e = box.halfExtents;
    float hx = a.x - std::clamp(a.x, -e.x, e.x);
    float hz = a.z - std::clamp(a.z, -e.z, e.z);
    // Stays zero while the axis's height span meets the box's.
    float dy = 0.0f;
    if (a.y > e.y) dy = a.y - e.y;
    if (a.y + c.rise < -e.y) dy = a.y + c.rise + e.y;
    glm::vec3 sep(hx, dy, hz);
    // A shorter gap gives no dependable direction to push along.
    if (glm::dot(sep, sep) > 1e-12f) {
        if (!FromSeparation(sep, c.radius, out)) return false;
    } else {
        out = AxisThroughBox(a, c.rise, c.radius, e);
    }
    out.normal = box.FromBoxLocalDir(out.normal);
    return true;
}

}  // namespace

bool FindContact(const UprightCapsule& c, const WorldShape& s, MoverContact& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            return BoxContact(c, s, out);
        case ShapeKind::Sphere: {
            glm::vec3 q = geom::ClosestOnSegment(s.center, c.base, c.upper());
            return FromSeparation(q - s.center, c.radius + s.radius, out);
        }
        case ShapeKind::Capsule: {
            glm::vec3 mine, theirs;
            geom::SegmentSegment(c.base, c.upper(), s.p0, s.p1, mine, theirs);
            return FromSeparation(mine - theirs, c.radius + s.radius, out);
        }
    }
    return false;
}

float RiseToClearBox(const UprightCapsule& c, const WorldShape& box) {
    glm::vec3 a = box.ToBoxLocal(c.base);
    glm::vec3 e = box.halfExtents;
    float hx = a.x - std::clamp(a.x, -e.x, e.x);
    float hz = a.z - std::clamp(a.z, -e.z, e.z);
    float h2 = hx * hx + hz * hz;
    float r2 = c.radius * c.radius;
    if (h2 >= r2) return 0.0f;
    // With radius 0.5 and a horizontal gap of 0.3, the lower centre must stand 0.4 above the top.
    return std::max(0.0f, e.y + std::sqrt(r2 - h2) - a.y);
}

}  // namespace sy
