#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace sy {

// Spins its object about the chosen axes; with lockChildRotation the object itself keeps its
// first orientation while its children still follow the spin's other effects.
class Rotate : public Component {
  public:
    float speed = 90.0f;  // degrees per second
    bool RandomDirection = false;
    bool Rotate_X = false;
    bool Rotate_Y = true;
    bool Rotate_Z = false;
    bool worldSpace = false;
    bool lockChildRotation = false;
    bool useUnscaledTime = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    float GetCurrentRotationValue() const;
    void ResetCurrentRotationValue() { currentRotation = 0.0f; }

  private:
    void Turn(glm::vec3 axis, float degrees);

    glm::quat initRot{1.0f, 0.0f, 0.0f, 0.0f};
    float currentRotation = 0.0f;
};

}  // namespace sy
