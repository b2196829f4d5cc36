#include "player/CameraFollower.h"

namespace sy {

void CameraFollower::Awake() {
    BindSingleton(instance);
    // Following the target is completed by the class's own issue.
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
