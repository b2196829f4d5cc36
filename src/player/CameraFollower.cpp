#include "player/CameraFollower.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sy {

void CameraFollower::Awake() {
    BindSingleton(instance);
    SetInsideOffset();
}

// Runs after every movement of the frame, so the camera sees where the target ended up.
void CameraFollower::LateUpdate() {
    if (!target) return;
    glm::vec3 desired = target->transform().position() + glm::vec3(xOffset, yOffset, zOffset);
    float t = std::clamp(smoothFloat * Time::deltaTime(), 0.0f, 1.0f);
    glm::vec3 current = transform().position();
    transform().setPosition(current + (desired - current) * t);
}

void CameraFollower::SetInsideOffset() {
    SetOffset(playerInsideOffset);
}

void CameraFollower::SetOutsideOffset() {
    SetOffset(playerOutSideOffset);
}

void CameraFollower::SetOffset(glm::vec3 offset) {
    xOffset = offset.x;
    yOffset = offset.y;
    zOffset = offset.z;
}

}  // namespace sy
