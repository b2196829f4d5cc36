#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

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
    // What the label was last turned from: while neither the view's rotation nor the label's
    // place (or an ancestor's) has changed, the turn would give the rotation it holds.
    glm::quat viewTurnedFrom{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t placeTurnedFrom = 0;
    bool turned = false;
};

}  // namespace sy
