#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace sy {

// The camera that trails its target (the avatar) at an offset, gliding towards it each frame
// without ever turning.
class CameraFollower : public Component {
  public:
    static inline CameraFollower* instance = nullptr;

    Ref<GameObject> target;
    float smoothFloat = 0.75f;  // share of the remaining distance closed per second
    // The current offset from the target.
    float zOffset = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    glm::vec3 playerOutSideOffset{0.0f};
    glm::vec3 playerInsideOffset{0.0f};

    void Awake() override;
    void LateUpdate() override;

    void SetInsideOffset();
    void SetOutsideOffset();

  private:
    void SetOffset(glm::vec3 offset);
};

}  // namespace sy
