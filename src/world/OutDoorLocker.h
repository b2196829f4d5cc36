#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class ItemGenerator;
class LockerItems;

// The outdoor yard. On its first frame it brings back the yard spots bought in an earlier run
// (one a frame) and hides the piles of money that were already used.
class OutDoorLocker : public Component {
  public:
    static inline OutDoorLocker* instance = nullptr;

    // The yard's purchase spots; a spot's index here keys its yard-acquired flag.
    std::vector<Ref<LockerItems>> lockerItemsYard;
    // The outdoor piles of money; a pile's index here keys its used flag in the store.
    std::vector<Ref<ItemGenerator>> pilesOfMoney;

    void Awake() override;
    void Start() override;

  private:
    Routine RestoreYard();
    void HideUsedPiles();
};

}  // namespace sy
