/*
 * Turns a held pointer's drag into a stick direction, and places the on-screen stick from the same
 * input.
 */
#include "platform/input/FloatingJoystick.h"

#include "platform/core/World.h"

namespace sy {

glm::vec2 FloatingJoystick::Direction() const {
    const InputState& in = world().input();
    if (!in.pointerHeld()) return in.stick();
    glm::vec2 offset = (in.pointerPosition() - in.pointerDownPosition()) / handleRange;
    float len = glm::length(offset);
    // What is left is not rescaled: with deadZone 0.2, a length of 0.2 gives zero and 0.21 stays
    // 0.21.
    if (len <= deadZone) return glm::vec2(0.0f);
    if (len > 1.0f) offset /= len;
    return offset;
}

bool FloatingJoystick::visible() const {
    return world().input().pointerHeld();
}
glm::vec2 FloatingJoystick::center() const {
    return world().input().pointerDownPosition();
}
glm::vec2 FloatingJoystick::handle() const {
    return center() + Direction() * handleRange;
}

}  // namespace sy
