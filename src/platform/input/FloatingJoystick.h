#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace sy {

// An on-screen stick that appears where the finger goes down. While the finger is held, the
// direction is the finger's offset from where it went down, over `handleRange` pixels, clamped
// to length 1; otherwise the keyboard, gamepad or autopilot stick is used. Components -1..1.
class FloatingJoystick : public Component {
  public:
    float handleRange = 90.0f;  // pixels for a full deflection
    float deadZone = 0.0f;      // fraction of the range ignored around the centre

    glm::vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // Where to draw it: visible while the finger is down.
    bool visible() const;
    glm::vec2 center() const;
    glm::vec2 handle() const;
};

}  // namespace sy
