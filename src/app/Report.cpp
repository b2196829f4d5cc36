/*
 * Gathers the figures of a run from the live game into one Report and writes it as a line of JSON.
 * Most numbers are counted afresh from the scene and the game's managers at the time of the call,
 * so a report can be taken in the middle of a run as well as at its end. The counting helpers
 * accept a missing manager and then leave their figures at zero. What the world cannot tell, such
 * as the real time taken, comes from the caller's facts.
 */
#include "app/Report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/LevelInfo.h"
#include "core/Money.h"
#include "core/SaveManager.h"
#include "core/WalletLedger.h"
#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "staff/Waiter.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

// Adds up the orders served by each queue of each restaurant, passing over empty entries.
long long OrdersCompleted() {
    long long orders = 0;
    if (GameManager* manager = GameManager::instance)
        for (auto& shop : manager->shopsInGame)
            if (shop)
                for (auto& line : shop->queManagersInLevel)
                    if (line) orders += line->ordersServed;
    return orders;
}

long long SpotsAcquired() {
    long long spots = 0;
    if (SaveManager* saves = SaveManager::Instance)
        for (auto& spot : saves->savedItems)
            if (spot && spot->buildingAquired) ++spots;
    return spots;
}

// Every spot of the level, and those bought in each restaurant.
void CountSpots(Report& r) {
    GameManager* manager = GameManager::instance;
    SaveManager* saves = SaveManager::Instance;
    if (!manager || !saves) return;
    // One zero for each restaurant first, so that places match shopsInGame and a restaurant
    // without bought spots still shows up. With three restaurants and two spots bought in the
    // second, the result is 0, 2, 0.
    r.spotsByRestaurant.assign(manager->shopsInGame.size(), 0);
    for (auto& spot : saves->savedItems) {
        if (!spot) continue;
        // Counted before the test for ownership, so the total includes spots not yet bought.
        ++r.spotsTotal;
        // A spot belongs to the restaurant found on its object or above it in the scene.
        LevelInfo* shop = spot->gameObject().GetComponentInParent<LevelInfo>();
        for (size_t i = 0; i < manager->shopsInGame.size(); ++i)
            if (spot->buildingAquired && manager->shopsInGame[i].get() == shop)
                ++r.spotsByRestaurant[i];
    }
}

// Hired assistants on the floor: a restaurant whose floor is away has none at work.
long long AssistantsAtWork() {
    long long working = 0;
    if (GameManager* manager = GameManager::instance)
        for (auto& shop : manager->shopsInGame)
            if (shop)
                for (auto& waiter : shop->waiterInShop)
                    if (waiter && waiter->isActiveAndEnabled()) ++working;
    return working;
}

// The world is searched root by root, as each search covers only what hangs below one object.
long long LiveCustomers(World& world) {
    long long customers = 0;
    for (int i = 0; i < world.rootCount(); ++i)
        customers += (long long)world.root(i).GetComponentsInChildren<Customer>().size();
    return customers;
}

}  // namespace

Report CollectReport(World& world, const RunFacts& facts) {
    Report r;
    // Rounded to a millionth of a second, since adding up sixtieths leaves tiny errors:
    // 59.9999999998 is reported as 60.
    r.simSeconds = std::round(world.time().unscaledTime * 1e6) / 1e6;
    r.frames = world.time().frameCount;
    r.wallSeconds = facts.wallSeconds;
    r.seed = facts.seed;
    r.level = facts.level;
    r.coins = GamePreferences::GetGameCoins();
    // The level's manager sets the divisor; without one the default still gives a usable amount.
    // The same divisor serves both shown amounts, so they can be compared with each other.
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                              : GameManager::kDefaultMoneyDevisor;
    r.coinsShown = Money::Shown(GamePreferences::GetGameCoins(), devisor);
    r.coinsEarnedTotal = GamePreferences::GetAnalyticsGameCoins();
    r.coinsEarnedShown = Money::Shown(GamePreferences::GetAnalyticsGameCoins(), devisor);
    r.eventsSent = Mernix::Instance().designEventCount();
    r.ordersCompleted = OrdersCompleted();
    r.spotsAcquired = SpotsAcquired();
    r.playerLevel = GamePreferences::GetPlayerLevel();
    r.happinessLevel = GamePreferences::GetHappinessLevel();
    r.liveCustomers = LiveCustomers(world);
    // The ledger is optional: in a world without this system coinsPaid keeps its starting value.
    if (const WalletLedger* ledger = world.GetSystem<WalletLedger>()) r.coinsPaid = ledger->coinsPaid;
    r.assistants = AssistantsAtWork();
    CountSpots(r);
    return r;
}

std::string Report::ToJson() const {
    // The ordered kind keeps the keys in the order they are set here, where the plain json type
    // would sort them by name.
    nlohmann::ordered_json j;
    j["sim_seconds"] = simSeconds;
    j["frames"] = frames;
    j["wall_seconds"] = wallSeconds;
    j["coins"] = coins;
    j["coins_earned_total"] = coinsEarnedTotal;
    j["orders_completed"] = ordersCompleted;
    j["spots_acquired"] = spotsAcquired;
    j["player_level"] = playerLevel;
    j["happiness_level"] = happinessLevel;
    j["assistants"] = assistants;
    j["events_sent"] = eventsSent;
    j["seed"] = seed;
    j["version"] = version;
    j["level"] = level;
    j["coins_shown"] = coinsShown;
    j["live_customers"] = liveCustomers;
    j["coins_earned_shown"] = coinsEarnedShown;
    // CollectReport does not set this or the version: they hold their defaults unless the caller
    // changes them.
    j["saved"] = saved;
    j["coins_paid"] = coinsPaid;
    j["spots_total"] = spotsTotal;
    j["spots_by_restaurant"] = spotsByRestaurant;
    // Written on one line without indentation; invalid UTF-8, for instance in a level name, is
    // replaced and does not make dump throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sy
