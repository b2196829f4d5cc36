/*
 * Draws a world in separate steps: Prepare lays out the widgets and updates the font atlas,
 * DrawScene collects and draws the shapes, and DrawUi paints the widgets and then the joysticks
 * over them. DrawUi uses the layout and screen size left by Prepare, so Prepare has to run first
 * in a frame.
 */
#include "render/WorldRenderer.h"

#include <imgui.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/render/Camera.h"
#include "render/UiPainter.h"

namespace sy {

namespace {

// The main camera is used only for the current world. For another world the result is null, which
// gives the default view and drops its world-space canvases.
const Camera* MainCamera(const World& world) {
    return World::CurrentOrNull() == &world ? Camera::main() : nullptr;
}

void PaintJoysticks(const GameObject& object, UiPainter& painter) {
    if (!object.activeInHierarchy()) return;
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* j = dynamic_cast<const FloatingJoystick*>(&object.component(i));
            j && j->enabled() && j->visible())
            painter.PaintJoystick(j->center(), j->handle(), j->handleRange);
    for (int i = 0; i < object.childCount(); ++i)
        PaintJoysticks(object.child(i), painter);
}

}  // namespace

WorldRenderer::WorldRenderer(std::vector<std::string> fontFiles) : fonts_(std::move(fontFiles)) {}

SceneView WorldRenderer::ViewOf(const Camera* camera, glm::vec2 screenSize) {
    SceneView v;
    if (camera) {
        const Transform& t = camera->transform();
        v.view = camera->viewMatrix();
        v.projection = camera->projectionMatrix();
        v.eye = t.position();
        v.forward = t.forward();
        v.sky = camera->backgroundColor;
        v.farClip = camera->farClip;
        return v;
    }
    v.eye = {0.0f, 14.0f, -12.0f};
    // The view looks at the origin, so the direction is the eye position negated.
    v.forward = glm::normalize(-v.eye);
    v.view = glm::lookAtLH(v.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    // A screen of zero height would otherwise cause a division by zero.
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    v.projection = glm::perspectiveLH_NO(glm::radians(50.0f), aspect, 0.3f, 500.0f);
    return v;
}

void WorldRenderer::Prepare(const World& world, glm::ivec2 framebufferSize) {
    screenSize_ = glm::vec2(framebufferSize);
    ui_.Build(world, MainCamera(world), screenSize_, bottomInset_);
    // Reads the items just built, so it has to follow Build.
    fonts_.Update(ui_.items());
}

void WorldRenderer::DrawScene(const World& world, glm::ivec2 framebufferSize) {
    SceneView view = ViewOf(MainCamera(world), glm::vec2(framebufferSize));
    scene_.Collect(world);
    // The order depends on the eye and on the shapes just collected, so it comes after Collect and
    // before Draw.
    scene_.SortTransparent(view.eye);
    shapes_.Draw(scene_, view, framebufferSize);
}

void WorldRenderer::DrawUi(const World& world, glm::vec2 framebufferScale) {
    UiPainter painter(*ImGui::GetBackgroundDrawList(), fonts_, sprites_, screenSize_,
                      framebufferScale);
    painter.SetTextScale(world.settings().textScale);
    painter.Paint(ui_.items());
    for (int i = 0; i < world.rootCount(); ++i)
        PaintJoysticks(world.root(i), painter);
}

}  // namespace sy
