#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A sphere around `center`; its radius grows with the largest axis scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    SphereCollider() : Collider(Kind::Sphere) {}

  protected:
    WorldShape ComputeShape() const override;
};

}  // namespace sy
