#pragma once

#include <glm/glm.hpp>

namespace sy {

class GameObject;

// Where widgets show on a screen-overlay canvas, as the HUD lays them out: for moving a widget
// to a point on screen, or under another widget without a jump.

// The screen point (pixels, y up) where `widget`'s pivot shows.
glm::vec2 ScreenPointOf(const GameObject& widget, glm::vec2 screen);
// Puts `widget`, a child of `parent`, where its pivot shows at `screenPoint`.
void PlaceAtScreenPoint(GameObject& widget, const GameObject& parent, glm::vec2 screenPoint,
                        glm::vec2 screen);

}  // namespace sy
