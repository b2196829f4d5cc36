#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace sy {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles of one shape in its unit box (-0.5..0.5 on each axis), outward normals. Every
// triangle winds clockwise seen from outside, which is front-facing in our left-handed world.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A MeshRenderer's shape at unit size; the renderer scales it by `size`.
// - Box, Sphere: fill the unit box.
// - Cylinder, Cone: axis along y; the cone's tip is at +y.
// - Capsule: axis along y; `capsuleAspect` is height over diameter (>= 1), so that its ends stay
//   round when scaled by a size whose y is that many times its x.
// - Quad: flat in the xz plane, facing +y (a floor decal); drawn from both sides.
MeshData BuildShapeMesh(MeshShape shape, float capsuleAspect = 2.0f);

}  // namespace sy
