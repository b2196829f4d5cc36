#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "render/FontAtlas.h"
#include "render/SceneDrawList.h"
#include "render/ShapeRenderer.h"
#include "render/SpriteBook.h"
#include "render/UiLayout.h"

namespace sy {

class World;
class Camera;

// Draws one world: its shapes with OpenGL, then its canvases and the floating joystick with
// ImGui. Needs a current GL context and an ImGui context whose OpenGL3 backend has created
// its device objects, for its whole life. Reads the world; changes nothing in it.
class WorldRenderer {
  public:
    explicit WorldRenderer(std::vector<std::string> fontFiles = FontAtlas::DefaultFontFiles());

    // Before ImGui's frame begins: lays out the widgets and brings the font atlas up to date.
    void Prepare(const World& world, glm::ivec2 framebufferSize);
    // The scene into the bound framebuffer.
    void DrawScene(const World& world, glm::ivec2 framebufferSize);
    // Inside ImGui's frame, below any ImGui window.
    void DrawUi(const World& world, glm::vec2 framebufferScale);

    // Screen pixels along the bottom that the HUD leaves free (the banner's strip); from the
    // next Prepare on.
    void SetBottomInset(float pixels) { bottomInset_ = pixels; }

    // The widgets as laid out by the last Prepare: what a tap hits.
    const UiLayout& ui() const { return ui_; }
    const FontAtlas& fonts() const { return fonts_; }
    ShapeRenderer& shapes() { return shapes_; }

    // Where a camera sees from, at the given screen size; without a camera, a default view
    // high behind the origin.
    static SceneView ViewOf(const Camera* camera, glm::vec2 screenSize);

  private:
    ShapeRenderer shapes_;
    FontAtlas fonts_;
    SceneDrawList scene_;
    SpriteBook sprites_;
    UiLayout ui_;
    glm::vec2 screenSize_{1.0f};
    float bottomInset_ = 0.0f;
};

}  // namespace sy
