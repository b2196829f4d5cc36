#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A capsule around `center` along a local axis (`direction` 0 = x, 1 = y, 2 = z); `height`
// includes both caps.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { SetShapeField(radius_, radius); }
    float height() const { return height_; }
    void setHeight(float height) { SetShapeField(height_, height); }
    int direction() const { return direction_; }
    void setDirection(int direction) { SetShapeField(direction_, direction); }

    CapsuleCollider() : Collider(Kind::Capsule) {}

  protected:
    WorldShape ComputeShape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sy
