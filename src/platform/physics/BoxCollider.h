#pragma once

#include "platform/physics/Collider.h"

namespace sy {

// A box of `size` (local units) around `center`.
class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};
    // A floor of the navigation mesh: its top face is walkable (solid boxes only).
    bool walkable = false;

    BoxCollider() : Collider(Kind::Box) {}

  protected:
    WorldShape ComputeShape() const override;
};

}  // namespace sy
