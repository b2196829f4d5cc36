#include "player/Rotate.h"

#include <cmath>

#include "platform/core/World.h"

namespace sy {

void Rotate::Start() {
    initRot = transform().rotation();
    if (RandomDirection && Random::Range(0, 2) == 0) speed = -speed;
}

void Rotate::Update() {
    float step = speed * (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // A still turn of a locked object would be undone by LateUpdate anyway, and the rounding of
    // its round trip through the parent's rotation alone would mark the subtree as moved.
    if (step == 0.0f && lockChildRotation) return;
    if (Rotate_X) Turn({1, 0, 0}, step);
    if (Rotate_Y) Turn({0, 1, 0}, step);
    if (Rotate_Z) Turn({0, 0, 1}, step);
}

// After every movement of the frame.
void Rotate::LateUpdate() {
    if (lockChildRotation) transform().setRotation(initRot);
}

float Rotate::GetCurrentRotationValue() const {
    return std::abs(currentRotation);
}

void Rotate::Turn(glm::vec3 axis, float degrees) {
    glm::quat turn = glm::angleAxis(glm::radians(degrees), axis);
    Transform& t = transform();
    if (worldSpace)
        t.setRotation(turn * t.rotation());
    else
        t.setRotation(t.rotation() * turn);
    currentRotation += degrees;
}

}  // namespace sy
