#include "render/ShapeMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace sy {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // pole to pole on a sphere

std::uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, glm::normalize(n)});
    return std::uint32_t(m.vertices.size() - 1);
}

// Adds the triangle so that it winds clockwise seen from the side its normals face.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = m.vertices[a].position;
    glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    glm::vec3 cross = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    // Left-handed: a clockwise triangle's cross product (b-a)x(c-a) points away from the viewer,
    // along the normal when computed with the right-hand formula.
    if (glm::dot(cross, n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

MeshData Box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            glm::vec3 c = n * 0.5f;
            std::uint32_t i0 = AddVertex(m, c - u - v, n);
            std::uint32_t i1 = AddVertex(m, c + u - v, n);
            std::uint32_t i2 = AddVertex(m, c + u + v, n);
            std::uint32_t i3 = AddVertex(m, c - u + v, n);
            AddQuad(m, i0, i1, i2, i3);
        }
    }
    return m;
}

glm::vec3 Around(int segment, float radius, float y) {
    float a = glm::two_pi<float>() * float(segment) / float(kSegments);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A ring-by-ring surface of revolution: profile points (radius, y) with their normals (nr, ny).
struct ProfilePoint {
    float radius, y, nr, ny;
};

void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile) {
    std::uint32_t base = std::uint32_t(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= kSegments; ++s) {
            glm::vec3 dir = Around(s, 1.0f, 0.0f);
            AddVertex(m, Around(s, p.radius, p.y), dir * p.nr + glm::vec3(0, p.ny, 0));
        }
    const std::uint32_t row = kSegments + 1;
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < std::uint32_t(kSegments); ++s) {
            std::uint32_t a = base + r * row + s;
            std::uint32_t b = a + 1;
            std::uint32_t c = a + row + 1;
            std::uint32_t d = a + row;
            // A ring of radius 0 is a pole or a tip: one of the two triangles would be empty.
            if (profile[r].radius > 0.0f) AddTriangle(m, a, b, c);
            if (profile[r + 1].radius > 0.0f) AddTriangle(m, a, c, d);
        }
}

void AddCap(MeshData& m, float y, float ny) {
    std::uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, {0.0f, ny, 0.0f});
    std::uint32_t first = std::uint32_t(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s)
        AddVertex(m, Around(s, 0.5f, y), {0.0f, ny, 0.0f});
    for (std::uint32_t s = 0; s < std::uint32_t(kSegments); ++s)
        AddTriangle(m, centre, first + s, first + s + 1);
}

// Hemisphere rings from the equator (at y = centreY) to the pole; `radiusY` squashes them.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float centreY, float radiusY, float dir,
                      bool includeEquator) {
    for (int r = includeEquator ? 0 : 1; r <= kRings / 2; ++r) {
        float a = glm::half_pi<float>() * float(r) / float(kRings / 2);
        float c = std::cos(a), s = std::sin(a);
        float radius = r == kRings / 2 ? 0.0f : 0.5f * c;
        // Normals are in unit space: the size's scale later un-squashes them.
        profile.push_back({radius, centreY + dir * radiusY * s, c, dir * s * 0.5f / radiusY});
    }
}

MeshData Sphere() {
    MeshData m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= kRings; ++r) {
        float a = glm::pi<float>() * float(r) / float(kRings);  // 0 at the bottom pole
        float s = (r == 0 || r == kRings) ? 0.0f : std::sin(a), c = -std::cos(a);
        profile.push_back({0.5f * s, 0.5f * c, s, c});
    }
    AddRevolution(m, profile);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    AddRevolution(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}});
    AddCap(m, 0.5f, 1.0f);
    AddCap(m, -0.5f, -1.0f);
    return m;
}

MeshData Cone() {
    MeshData m;
    // Slant normal of a cone of radius 0.5 and height 1.
    glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    AddRevolution(m, {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}});
    AddCap(m, -0.5f, -1.0f);
    return m;
}

MeshData Capsule(float aspect) {
    aspect = std::max(aspect, 1.0f);
    // In unit space the height is 1, so each end cap's height is half a diameter: 0.5 / aspect.
    float capY = 0.5f / aspect;
    std::vector<ProfilePoint> profile;
    std::vector<ProfilePoint> top;
    AppendHemisphere(top, 0.5f - capY, capY, 1.0f, true);
    std::vector<ProfilePoint> bottom;
    AppendHemisphere(bottom, -0.5f + capY, capY, -1.0f, true);
    // Bottom pole up to the equator, then the top equator up to the top pole.
    profile.assign(bottom.rbegin(), bottom.rend());
    profile.insert(profile.end(), top.begin(), top.end());
    MeshData m;
    AddRevolution(m, profile);
    return m;
}

MeshData Quad() {
    MeshData m;
    glm::vec3 n(0.0f, 1.0f, 0.0f);
    std::uint32_t a = AddVertex(m, {-0.5f, 0.0f, -0.5f}, n);
    std::uint32_t b = AddVertex(m, {0.5f, 0.0f, -0.5f}, n);
    std::uint32_t c = AddVertex(m, {0.5f, 0.0f, 0.5f}, n);
    std::uint32_t d = AddVertex(m, {-0.5f, 0.0f, 0.5f}, n);
    AddQuad(m, a, b, c, d);
    return m;
}

}  // namespace

MeshData BuildShapeMesh(MeshShape shape, float capsuleAspect) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Capsule:
            return Capsule(capsuleAspect);
        case MeshShape::Cone:
            return Cone();
        case MeshShape::Quad:
            return Quad();
    }
    return Box();
}

}  // namespace sy
