#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace sy {

// Placement of a UI element inside its parent widget (or the screen / its world-space canvas):
// the anchor is a point of the parent's rectangle (0..1 on each axis), `anchoredPosition` the
// offset of this element's pivot from it, in canvas units.
class RectTransform : public Component {
  public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    // Fills its parent's rectangle exactly (a HUD root that follows the screen's edges in any
    // window shape); placement, size and the transform's own offset and scale are then unused.
    bool stretch = false;
};

// What a widget draws with: a colour with alpha, multiplied by the parents' canvas alpha.
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

// A root of UI. Screen canvases overlay the screen; world-space canvases follow their object
// and are drawn where the main camera projects it.
class Canvas : public Component {
  public:
    enum class Mode { ScreenOverlay, WorldSpace };
    Mode renderMode = Mode::ScreenOverlay;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    float groupAlpha = 1.0f;  // fades the whole canvas
};

}  // namespace sy
