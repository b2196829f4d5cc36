#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace sy {

class LockerItems;

// Gives every persisted purchase spot a stable id, its index in `savedItems` (editor order),
// and keeps the spot's remaining price and its event-sent marker under that id. A spot that is
// not listed gets -1 and shares its keys with every other unlisted spot.
class SaveManager : public Component {
  public:
    static inline SaveManager* Instance = nullptr;

    std::vector<Ref<LockerItems>> savedItems;

    void Awake() override { BindSingleton(Instance); }

    int ReturnIndex(const LockerItems& lockerItem) const;
    int MoneyRequired(const LockerItems& lockerItem) const;  // coins still to pay
    void SetMoneRequiredItem(const LockerItems& lockerItem, int moneyCount) const;
    bool CheckLockerItemSaved(const LockerItems& lockerItem) const;
    bool CheckIfEventSent(const LockerItems& lockerItem) const;
    void SetEventItemSent(const LockerItems& lockerItem) const;
};

}  // namespace sy
