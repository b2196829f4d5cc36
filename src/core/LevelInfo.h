#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

namespace sy {

class ItemGenerator;
class QueManager;
class MoneyCollector;
class Waiter;

// One restaurant of the scene. Its index in GameManager::shopsInGame is its restaurant number.
// Everything is set in the scene and only read, except waiterInShop, which grows with every
// assistant spawned here.
class LevelInfo : public Component {
  public:
    std::vector<Ref<ItemGenerator>> foodGenerators;
    Ref<GameObject> levelLocked;
    Ref<GameObject> mainShopTools;
    std::vector<Ref<QueManager>> queManagersInLevel;
    Ref<GameObject> levelSuitCase;
    Ref<ParticleSystem> partyTimeParticles;
    Ref<GameObject> botSpawnPoint;  // its transform is where hired assistants appear
    int kidPartyAvailability = 0;
    Ref<MoneyCollector> moneyDrop;
    std::vector<Ref<Waiter>> waiterInShop;
};

}  // namespace sy
