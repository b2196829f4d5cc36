#pragma once

#include <glm/glm.hpp>

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace sy {

class World;
class Camera;
class GameObject;

// A widget's rectangle on screen: corners in screen pixels (y up) in the order bottom-left,
// bottom-right, top-right, top-left. Rotated or flipped widgets give a general quadrilateral.
struct UiQuad {
    std::array<glm::vec2, 4> corners{};

    glm::vec2 min() const;
    glm::vec2 max() const;
    glm::vec2 center() const { return (corners[0] + corners[2]) * 0.5f; }
    bool axisAligned() const;
    bool Contains(glm::vec2 point) const;
    // The part of the quad from its left (Horizontal) or bottom (Vertical) edge to `amount`.
    UiQuad Part(bool horizontal, float amount) const;
};

// One widget to draw. The pointers are valid for the frame the layout was built in.
struct UiDrawItem {
    UiQuad quad;
    glm::vec4 color{1.0f};  // the widget's colour with the canvases' alpha applied
    const Image* image = nullptr;
    const Text* text = nullptr;
    float unitsToPixels = 1.0f;  // canvas units to screen pixels, for the text's size
};

// Where a tap lands: a raycast-target widget, and the button it belongs to (if any).
struct UiHitTarget {
    UiQuad quad;
    Ref<Button> button;
};

// Lays out every active Canvas of a world on the screen. Screen-overlay canvases are scaled
// from their reference resolution to fit the screen (the reference rectangle fits inside, and
// edge anchors follow the screen's edges); a world-space canvas is placed where the main camera
// projects its object (with the same scale, times the object's own scale), hidden behind the
// camera. World-space canvases come first (far to near), then overlays by sorting order; inside
// a canvas, parents before children and siblings in order.
class UiLayout {
  public:
    // `bottomInset`: screen pixels along the bottom edge kept free of screen-overlay canvases
    // (the advertisement banner's strip).
    void Build(const World& world, const Camera* camera, glm::vec2 screenSize,
               float bottomInset = 0.0f);

    const std::vector<UiDrawItem>& items() const { return items_; }
    // The button a tap at `point` would press: the topmost raycast target there decides, so a
    // panel drawn over a button shields it. Empty when no button is there.
    Button* ButtonAt(glm::vec2 point) const;
    const std::vector<UiHitTarget>& hitTargets() const { return hits_; }

  private:
    // A widget's frame: its local units to screen pixels, and its rectangle in local units.
    struct Frame {
        glm::mat3 toScreen{1.0f};
        glm::vec2 rectMin{0.0f};
        glm::vec2 rectMax{0.0f};
    };
    struct RootCanvas {
        const GameObject* object;
        const Canvas* canvas;
        Frame frame;
        float depth;  // world space: distance from the camera
    };

    void FindCanvases(const GameObject& object, const Camera* camera, glm::vec2 screenSize);
    bool PlaceCanvas(const GameObject& object, const Canvas& canvas, const Camera* camera,
                     glm::vec2 screenSize, Frame& out, float& depth) const;
    void Visit(const GameObject& object, const Frame& frame, float alpha, Button* button);
    static Frame ChildFrame(const GameObject& child, const Frame& parent);
    UiQuad QuadOf(const Frame& frame) const;

    std::vector<RootCanvas> roots_;
    float bottomInset_ = 0.0f;
    std::vector<UiDrawItem> items_;
    std::vector<UiHitTarget> hits_;
};

// Screen-overlay scale: screen pixels per canvas unit.
float CanvasScale(glm::vec2 referenceResolution, glm::vec2 screenSize);

}  // namespace sy
