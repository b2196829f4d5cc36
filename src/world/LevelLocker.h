#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Text;

// A lock that opens once the player level reaches `levelToUnlock`: its visuals and blockers go,
// and a help marker points at what it opened when a level-up opened it.
class LevelLocker : public Component {
  public:
    Ref<Text> levellockUIText;                 // shows the level as the player counts it
    std::vector<Ref<GameObject>> locksToHide;  // lock visuals and blockers
    Ref<GameObject> activateHelpTarget;        // help marker
    int levelToUnlock = 0;                     // 0-based player level

    void Start() override;
    // The re-check of every level-up (activateHelp true); the lock's first frame passes false.
    void CheckLock(bool activateHelp);
    bool IsOpen() const { return lockInActive; }

  private:
    bool lockInActive = false;
};

}  // namespace sy
