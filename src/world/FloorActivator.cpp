/*
 * Moves a whole restaurant between two local heights, with its waiters switched off during the
 * move and its queues stripped of their assigned waiters.
 */
#include "world/FloorActivator.h"

#include "core/LevelInfo.h"
#include "customers/QueManager.h"
#include "platform/core/GameObject.h"
#include "staff/Waiter.h"

namespace sy {

void FloorActivator::ToggleFloor(bool toggle) {
    GameObject* shop = shopToActivate.get();
    LevelInfo* restaurant = shop ? shop->GetComponent<LevelInfo>() : nullptr;
    // A shop object without a LevelInfo stays where it is, since its waiters and queues could not
    // be reset.
    if (!restaurant) return;
    // Assistants restart from their new place: off while the floor moves, on again after.
    for (const auto& waiter : restaurant->waiterInShop)
        if (waiter) waiter->gameObject().SetActive(false);
    for (const auto& queue : restaurant->queManagersInLevel)
        if (queue) queue->assignedWaiters = nullptr;
    // Only the height changes; x and z keep their values.
    glm::vec3 at = shop->transform().localPosition();
    at.y = toggle ? shopActiveY : shopInActiveY;
    shop->transform().setLocalPosition(at);
    for (const auto& waiter : restaurant->waiterInShop)
        if (waiter) waiter->gameObject().SetActive(true);
}

}  // namespace sy
