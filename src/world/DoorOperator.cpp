/*
 * Turns a door to its open or closed local angle over half a second, overshooting slightly at the
 * end; without a door, both calls do nothing.
 */
#include "world/DoorOperator.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace sy {

void DoorOperator::OpenDoor() {
    SwingTo(openDoorAngle);
}

void DoorOperator::CloseDoor() {
    SwingTo(closedDoorAngle);
}

void DoorOperator::SwingTo(float angle) {
    GameObject* door = doorToOpen.get();
    if (!door) return;
    Tween::LocalRotate(door->transform(), {0.0f, angle, 0.0f}, 0.5f).SetEase(Ease::OutBack);
}

}  // namespace sy
