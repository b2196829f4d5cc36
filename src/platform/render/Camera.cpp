/*
 * Turns world points into screen pixels: the object's transform gives the view matrix, the lens
 * fields and screen size give the projection, and WorldToScreenPoint applies both. Matrices are
 * rebuilt on each call, so changes show at once.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"

namespace sy {

Camera* Camera::main() {
    for (GameObject* o : World::Current().ActiveWithTag("MainCamera"))
        if (Camera* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

glm::vec2 Camera::screenSize() const {
    return world().input().screenSize();
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::vec3 eye = t.position();
    // The world is left-handed (x right, y up, z forward), so are the view and projection.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    glm::vec2 size = screenSize();
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    glm::vec2 size = screenSize();
    float depth = view.z;
    // w equals the depth here, so a point in the camera's own plane would divide by almost zero.
    if (std::abs(clip.w) < 1e-6f) return {0, 0, depth};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // At a width of 1000, ndc.x 0.5 gives 750. Behind the camera the negative w mirrors x and y,
    // so check z first.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, depth};
}

}  // namespace sy
