#pragma once

#include <glm/glm.hpp>

#include <string>

struct ImFont;

namespace sy {

struct AdCard;

// The simulated SDK's advertisements as the player sees them in the window, drawn with ImGui
// inside its frame, over the HUD. Sizes are ImGui points (window coordinates, y down).
class AdCardPainter {
  public:
    explicit AdCardPainter(ImFont* font) : font_(font) {}

    // The full-screen card, clearly labelled as a test advertisement, with its countdown and a
    // close button. Answers true on the frame the close button is clicked.
    bool PaintCard(const AdCard& card, glm::vec2 display);
    // The banner strip along the bottom edge, BannerHeight(display) tall.
    void PaintBanner(const std::string& placement, glm::vec2 display);

    // A phone banner's proportions (320 x 50) across the width, at most a tenth of the height.
    static float BannerHeight(glm::vec2 display);

  private:
    void Text(const std::string& text, glm::vec2 center, float size, unsigned int color);
    bool CloseButton(const AdCard& card, glm::vec2 display);

    ImFont* font_;
};

}  // namespace sy
