#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A box of `size` (local units) around `center`.
class BoxCollider : public Collider {
  public:
    const glm::vec3& size() const { return size_; }
    void setSize(glm::vec3 size) { SetShapeField(size_, size); }
    // A floor of the navigation mesh: its top face is walkable (solid boxes only).
    bool walkable = false;

    BoxCollider() : Collider(Kind::Box) {}

  protected:
    WorldShape ComputeShape() const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace sy
