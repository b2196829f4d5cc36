/*
 * Replays earlier yard purchases in a coroutine and switches off used piles of money. Both loops
 * match list positions to stored flags, so reordering either list would restore or hide the wrong
 * entries.
 */
#include "world/OutDoorLocker.h"

#include "core/GamePreferences.h"
#include "platform/core/GameObject.h"
#include "production/ItemGenerator.h"
#include "world/LockerItems.h"

namespace sy {

void OutDoorLocker::Awake() {
    BindSingleton(instance);
}

void OutDoorLocker::Start() {
    StartCoroutine("RestoreYard", RestoreYard());
    HideUsedPiles();
}

Routine OutDoorLocker::RestoreYard() {
    for (size_t i = 0; i < lockerItemsYard.size(); ++i) {
        if (GamePreferences::GetIsBuildingAquiredYard(int(i)) != 1) continue;
        // The copied Ref is tested again after the wait, because the spot may be gone by the next
        // frame.
        Ref<LockerItems> spot = lockerItemsYard[i];
        if (!spot) continue;
        spot->gameObject().SetActive(true);
        co_await NextFrame{};
        if (spot) spot->AquireBuilding(1);
    }
}

void OutDoorLocker::HideUsedPiles() {
    for (size_t i = 0; i < pilesOfMoney.size(); ++i) {
        ItemGenerator* pile = pilesOfMoney[i].get();
        if (pile && GamePreferences::GetIsPileOfMoneyAquired(int(i)) == 1)
            pile->gameObject().SetActive(false);
    }
}

}  // namespace sy
