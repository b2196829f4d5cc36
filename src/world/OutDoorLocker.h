#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class ItemGenerator;

// The outdoor area. Only what the stations use of it so far.
class OutDoorLocker : public Component {
  public:
    static inline OutDoorLocker* instance = nullptr;

    // The outdoor piles of money; a pile's index here keys its used flag in the store.
    std::vector<Ref<ItemGenerator>> pilesOfMoney;

    void Awake() override;
};

}  // namespace sy
