#include "player/UILookatCamera.h"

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
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace sy
