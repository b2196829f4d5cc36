#pragma once

#include <glm/glm.hpp>
#include <string>

namespace sy {

class GameObject;
class Image;
class Text;

// Small builders for the widgets the level's objects and HUD carry.

// A child widget placed at `position` from `anchor` of its parent, `size` in canvas units.
GameObject& Widget(GameObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size);
Image& AddImage(GameObject& widget, glm::vec4 color, const std::string& sprite = "");
Text& AddText(GameObject& widget, const std::string& text, float fontSize,
              glm::vec4 color = glm::vec4(1.0f));

// A world-space canvas at `localPosition` of its object.
GameObject& WorldCanvas(GameObject& parent, const std::string& name, glm::vec3 localPosition);
// A dark bar with a horizontal fill of `fillColor` over it; returns the fill.
Image& AddFillBar(GameObject& canvas, glm::vec2 size, glm::vec4 fillColor);

}  // namespace sy
