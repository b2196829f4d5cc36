#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A sphere around `center`; its radius grows with the largest axis scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

  protected:
    ShapeFields Fields() const override { return {center, glm::vec4(radius, 0.0f, 0.0f, 0.0f)}; }
    WorldShape ComputeShape() const override;
};

}  // namespace sy
