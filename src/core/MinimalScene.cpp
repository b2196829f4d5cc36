/*
 * Builds a scene in code: three root objects that outlive reloads, and a Game object that holds
 * the managers and the restaurant. One helper expands a short price row into a full economy entry,
 * the other makes a restaurant with its spawn point, and the builder puts the results into the
 * game manager's lists. Game is switched on last, once those lists and the prices are filled.
 */
#include "core/MinimalScene.h"

#include "ads/Analytics.h"
#include "ads/ZelvoAdsManager.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GlobalVariables.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"

namespace sy {

namespace {

struct RowPrices {
    PickupGameTyps kind;
    int generatorPrice;
    int workerPrice;
};

// Rows differ only in kind and two base prices; growth rates, speed and earning are the same for
// each.
std::shared_ptr<GameItemGenProperties> MakeRow(const RowPrices& prices) {
    auto row = std::make_shared<GameItemGenProperties>();
    row->itemType = prices.kind;
    row->spriteImageIcon = NameOf(prices.kind);
    row->generatorBasePrice = prices.generatorPrice;
    row->itemWorkerBasePrice = prices.workerPrice;
    row->generatorSpeedGrowthRate = 1.2f;
    row->itemGenratorSpeedBasePrice = 20;
    row->itemEarning = 2;
    row->itemGenerationBaseSpeed = 2.0f;
    row->passiveGenratorBasePrice = 50;
    row->passiveGrowthRate = 1.5f;
    return row;
}

LevelInfo& BuildRestaurant(GameObject& parent) {
    GameObject& root = parent.CreateChild("Restaurant0");
    LevelInfo& shop = root.AddComponent<LevelInfo>();
    GameObject& spawn = root.CreateChild("BotSpawnPoint");
    spawn.transform().setLocalPosition({0.0f, 0.0f, -4.0f});
    shop.botSpawnPoint = spawn;
    return shop;
}

}  // namespace

void BuildMinimalScene(World& world) {
    // Survivors sit on root objects of their own, so that a reload's copies can remove theirs.
    world.CreateObject("GlobalVariables").AddComponent<GlobalVariables>();
    world.CreateObject("Analytics").AddComponent<Analytics>();
    world.CreateObject("ZelvoAdsManager").AddComponent<ZelvoAdsManager>();

    // Built inactive so that the game manager wakes with its fields set.
    GameObject& game = world.CreateObject("Game");
    game.SetActive(false);
    game.AddComponent<SaveManager>();
    game.AddComponent<EventsDateTime>();
    GameManager& manager = game.AddComponent<GameManager>();
    // The restaurant is a child of the inactive Game, so it wakes with it. Being first in the list
    // makes it restaurant 0.
    manager.shopsInGame.push_back(BuildRestaurant(game));
    // List position is the id in the stored keys: burgers 0, coke 1, fries 2. Reordering would
    // give saved levels to another item, so add new rows at the end.
    for (const RowPrices& prices :
         {RowPrices{PickupGameTyps::burgers, 30, 10}, RowPrices{PickupGameTyps::coke, 70, 60},
          RowPrices{PickupGameTyps::fries, 40, 50}})
        manager.itemUpgrades.push_back(MakeRow(prices));
    manager.playerSpeedBasePrice = 20;
    manager.playerSpeedGrowthRate = 1.3f;
    manager.playerCapBasePrice = 25;
    manager.playerCapGrowthRate = 1.3f;
    manager.assistantBasePrice = 100;
    manager.assistantCapBasePrice = 60;
    manager.assistantSpeedBasePrice = 60;
    manager.assistantGrowthRate = 1.4f;
    manager.suitCaseTimerToShow = 60.0f;
    game.SetActive(true);
}

}  // namespace sy
