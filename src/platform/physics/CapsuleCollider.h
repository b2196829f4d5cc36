#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A capsule around `center` along a local axis (`direction` 0 = x, 1 = y, 2 = z); `height`
// includes both caps.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    CapsuleCollider() : Collider(Kind::Capsule) {}

  protected:
    WorldShape ComputeShape() const override;
};

}  // namespace sy
