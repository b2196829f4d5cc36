#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

// A door that swings open while the avatar stands in its zone.
class DoorOperator : public Component {
  public:
    Ref<GameObject> doorToOpen;
    // Degrees about the door's local up axis.
    float closedDoorAngle = 0.0f;
    float openDoorAngle = 0.0f;

    void OpenDoor();
    void CloseDoor();

  private:
    void SwingTo(float angle);
};

}  // namespace sy
