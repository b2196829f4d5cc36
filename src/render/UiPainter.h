#pragma once

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

#include "render/SpriteLooks.h"
#include "render/UiLayout.h"

struct ImDrawList;
struct ImVec2;
struct ImFont;

namespace sy {

class FontAtlas;
class SpriteBook;

// The smallest text drawn, in screen pixels, at the default text size: smaller labels are
// drawn at this size so that they stay readable.
constexpr float kMinTextPixels = 16.0f;
// A text's drawn height in screen pixels: its canvas size, at least the minimum, times the
// player's text scale.
float TextPixelSize(float fontSize, float unitsToPixels, float textScale);

// Paints laid-out widgets into an ImGui draw list: images as their sprite's shape and icon
// (with horizontal, vertical and radial fills), texts in the atlas font with a soft shadow.
// Positions come in screen pixels with y up; ImGui's are points with y down.
class UiPainter {
  public:
    UiPainter(ImDrawList& list, const FontAtlas& fonts, SpriteBook& sprites, glm::vec2 screenSize,
              glm::vec2 framebufferScale);

    void SetTextScale(float scale) { textScale_ = scale; }
    void Paint(const std::vector<UiDrawItem>& items);
    void PaintImage(const UiDrawItem& item);
    void PaintText(const UiDrawItem& item);
    // The floating stick: a ring around where the finger went down, a knob where it is.
    void PaintJoystick(glm::vec2 center, glm::vec2 handle, float rangePixels);

  private:
    struct Box;
    Box ToBox(const UiQuad& quad) const;
    glm::vec2 ToPoints(glm::vec2 screen) const;
    float FitSize(ImFont* font, std::string_view text, float size, float boxWidth,
                  float defaultSize) const;
    void PaintShape(const SpriteLook& look, const UiQuad& quad, unsigned int fill);
    void PaintRadial(const SpriteLook& look, const UiQuad& quad, float amount, unsigned int color);

    ImDrawList& list_;
    const FontAtlas& fonts_;
    SpriteBook& sprites_;
    glm::vec2 screenSize_;
    glm::vec2 scale_;  // framebuffer pixels per ImGui point
    float textScale_ = 1.0f;
};

}  // namespace sy
