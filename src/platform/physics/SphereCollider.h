#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A sphere around `center`; its radius grows with the largest axis scale.
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { SetShapeField(radius_, radius); }

    SphereCollider() : Collider(Kind::Sphere) {}

  protected:
    WorldShape ComputeShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace sy
