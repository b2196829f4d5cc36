/*
 * Draws a collected scene in three passes: depth seen from the sun, a full-screen backdrop, then
 * lit shapes. Draw computes one light matrix and gives it to both the shadow and the lit pass, so
 * the depths they compare agree. Meshes are built on first use and cached by shape and rounded
 * capsule aspect. The passes share global GL state, so each sets what it depends on and their
 * order matters. Only the shadow map is cleared here, so the default framebuffer needs its depth
 * cleared before Draw, and transparent items should already be sorted.
 */
#include "render/ShapeRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "render/GlProgram.h"
#include "render/GpuMesh.h"
#include "render/SceneDrawList.h"

namespace sy {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLightPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Sunlit averages nine shadow comparisons around the point, which softens edges; points outside
// the map count as lit. The bias grows from 0.0006 facing the sun to 0.0030 at grazing angles,
// where a surface would most easily shadow itself. Shadow dims only the direct light: with
// uShadowStrength 0.6, full shadow keeps 0.4 of it. Back faces flip their normal so that both
// sides of a quad are lit, and fog stops at 70% of the fog colour.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Sunlit(float facing) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0030, 0.0006, facing);
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, -uSunDir), 0.0);
    float sunlit = facing > 0.0 ? Sunlit(facing) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 direct = uSunColor * facing * mix(1.0 - uShadowStrength, 1.0, sunlit);
    vec3 color = uColor.rgb * (ambient + direct);
    float fog = clamp((distance(vWorld, uEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * 0.7), uColor.a);
}
)";

// The lit pass applies the same uModel and uLightViewProj, so its depths can be compared with the
// ones stored here.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle; each pixel looks along its view ray and sees sky above the horizon
// and plain ground below it, fading into haze towards the horizon.
const char* kBackdropVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kBackdropFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    if (dir.y < -0.001 && uEye.y > 0.0) {
        float dist = uEye.y / -dir.y;
        float fog = clamp((dist - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
        fragColor = vec4(mix(uGround, uFogColor, fog * 0.7), 1.0);
    } else {
        fragColor = vec4(mix(uFogColor, uSky, clamp(dir.y * 3.0, 0.0, 1.0)), 1.0);
    }
}
)";

int MeshKey(MeshShape shape, float capsuleAspect) {
    // The aspect is stored in eighths, 8 to 160 after the clamp, so it stays below the 1000 that
    // separates shapes. Aspects 2.0 and 2.05 both give 16.
    int key = int(shape) * 1000;
    // Capsules of nearby proportions share a mesh; the step is invisible at game sizes.
    if (shape == MeshShape::Capsule)
        key += int(std::lround(std::clamp(capsuleAspect, 1.0f, 20.0f) * 8.0f));
    return key;
}

glm::mat3 NormalMatrix(const glm::mat4& model) {
    glm::mat3 m(model);
    // A flattened model has no inverse, so normals pass through unchanged. Otherwise the inverse
    // transpose keeps them perpendicular under uneven scale.
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::mat3(1.0f);
    return glm::transpose(glm::inverse(m));
}

}  // namespace

ShapeRenderer::ShapeRenderer()
    : litProgram_(std::make_unique<GlProgram>("lit", kLitVertex, kLitFragment)),
      depthProgram_(std::make_unique<GlProgram>("shadow depth", kDepthVertex, kDepthFragment)),
      backdropProgram_(
          std::make_unique<GlProgram>("backdrop", kBackdropVertex, kBackdropFragment)) {
    // The core profile refuses to draw without a vertex array, even when the shader makes its own
    // vertices, as the backdrop's does.
    glGenVertexArrays(1, &emptyVao_);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs comparison mode: a lookup returns whether the reference depth is at or
    // before the stored one, not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth but no colour attachment, so colour drawing and reading are turned
    // off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShapeRenderer::~ShapeRenderer() {
    // Meshes and programs delete GL objects as well, so the context must stay current until the
    // members are destroyed.
    meshes_.clear();
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
}

const GpuMesh& ShapeRenderer::MeshFor(MeshShape shape, float capsuleAspect) {
    int key = MeshKey(shape, capsuleAspect);
    auto& slot = meshes_[key];
    if (!slot) {
        // The aspect is read back from the key, not taken from the caller, so the mesh does not
        // depend on which capsule came first: key remainder 16 builds 2.0.
        float aspect = shape == MeshShape::Capsule ? float(key % 1000) / 8.0f : 2.0f;
        slot = std::make_unique<GpuMesh>(BuildShapeMesh(shape, aspect));
    }
    return *slot;
}

void ShapeRenderer::Draw(const SceneDrawList& scene, const SceneView& view, glm::ivec2 viewport) {
    glm::mat4 lightViewProj = ShadowMatrix(view);
    DrawShadowMap(scene, lightViewProj);
    // The shadow pass leaves the viewport at the shadow map's size, so it is set again before
    // drawing to the screen.
    glViewport(0, 0, viewport.x, viewport.y);
    DrawBackdrop(view);
    DrawLit(scene, view, lightViewProj);
}

void ShapeRenderer::DrawBackdrop(const SceneView& view) {
    // Without depth test or writes the backdrop fills the screen and leaves the depth buffer
    // alone, so the shapes drawn next cover it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glm::vec3 sky(view.sky);
    backdropProgram_->Use();
    backdropProgram_->Set("uInvViewProj", glm::inverse(view.projection * view.view));
    backdropProgram_->Set("uEye", view.eye);
    backdropProgram_->Set("uSky", sky);
    backdropProgram_->Set("uGround", lighting.groundColor);
    // DrawLit mixes its fog colour the same way, so distant shapes fade into the haze at the
    // horizon.
    backdropProgram_->Set("uFogColor", glm::mix(sky, glm::vec3(1.0f), 0.35f));
    backdropProgram_->Set("uFogStart", lighting.fogStart);
    backdropProgram_->Set("uFogEnd", lighting.fogEnd);
    glBindVertexArray(emptyVao_);
    // Vertex ids 0 to 2 become (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
    // screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// An orthographic sun view over the ground the camera looks at, snapped to whole shadow texels
// so that shadow edges do not crawl while the camera glides.
glm::mat4 ShapeRenderer::ShadowMatrix(const SceneView& view) const {
    glm::vec3 focus = view.eye + view.forward * 20.0f;
    // When looking down, focus is where the view ray meets y = 0: eye height 10 and forward.y -0.5
    // give 20 units along it. Nearly level views would put it far away, so they keep the fixed 20
    // units.
    if (view.forward.y < -0.05f) focus = view.eye + view.forward * (view.eye.y / -view.forward.y);
    float radius = std::clamp(glm::distance(view.eye, focus) * 1.1f, 12.0f, 60.0f);
    glm::vec3 sun = lighting.sunDirection;
    // lookAt needs an up vector that is not parallel to the view direction, so a sun along z
    // switches to x.
    glm::vec3 up = std::abs(sun.z) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    glm::mat4 lightView = glm::lookAtLH(focus - sun * 100.0f, focus, up);
    glm::mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 200.0f);
    glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
    // Clip space spans 2 units across the map, so half the size converts to texels. If the world
    // origin lands on texel 10.3, the projection shifts by -0.3 texel, converted back to clip
    // units.
    glm::vec2 texels = glm::vec2(origin) * (float(shadowSize_) * 0.5f);
    glm::vec2 offset = (glm::round(texels) - texels) * (2.0f / float(shadowSize_));
    lightProj[3][0] += offset.x;
    lightProj[3][1] += offset.y;
    return lightProj * lightView;
}

void ShapeRenderer::DrawShadowMap(const SceneDrawList& scene, const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writes have to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // With culling off, flat quads cast shadows whichever side faces the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, which together with the shader's bias keeps
    // surfaces from shadowing themselves.
    glPolygonOffset(1.5f, 2.0f);
    depthProgram_->Use();
    depthProgram_->Set("uLightViewProj", lightViewProj);
    // Transparent items are left out, so they cast no shadow, though they still receive it.
    for (const SceneDrawItem& item : scene.opaque()) {
        depthProgram_->Set("uModel", item.model);
        MeshFor(item.shape, item.capsuleAspect).Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShapeRenderer::DrawLit(const SceneDrawList& scene, const SceneView& view,
                            const glm::mat4& lightViewProj) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    GlProgram& p = *litProgram_;
    p.Use();
    p.Set("uViewProj", view.projection * view.view);
    p.Set("uLightViewProj", lightViewProj);
    p.Set("uSunDir", lighting.sunDirection);
    p.Set("uSunColor", lighting.sunColor);
    p.Set("uSkyAmbient", lighting.skyAmbient);
    p.Set("uGroundAmbient", lighting.groundAmbient);
    p.Set("uEye", view.eye);
    p.Set("uFogColor", glm::mix(glm::vec3(view.sky), glm::vec3(1.0f), 0.35f));
    p.Set("uFogStart", lighting.fogStart);
    p.Set("uFogEnd", lighting.fogEnd);
    p.Set("uShadowStrength", lighting.shadowStrength);
    p.Set("uShadowTexel", 1.0f / float(shadowSize_));
    // Samplers take a texture unit number, here the unit the shadow map is bound to below.
    p.Set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);

    auto drawItem = [&](const SceneDrawItem& item) {
        // Flat quads are seen from both sides; closed shapes only from outside.
        if (item.shape == MeshShape::Quad) {
            // The winding set below still matters without culling, because the shader flips
            // normals by gl_FrontFacing.
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        // A mirroring scale turns the triangles' winding around.
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
        p.Set("uModel", item.model);
        p.Set("uNormalMatrix", NormalMatrix(item.model));
        // Opaque items ignore their material's alpha and write 1.
        p.Set("uColor", item.transparent ? item.color : glm::vec4(glm::vec3(item.color), 1.0f));
        MeshFor(item.shape, item.capsuleAspect).Draw();
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const SceneDrawItem& item : scene.opaque())
        drawItem(item);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are hidden by nearer opaque ones but write no depth, so they do not hide
    // each other. They blend in list order, which is why the list is sorted far to near.
    glDepthMask(GL_FALSE);
    for (const SceneDrawItem& item : scene.transparent())
        drawItem(item);
    // Left off, the depth mask would also block a later clear of the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace sy
