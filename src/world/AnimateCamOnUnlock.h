#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class ParticleSystem;

// The one-time camera reveal of a newly shown feature: the first time its object appears the
// camera travels to it, effects play and labels grow, then the camera returns to the avatar.
// A fence reveal also removes the fence, and keeps it removed in every later run.
class AnimateCamOnUnlock : public Component {
  public:
    float waitForReset = 2.0f;      // seconds the reveal stays
    float waitForAnimation = 1.0f;  // seconds of camera travel before the effects
    int fisrtOpenLockId = 0;        // which reveal; keys its first-open flag
    std::vector<Ref<ParticleSystem>> particlesToShow;
    std::vector<Ref<GameObject>> uiToShow;
    bool isFence = false;
    Ref<GameObject> fenceObje;

    void Start() override;
    // The tutorial step's name for a reveal id; empty for an unknown id.
    static std::string RevealName(int id);

  private:
    Routine Reveal();
};

}  // namespace sy
