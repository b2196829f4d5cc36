#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A sphere around `center`; its radius grows with the largest axis scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    WorldShape worldShape() const override;
};

}  // namespace sy
