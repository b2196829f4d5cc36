#include "level/LevelBuilder.h"

#include <algorithm>

#include "ads/Analytics.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GlobalVariables.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "production/ItemGenerator.h"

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

void ApplyGameValues(GameManager& m, const GameValues& values) {
    auto num = [&](const char* key, auto& field) {
        auto it = values.numbers.find(key);
        if (it != values.numbers.end())
            field = static_cast<std::remove_reference_t<decltype(field)>>(it->second);
    };
    num("baseGameMoneyDevisor", m.baseGameMoneyDevisor);
    num("baseTimeToDeduct", m.baseTimeToDeduct);
    num("playerCapBasePrice", m.playerCapBasePrice);
    num("playerSpeedBasePrice", m.playerSpeedBasePrice);
    num("playerSpeedGrowthRate", m.playerSpeedGrowthRate);
    num("playerCapGrowthRate", m.playerCapGrowthRate);
    num("queWaitTimeToSpawn", m.queWaitTimeToSpawn);
    num("assistantBasePrice", m.assistantBasePrice);
    num("assistantCapBasePrice", m.assistantCapBasePrice);
    num("assistantSpeedBasePrice", m.assistantSpeedBasePrice);
    num("assistantGrowthRate", m.assistantGrowthRate);
    num("suitCaseTimerToShow", m.suitCaseTimerToShow);
    num("VIP_WaitTime", m.VIP_WaitTime);
    num("VIP_PercentageAppearance", m.VIP_PercentageAppearance);
    num("VIP_Continuous_Skips", m.VIP_Continuous_Skips);
    num("VIP_Cooldown_Timer", m.VIP_Cooldown_Timer);
    num("phoneBoothToDeActivate", m.phoneBoothToDeActivate);
    num("party_Duration", m.party_Duration);
    num("vibrationDelay", m.vibrationDelay);
}

// Each kind's row points at the first station of that kind, so upgrades reach it.
void LinkStations(GameManager& m) {
    for (auto& shop : m.shopsInGame) {
        if (!shop) continue;
        for (auto& station : shop->foodGenerators) {
            if (!station) continue;
            auto row = FindItemRow(m.itemUpgrades, station->genertorType);
            if (row && !row->itemGenerator) row->itemGenerator = station;
        }
    }
}

}  // namespace

void BuildLevel(World& world, const LevelData& level) {
    // Survivors sit on root objects of their own, so that a reload's copies can remove theirs.
    world.CreateObject("GlobalVariables").AddComponent<GlobalVariables>();
    world.CreateObject("Analytics").AddComponent<Analytics>();

    GameObject& game = world.CreateObject("Game");
    game.SetActive(false);
    game.AddComponent<SaveManager>();
    game.AddComponent<EventsDateTime>();
    GameManager& manager = game.AddComponent<GameManager>();
    ApplyGameValues(manager, level.game);
    for (const EconomyRow& e : level.economy)
        manager.itemUpgrades.push_back(MakeRow(e));

    GameObject& restaurants = world.CreateObject("Restaurants");
    std::vector<GameObject*> stations;
    for (const RestaurantData& r : level.restaurants) {
        GameObject& root = BuildRestaurant(world, restaurants, r, level);
        manager.shopsInGame.emplace_back(root.GetComponent<LevelInfo>());
    }
    LinkStations(manager);
    // Stations that no purchase spot reveals are open from the start.
    for (auto& shop : manager.shopsInGame)
        for (auto& station : shop->foodGenerators)
            if (station) station->gameObject().SetActive(true);

    GameObject& avatar = BuildAvatar(world, level.player);
    BuildCamera(world, level.camera, avatar);
    game.SetActive(true);
    Log::Info("level {}: {} restaurants built", level.name, level.restaurants.size());
}

}  // namespace sy
