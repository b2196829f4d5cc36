#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>

#include "platform/render/MeshRenderer.h"

namespace sy {

class SceneDrawList;
class GlProgram;
struct GpuMesh;

// Where the scene is seen from.
struct SceneView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec4 sky{0.55f, 0.78f, 0.95f, 1.0f};
    float farClip = 500.0f;
};

// Light and ground of every scene: soft sun from the upper left, sky and ground bounce light.
struct SceneLighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f));  // where light goes
    glm::vec3 sunColor{0.66f, 0.62f, 0.55f};
    glm::vec3 skyAmbient{0.50f, 0.53f, 0.60f};
    glm::vec3 groundAmbient{0.34f, 0.31f, 0.28f};
    glm::vec3 groundColor{0.50f, 0.67f, 0.40f};  // what lies beyond the level
    float shadowStrength = 0.55f;
    float fogStart = 35.0f;
    float fogEnd = 110.0f;
};

// Draws the shapes of a SceneDrawList with OpenGL 3.3 core: a sky-and-ground backdrop, a sun
// shadow map around where the camera looks, lit opaque shapes, then blended transparent ones.
// Needs a current GL context for its whole life.
class ShapeRenderer {
  public:
    ShapeRenderer();
    ~ShapeRenderer();
    ShapeRenderer(const ShapeRenderer&) = delete;
    ShapeRenderer& operator=(const ShapeRenderer&) = delete;

    SceneLighting lighting;

    void Draw(const SceneDrawList& scene, const SceneView& view, glm::ivec2 viewport);

  private:
    void DrawBackdrop(const SceneView& view);
    glm::mat4 ShadowMatrix(const SceneView& view) const;
    void DrawShadowMap(const SceneDrawList& scene, const glm::mat4& lightViewProj);
    void DrawLit(const SceneDrawList& scene, const SceneView& view, const glm::mat4& lightViewProj);
    const GpuMesh& MeshFor(MeshShape shape, float capsuleAspect);

    std::unique_ptr<GlProgram> litProgram_;
    std::unique_ptr<GlProgram> depthProgram_;
    std::unique_ptr<GlProgram> backdropProgram_;
    std::map<int, std::unique_ptr<GpuMesh>> meshes_;  // by shape, capsules also by aspect
    unsigned int emptyVao_ = 0;
    unsigned int shadowFramebuffer_ = 0;
    unsigned int shadowTexture_ = 0;
    int shadowSize_ = 2048;
};

}  // namespace sy
