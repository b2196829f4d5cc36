/*
 * Turns a label to face along the main camera's view after each frame's updates, and skips the
 * turn while the recorded camera rotation and transform change count still match.
 */
#include "player/UILookatCamera.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace sy {

void UILookatCamera::Awake() {
    mainCam = Camera::main();
}

void UILookatCamera::LateUpdate() {
    if (!mainCam) mainCam = Camera::main();
    if (!mainCam) return;
    const Transform& view = mainCam->transform();
    Transform& t = transform();
    const glm::quat viewRotation = view.rotation();
    if (turned && t.changeCount() == placeTurnedFrom &&
        std::memcmp(&viewRotation, &viewTurnedFrom, sizeof viewRotation) == 0)
        return;
    t.LookAt(t.position() + view.forward(), view.up());
    viewTurnedFrom = viewRotation;
    // Read after LookAt, so that a change made by the turn itself does not cause another turn next
    // frame.
    placeTurnedFrom = t.changeCount();
    turned = true;
}

}  // namespace sy
