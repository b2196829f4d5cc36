/*
 * Finds closest points and squared distances between points, segments and boxes. A box is given by
 * its half extents e around the origin, so callers must bring points into the box's own frame
 * first. SegmentBoxDistanceSq solves vertical segments directly and searches along the others.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace sy::geom {

namespace {
constexpr float kTiny = 1e-12f;

float PointBoxDistanceSq(glm::vec3 p, glm::vec3 e) {
    glm::vec3 d = p - ClampToBox(p, e);
    return glm::dot(d, d);
}

// Distance along a vertical segment: exact, and the common case (movers, upright capsules).
float VerticalSegmentBoxDistanceSq(glm::vec3 a, glm::vec3 b, glm::vec3 e) {
    float lo = std::min(a.y, b.y);
    float hi = std::max(a.y, b.y);
    float dx = a.x - std::clamp(a.x, -e.x, e.x);
    float dz = a.z - std::clamp(a.z, -e.z, e.z);
    float dy = 0.0f;
    // At most one of these holds; if the y ranges overlap, dy stays 0. With e.y = 1, a segment
    // from y = 3 to 5 gives 2.
    if (lo > e.y) dy = lo - e.y;
    if (hi < -e.y) dy = -e.y - hi;
    return dx * dx + dy * dy + dz * dz;
}
}  // namespace

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment this short counts as a point, which also avoids dividing by zero.
    if (len2 < kTiny) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

float SegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                     glm::vec3& c2) {
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both degenerate: points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s is worked out again for that end. For
            // (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t = -0.5 becomes 0, s is 1, and the result is
            // 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    glm::vec3 d = c1 - c2;
    return glm::dot(d, d);
}

glm::vec3 ClampToBox(glm::vec3 p, glm::vec3 e) {
    return glm::clamp(p, -e, e);
}

float SegmentBoxDistanceSq(glm::vec3 a, glm::vec3 b, glm::vec3 e) {
    if (std::abs(a.x - b.x) < 1e-6f && std::abs(a.z - b.z) < 1e-6f)
        return VerticalSegmentBoxDistanceSq(a, b, e);
    // The distance to a convex set is convex along a line: a golden-section search finds it.
    constexpr float kRatio = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kRatio * (hi - lo);
    float x2 = lo + kRatio * (hi - lo);
    float f1 = PointBoxDistanceSq(a + (b - a) * x1, e);
    float f2 = PointBoxDistanceSq(a + (b - a) * x2, e);
    for (int i = 0; i < 48; ++i) {
        // Convexity puts the minimum on the side of the lower probe. The golden ratio lets the
        // surviving probe serve again, so each round measures one new point: after 0.382 and
        // 0.618, keeping the left part reuses 0.382 and adds 0.236.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = PointBoxDistanceSq(a + (b - a) * x1, e);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = PointBoxDistanceSq(a + (b - a) * x2, e);
        }
    }
    // The probes lie inside the segment, so its ends are measured separately.
    float ends = std::min(PointBoxDistanceSq(a, e), PointBoxDistanceSq(b, e));
    return std::min({f1, f2, ends});
}

}  // namespace sy::geom
