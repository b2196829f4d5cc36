/*
 * Uses a spot's position in savedItems as its key for every GamePreferences call. All methods go
 * through ReturnIndex, so reordering the list would attach stored prices and event markers to
 * other spots.
 */
#include "core/SaveManager.h"

#include "core/GamePreferences.h"

namespace sy {

int SaveManager::ReturnIndex(const LockerItems& lockerItem) const {
    // Compares addresses, not contents. The first match wins, so a spot listed twice uses its
    // lower index.
    for (std::size_t i = 0; i < savedItems.size(); ++i)
        if (savedItems[i].get() == &lockerItem) return int(i);
    return -1;
}

int SaveManager::MoneyRequired(const LockerItems& lockerItem) const {
    return GamePreferences::GetLockerItemMoneyRequired(ReturnIndex(lockerItem));
}

void SaveManager::SetMoneRequiredItem(const LockerItems& lockerItem, int moneyCount) const {
    GamePreferences::SetLockerItemMoneyRequired(ReturnIndex(lockerItem), moneyCount);
}

bool SaveManager::CheckLockerItemSaved(const LockerItems& lockerItem) const {
    return GamePreferences::GetLockerItemMoneyRequiredHasKey(ReturnIndex(lockerItem));
}

bool SaveManager::CheckIfEventSent(const LockerItems& lockerItem) const {
    return GamePreferences::GetLockerItemEventSent(ReturnIndex(lockerItem));
}

void SaveManager::SetEventItemSent(const LockerItems& lockerItem) const {
    GamePreferences::SetLockerItemEventSent(ReturnIndex(lockerItem));
}

}  // namespace sy
