/*
 * Builds world-space boxes, spheres and capsules and answers overlap, containment and ray
 * questions about them. Overlap and Raycast pick a helper by shape kind; the box helpers first
 * move the other shape or the ray into the box's own frame, where the box is axis-aligned round
 * the origin. Boxes turn only about the vertical axis, which keeps their tests mostly
 * two-dimensional. Ray helpers work with distances along a unit direction and write the hit only
 * when they report one.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/physics/Geometry.h"

namespace sy {

namespace {

float Sq(float v) {
    return v * v;
}

// Compares squares to save a root. The comparison is strict, so spheres that just touch do not
// overlap: radii 1 and 2 with centres 3 apart and no margin give 9 < 9.
bool SphereSphere(const WorldShape& a, const WorldShape& b, float m) {
    glm::vec3 d = a.center - b.center;
    return glm::dot(d, d) < Sq(a.radius + b.radius + m);
}

bool SphereCapsule(const WorldShape& s, const WorldShape& c, float m) {
    glm::vec3 d = s.center - geom::ClosestOnSegment(s.center, c.p0, c.p1);
    return glm::dot(d, d) < Sq(s.radius + c.radius + m);
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, float m) {
    glm::vec3 c1, c2;
    return geom::SegmentSegment(a.p0, a.p1, b.p0, b.p1, c1, c2) < Sq(a.radius + b.radius + m);
}

// Clamping leaves a centre inside the box where it is, so the distance is then 0; outside, it
// gives the nearest point of the box.
bool BoxSphere(const WorldShape& box, const WorldShape& s, float m) {
    glm::vec3 local = box.ToBoxLocal(s.center);
    glm::vec3 d = local - geom::ClampToBox(local, box.halfExtents);
    return glm::dot(d, d) < Sq(s.radius + m);
}

bool BoxCapsule(const WorldShape& box, const WorldShape& c, float m) {
    float d2 =
        geom::SegmentBoxDistanceSq(box.ToBoxLocal(c.p0), box.ToBoxLocal(c.p1), box.halfExtents);
    return d2 < Sq(c.radius + m);
}

// Half width of a ground-plane rectangle projected on axis n.
float ProjectedRadius(const WorldShape& b, glm::vec2 n) {
    return b.halfExtents.x * std::abs(glm::dot(b.axisX, n)) +
           b.halfExtents.z * std::abs(glm::dot(b.axisZ(), n));
}

// Looks for a separating axis. With both boxes upright, the vertical intervals and the four side
// directions in the ground plane are enough; a gap on one of them proves the boxes apart. Touching
// counts as apart here too.
bool BoxBox(const WorldShape& a, const WorldShape& b, float m) {
    if (std::abs(a.center.y - b.center.y) >= a.halfExtents.y + b.halfExtents.y + m) return false;
    glm::vec2 d(b.center.x - a.center.x, b.center.z - a.center.z);
    const glm::vec2 axes[4] = {a.axisX, a.axisZ(), b.axisX, b.axisZ()};
    for (glm::vec2 n : axes)
        if (std::abs(glm::dot(d, n)) >= ProjectedRadius(a, n) + ProjectedRadius(b, n) + m)
            return false;
    return true;
}

// Entry along unit `d` from `o` into a circle or sphere of radius r round the origin; -1 when
// it misses. The squared distance of the line from the centre comes from the perpendicular
// part of `o`, which keeps far rays precise (b * b - c would cancel away).
float RayRound(glm::vec3 o, glm::vec3 d, float r) {
    // With `d` of unit length, -b is how far along the ray the line comes closest to the centre.
    // From (-5, 0, 0) along +x with r = 1, b is -5, the perpendicular part is 0, disc is 1 and the
    // entry is at 5 - 1 = 4.
    float b = glm::dot(o, d);
    glm::vec3 perp = o - d * b;
    float disc = r * r - glm::dot(perp, perp);
    if (disc < 0.0f) return -1.0f;
    // Only the nearer crossing is taken, so an origin inside gets a negative value and counts as a
    // miss.
    float t = -b - std::sqrt(disc);
    return t >= 0.0f ? t : -1.0f;
}

float RaySphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r) {
    return RayRound(o - c, d, r);
}

// Handles an origin in or on the box, in box coordinates. It is a hit at distance 0 only when the
// origin lies within kSurface of a face and the ray heads inwards through it: with a half extent
// of 1, x = 0.9995 and d.x < 0 hit the +x face. Near an edge the first matching axis gives the
// normal.
bool RayFromBoxSurface(const WorldShape& s, glm::vec3 o, glm::vec3 d, ShapeRayHit& hit) {
    constexpr float kSurface = 1e-3f;
    glm::vec3 e = s.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float side = o[i] >= 0.0f ? 1.0f : -1.0f;
        if (e[i] - std::abs(o[i]) <= kSurface && d[i] * side < 0.0f) {
            glm::vec3 n(0.0f);
            n[i] = side;
            hit.distance = 0.0f;
            hit.normal = s.FromBoxLocalDir(n);
            return true;
        }
    }
    return false;
}

// Clips the ray against the box's three slabs: it is inside the box from the latest entry to the
// earliest exit. For half extents of 1, an origin at (-3, 0, 0) and direction +x, the x slab gives
// 2 and 4, y and z set no limit, and the hit is at 2 with normal -x.
bool RayBox(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxDistance,
            ShapeRayHit& hit) {
    glm::vec3 o = s.ToBoxLocal(origin);
    glm::vec3 d = s.ToBoxLocalDir(dir);
    glm::vec3 e = s.halfExtents;
    if (glm::all(glm::lessThanEqual(glm::abs(o), e))) return RayFromBoxSurface(s, o, d, hit);
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab never crosses its planes, so it either misses outright or is
        // not limited by this axis; this also avoids dividing by nearly zero.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(o[i]) > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - o[i]) / d[i];
        float t2 = (e[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The axis entered last is the face that is hit, so it is kept for the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
    }
    // In order: no slab was crossed, the entry lies behind the origin, the ray leaves one slab
    // before entering another, or the box is too far.
    if (axis < 0 || tEnter < 0.0f || tEnter > tExit || tEnter > maxDistance) return false;
    glm::vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    hit.distance = tEnter;
    hit.normal = s.FromBoxLocalDir(n);
    return true;
}

bool RaySphereShape(const WorldShape& s, glm::vec3 o, glm::vec3 d, float maxDistance,
                    ShapeRayHit& hit) {
    // Contains includes the surface, so a ray starting exactly on the sphere does not hit it, even
    // heading inwards.
    if (Contains(s, o)) return false;
    float t = RaySphere(o, d, s.center, s.radius);
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = glm::normalize(o + d * t - s.center);
    return true;
}

// Entry into the capsule's side wall between its two caps; -1 when it misses.
float RayCylinder(glm::vec3 o, glm::vec3 d, const WorldShape& s) {
    glm::vec3 axis = s.p1 - s.p0;
    float len = glm::length(axis);
    // With its ends together the capsule has no wall, and dividing by the length would fail.
    if (len < 1e-6f) return -1.0f;
    axis /= len;
    glm::vec3 oa = o - s.p0;
    glm::vec3 dPerp = d - axis * glm::dot(d, axis);
    float across = glm::length(dPerp);
    if (across < 1e-6f) return -1.0f;  // parallel to the axis: only the caps can be hit
    // In the plane across the axis the wall is a circle, crossed at speed `across`.
    float t = RayRound(oa - axis * glm::dot(oa, axis), dPerp / across, s.radius);
    if (t < 0.0f) return -1.0f;
    // RayRound measured along the flattened direction; dividing by its speed gives the distance
    // along `d`. With `across` at 0.6, 3 units in the plane are 5 along the ray.
    t /= across;
    // The circle test treats the wall as endless, so a hit beyond either end is left to the cap
    // spheres.
    float y = glm::dot(oa + d * t, axis);
    return y >= 0.0f && y <= len ? t : -1.0f;
}

bool RayCapsule(const WorldShape& s, glm::vec3 o, glm::vec3 d, float maxDistance,
                ShapeRayHit& hit) {
    // The search below needs an origin outside: from within the wall, the entry into a cap sphere
    // further on would pass for a hit.
    if (Contains(s, o)) return false;
    float best = std::numeric_limits<float>::infinity();
    for (float t :
         {RaySphere(o, d, s.p0, s.radius), RaySphere(o, d, s.p1, s.radius), RayCylinder(o, d, s)})
        if (t >= 0.0f && t < best) best = t;
    if (best > maxDistance) return false;
    // The normal points from the nearest point of the core segment, which suits caps and wall
    // alike.
    glm::vec3 p = o + d * best;
    hit.distance = best;
    hit.normal = glm::normalize(p - geom::ClosestOnSegment(p, s.p0, s.p1));
    return true;
}

}  // namespace

// `axisX` must have unit length, as the conversions to and from the box's frame are plain dot
// products that would otherwise scale distances. Extents are made positive because Contains would
// reject every point against a negative one.
WorldShape WorldShape::Box(glm::vec3 center, glm::vec3 halfExtents, glm::vec2 axisX) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    s.axisX = axisX;
    return s;
}

WorldShape WorldShape::Sphere(glm::vec3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

// `p0` and `p1` are the centres of the caps, so the capsule reaches a radius beyond them: ends at
// heights 0 and 2 with radius 0.5 span -0.5 to 2.5.
WorldShape WorldShape::Capsule(glm::vec3 p0, glm::vec3 p1, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = std::abs(radius);
    return s;
}

Aabb WorldShape::Bounds() const {
    switch (kind) {
        case ShapeKind::Box: {
            glm::vec2 az = axisZ();
            // Each world axis collects the share of both turned half widths. With axisX (0.6,
            // 0.8), axisZ() at right angles to it and half extents x = 2, z = 1, the reach is 0.6
            // * 2 + 0.8 * 1 = 2 along x and 2.2 along z.
            glm::vec3 h(std::abs(axisX.x) * halfExtents.x + std::abs(az.x) * halfExtents.z,
                        halfExtents.y,
                        std::abs(axisX.y) * halfExtents.x + std::abs(az.y) * halfExtents.z);
            return {center - h, center + h};
        }
        case ShapeKind::Sphere:
            return {center - glm::vec3(radius), center + glm::vec3(radius)};
        case ShapeKind::Capsule:
            return {glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius)};
    }
    return {};
}

glm::vec3 WorldShape::ToBoxLocal(glm::vec3 world) const {
    return ToBoxLocalDir(world - center);
}

glm::vec3 WorldShape::ToBoxLocalDir(glm::vec3 d) const {
    glm::vec2 az = axisZ();
    return {d.x * axisX.x + d.z * axisX.y, d.y, d.x * az.x + d.z * az.y};
}

// Undoes ToBoxLocalDir, as long as the two ground axes are perpendicular and of unit length.
glm::vec3 WorldShape::FromBoxLocalDir(glm::vec3 l) const {
    glm::vec2 az = axisZ();
    return {l.x * axisX.x + l.z * az.x, l.y, l.x * axisX.y + l.z * az.y};
}

float WorldShape::top() const {
    return Bounds().max.y;
}

bool Overlap(const WorldShape& a, const WorldShape& b, float margin) {
    // Order the pair so that each combination is handled once.
    if (int(a.kind) > int(b.kind)) return Overlap(b, a, margin);
    // The cases below rely on ShapeKind running Box, Sphere, Capsule: after the swap, `b` is never
    // of an earlier kind than `a`. Reordering the enum would send pairs to the wrong test.
    switch (a.kind) {
        case ShapeKind::Box:
            if (b.kind == ShapeKind::Box) return BoxBox(a, b, margin);
            if (b.kind == ShapeKind::Sphere) return BoxSphere(a, b, margin);
            return BoxCapsule(a, b, margin);
        case ShapeKind::Sphere:
            if (b.kind == ShapeKind::Sphere) return SphereSphere(a, b, margin);
            return SphereCapsule(a, b, margin);
        case ShapeKind::Capsule:
            return CapsuleCapsule(a, b, margin);
    }
    return false;
}

// Points on the surface count as inside, unlike in Overlap, where touching is not enough.
bool Contains(const WorldShape& s, glm::vec3 p) {
    switch (s.kind) {
        case ShapeKind::Box: {
            glm::vec3 l = glm::abs(s.ToBoxLocal(p));
            return l.x <= s.halfExtents.x && l.y <= s.halfExtents.y && l.z <= s.halfExtents.z;
        }
        case ShapeKind::Sphere: {
            glm::vec3 d = p - s.center;
            return glm::dot(d, d) <= s.radius * s.radius;
        }
        case ShapeKind::Capsule: {
            glm::vec3 d = p - geom::ClosestOnSegment(p, s.p0, s.p1);
            return glm::dot(d, d) <= s.radius * s.radius;
        }
    }
    return false;
}

// `dir` must be of unit length: the round shapes' formulas assume it, and `maxDistance` is
// compared with distances along it.
bool Raycast(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxDistance,
             ShapeRayHit& hit) {
    switch (s.kind) {
        case ShapeKind::Box:
            return RayBox(s, origin, dir, maxDistance, hit);
        case ShapeKind::Sphere:
            return RaySphereShape(s, origin, dir, maxDistance, hit);
        case ShapeKind::Capsule:
            return RayCapsule(s, origin, dir, maxDistance, hit);
    }
    return false;
}

}  // namespace sy
