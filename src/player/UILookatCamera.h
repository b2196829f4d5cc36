#pragma once

#include "platform/core/Component.h"

namespace sy {

class Camera;

// Keeps a world-space label's face parallel to the screen.
class UILookatCamera : public Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    Camera* mainCam = nullptr;
};

}  // namespace sy
