#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace sy {

// A perspective camera looking down its object's forward (+Z). The screen has y pointing up
// and its size comes from the input state (set by the window, or the default portrait size).
class Camera : public Component {
  public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;
    glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};

    // The camera tagged "MainCamera", or null.
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // x, y in screen pixels (y up); z the distance in front of the camera (negative: behind).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec2 screenSize() const;
};

}  // namespace sy
