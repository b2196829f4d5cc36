#pragma once

#include "platform/core/Component.h"

namespace sy {

class Collider;

// Binds the drop from the sky to the avatar's first walk into its zone, as long as no pile of
// money has ever been used: a newcomer to the yard finds money raining down once.
class SkyDropTrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;

  private:
    bool dropped = false;
};

}  // namespace sy
