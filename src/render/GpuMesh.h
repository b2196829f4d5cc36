#pragma once

#include "render/ShapeMesh.h"

namespace sy {

// A MeshData uploaded to the GPU: position at attribute 0, normal at attribute 1.
struct GpuMesh {
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;

    unsigned int vao = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
};

}  // namespace sy
