#include "level/LevelBuilder.h"

#include <algorithm>

#include "ads/Analytics.h"
#include "ads/ZelvoAdsManager.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GlobalVariables.h"
#include "core/SaveManager.h"
#include "customers/QueManager.h"
#include "level/GameValueFields.h"
#include "level/LevelBuilders.h"
#include "level/WorldBuilder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "player/PlayerController.h"
#include "production/ItemGenerator.h"
#include "staff/WaiterTemplate.h"
#include "ui/UIController.h"
#include "world/LockerItems.h"
#include "world/OutDoorLocker.h"

namespace sy {
namespace {

std::shared_ptr<GameItemGenProperties> MakeRow(const EconomyRow& e) {
    auto row = std::make_shared<GameItemGenProperties>();
    row->itemType = e.kind;
    row->spriteImageIcon = NameOf(e.kind);
    row->itemBasePrice = e.itemPrice;
    row->generatorBasePrice = e.generatorPrice;
    row->itemWorkerBasePrice = e.workerPrice;
    row->itemGenratorSpeedBasePrice = e.speedPrice;
    row->generatorSpeedGrowthRate = e.speedGrowth;
    row->itemEarning = e.earning;
    row->itemGenerationBaseSpeed = e.generationTime;
    row->passiveGenratorBasePrice = e.passivePrice;
    row->passiveGrowthRate = e.passiveGrowth;
    return row;
}

// Each kind's row points at the first station of that kind, so upgrades reach it; money
// stations are in no restaurant's list but are upgraded too.
void LinkStations(GameManager& m, const std::vector<ItemGenerator*>& stations) {
    for (ItemGenerator* station : stations) {
        auto row = FindItemRow(m.itemUpgrades, station->genertorType);
        if (row && !row->itemGenerator) row->itemGenerator = Ref<ItemGenerator>(*station);
    }
}

// Every pile of money of the level, in level order: a pile's index keys its used flag. The
// outdoor restaurants' spots are the yard's.
void BuildOutdoorLocker(GameObject& game, const LevelData& level, GameObject& restaurants,
                        const std::vector<ItemGenerator*>& stations) {
    auto& yard = game.CreateChild("OutDoorLocker").AddComponent<OutDoorLocker>();
    for (ItemGenerator* station : stations)
        if (station->pileOfMoney) yard.pilesOfMoney.emplace_back(*station);
    for (size_t r = 0; r < level.restaurants.size(); ++r) {
        if (!level.restaurants[r].outdoor) continue;
        for (LockerItems* spot : restaurants.child(int(r)).GetComponentsInChildren<LockerItems>(true))
            yard.lockerItemsYard.emplace_back(*spot);
    }
}

}  // namespace

namespace {

// Spots come after every restaurant so that they can reveal anything the file names. What a
// spot reveals starts hidden; the first spots of the chain start shown.
void BuildSpots(const LevelData& level, GameObject& restaurants, LevelObjects& objects,
                SaveManager& saves) {
    std::map<std::string, LockerItems*> spots;
    std::vector<std::pair<LockerItems*, const SpotData*>> built;
    for (size_t r = 0; r < level.restaurants.size(); ++r) {
        GameObject& root = restaurants.child(int(r));
        for (const SpotData& data : level.restaurants[r].spots) {
            LockerItems& spot = BuildSpot(root, data);
            spots[data.id] = &spot;
            built.emplace_back(&spot, &data);
            saves.savedItems.emplace_back(spot);  // its index is its persistent id
        }
    }
    for (auto& [spot, data] : built) {
        if (!data->unlocks.empty()) {
            GameObject* target = objects.at(data->unlocks);
            spot->mainObjectToUnlock = *target;
            target->SetActive(false);
        }
        for (const std::string& next : data->next)
            spot->relatedRequirements.emplace_back(spots.at(next)->gameObject());
    }
    for (auto& [spot, data] : built)
        spot->gameObject().SetActive(data->startsActive);
}

}  // namespace

void BuildLevel(World& world, const LevelData& level) {
    RegisterLevelTemplates(world);
    // Survivors sit on root objects of their own, so that a reload's copies can remove theirs.
    world.CreateObject("GlobalVariables").AddComponent<GlobalVariables>();
    world.CreateObject("Analytics").AddComponent<Analytics>();
    world.CreateObject("ZelvoAdsManager").AddComponent<ZelvoAdsManager>();
    // The HUD comes first, so that its first frame runs before the game manager's.
    UIController& hud = BuildHud(world);
    BuildProgressHud(hud.gameObject(), level.progress);
    const ShopLocks locks = BuildShop(hud, level);
    BuildPauseMenu(world);

    GameObject& game = world.CreateObject("Game");
    game.SetActive(false);
    SaveManager& saves = game.AddComponent<SaveManager>();
    game.AddComponent<EventsDateTime>();
    GameManager& manager = game.AddComponent<GameManager>();
    ApplyGameValues(manager, level.game);
    // Order boards by number of lines; VIP and phone orders are gold.
    manager.canvasImagesBG = {"orderBoard1", "orderBoard2", "orderBoard3"};
    manager.canvasImagesBGVIP = {"vipBoard1", "vipBoard2", "vipBoard3"};
    for (const EconomyRow& e : level.economy)
        manager.itemUpgrades.push_back(MakeRow(e));
    manager.waiterPrefab = WaiterTemplate();
    for (GameObject* lock : locks.speed)
        manager.lockerWaiterSpeed.emplace_back(*lock);
    for (GameObject* lock : locks.capacity)
        manager.lockerWaiterCapacity.emplace_back(*lock);

    // Built inactive: every station, line and spot wakes once the links between them are set.
    GameObject& restaurants = world.CreateObject("Restaurants");
    restaurants.SetActive(false);
    LevelObjects objects;
    for (size_t r = 0; r < level.restaurants.size(); ++r) {
        GameObject& root =
            BuildRestaurant(world, restaurants, level.restaurants[r], int(r), objects);
        manager.shopsInGame.emplace_back(root.GetComponent<LevelInfo>());
    }
    std::vector<ItemGenerator*> stations = restaurants.GetComponentsInChildren<ItemGenerator>(true);
    for (ItemGenerator* station : stations)
        station->gameObject().SetActive(true);
    for (auto& shop : manager.shopsInGame)
        for (auto& line : shop->queManagersInLevel)
            line->gameObject().SetActive(true);
    BuildSpots(level, restaurants, objects, saves);
    LinkStations(manager, stations);
    BuildOutdoorLocker(game, level, restaurants, stations);
    BuildWorld(world, restaurants, level, objects);
    LinkLevelLocks(world);
    MarkZones(restaurants);

    GameObject& avatar = BuildAvatar(world, level.player);
    BuildViewRay(avatar);
    BuildGuidance(world, *avatar.GetComponent<PlayerController>());
    BuildCamera(world, level.camera, avatar);
    restaurants.SetActive(true);
    game.SetActive(true);
    Log::Info("level {}: {} restaurants built", level.name, level.restaurants.size());
}

}  // namespace sy
