/*
 * Copies a mesh into GPU buffers whose layout one vertex array remembers, so Draw binds only that;
 * a GL context must be current from construction through destruction.
 */
#include "render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace sy {

GpuMesh::GpuMesh(const MeshData& data) : indexCount(int(data.indices.size())) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer);
    // The bound vertex array records this index buffer, so it has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call captures the buffer now bound to GL_ARRAY_BUFFER.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Unbinding keeps later index buffer bindings out of this mesh.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vao);
}

void GpuMesh::Draw() const {
    glBindVertexArray(vao);
    // nullptr is offset 0 in the index buffer; the count is in indices, three per triangle.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace sy
