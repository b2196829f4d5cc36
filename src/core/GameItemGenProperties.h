#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HappinessComponent.h"
#include "core/PickupGameTyps.h"
#include "platform/core/Ref.h"

namespace sy {

class ItemGenerator;

// The economy row of one item kind. Money fields are coins. Only the three level fields change
// at run time; the game manager mirrors them from the store.
struct GameItemGenProperties {
    PickupGameTyps itemType = PickupGameTyps::burgers;
    std::string spriteImageIcon;  // sprite id shown in order bubbles
    int itemBasePrice = 0;
    int generatorBasePrice = 0;  // price of the spot that unlocks the station
    float generatorSpeedGrowthRate = 0.0f;
    int itemWorkerBasePrice = 0;
    int itemGenratorSpeedBasePrice = 0;
    int itemSpeedLevel = 0;
    int itemEarning = 0;                   // paid by a customer for one item
    int workerUnlocked = 0;                // 1 once the automatic worker is bought
    float itemGenerationBaseSpeed = 0.0f;  // seconds per item at speed level 0
    int passiveGeneratorLevel = 0;
    int passiveGenratorBasePrice = 0;
    float passiveGrowthRate = 0.0f;
    HappinessComponent happinessComponent;
    Ref<ItemGenerator> itemGenerator;  // the kind's station in the scene
};

// Rows are shared objects: the same row may be listed at several indices, and each index is a
// persistent id of its own.
using ItemUpgradeList = std::vector<std::shared_ptr<GameItemGenProperties>>;

// The first row of the kind; empty when the list has none.
std::shared_ptr<GameItemGenProperties> FindItemRow(const ItemUpgradeList& rows,
                                                   PickupGameTyps kind);

}  // namespace sy
