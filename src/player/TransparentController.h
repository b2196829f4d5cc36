#pragma once

#include <vector>

#include "core/TransparencyComponent.h"
#include "platform/core/Component.h"

namespace sy {

class Collider;
class MeshRenderer;

// A trigger between the view and the avatar: objects whose tag matches a rule turn see-through
// while they touch it, and get their own look back when they leave.
class TransparentController : public Component {
  public:
    std::vector<TransparencyComponent> itemsToMakeTransparent;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Swap(GameObject& object, bool seeThrough);

    std::vector<MeshRenderer*> renderers_;  // kept for its room: filled on every swap
};

}  // namespace sy
