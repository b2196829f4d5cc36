#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace sy {

// The camera that trails the avatar. Only the offset switch the avatar's zones use so far.
class CameraFollower : public Component {
  public:
    static inline CameraFollower* instance = nullptr;

    // The current offset from the target.
    float zOffset = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    glm::vec3 playerOutSideOffset{0.0f};
    glm::vec3 playerInsideOffset{0.0f};

    void Awake() override;

    void SetInsideOffset();
    void SetOutsideOffset();

  private:
    void SetOffset(glm::vec3 offset);
};

}  // namespace sy
