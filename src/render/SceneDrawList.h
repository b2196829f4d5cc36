#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/render/MeshRenderer.h"

namespace sy {

class World;
class GameObject;

// One shape to draw: the unit shape of ShapeMesh placed by `model`.
struct SceneDrawItem {
    MeshShape shape = MeshShape::Box;
    float capsuleAspect = 2.0f;  // height over diameter, capsules only
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool transparent = false;
};

// What the scene shows this frame: every enabled MeshRenderer of an active object (with its
// shape, size, offset, world transform and first material), and the sparks of playing particle
// effects. Rebuilt each frame; its vectors keep their capacity.
class SceneDrawList {
  public:
    void Collect(const World& world);
    // Orders the transparent items far to near, as blending needs.
    void SortTransparent(glm::vec3 eye);

    const std::vector<SceneDrawItem>& opaque() const { return opaque_; }
    const std::vector<SceneDrawItem>& transparent() const { return transparent_; }

  private:
    void Visit(const GameObject& object, const glm::mat4& parentToWorld);
    void AddRenderer(const MeshRenderer& renderer, const glm::mat4& objectToWorld);
    void AddSparks(float progress, const glm::mat4& objectToWorld);

    std::vector<SceneDrawItem> opaque_;
    std::vector<SceneDrawItem> transparent_;
};

}  // namespace sy
