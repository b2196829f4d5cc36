#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sy {

class World;

// The figures printed by --report json. Figures of systems not present are 0.
struct Report {
    double simSeconds = 0.0;
    long long frames = 0;
    double wallSeconds = 0.0;
    long long coins = 0;  // the stored wallet, in the game's own units
    long long coinsEarnedTotal = 0;
    long long ordersCompleted = 0;
    long long spotsAcquired = 0;
    long long playerLevel = 0;
    long long happinessLevel = 0;
    long long assistants = 0;
    long long eventsSent = 0;
    std::uint64_t seed = 0;
    std::string version = SNACKYARD_VERSION;
    std::string level;            // the level's name
    long long coinsShown = 0;     // the wallet as the HUD shows it (coins times the money devisor)
    long long liveCustomers = 0;  // customers in the scene now
    long long coinsEarnedShown = 0;  // coins_earned_total in the HUD's units
    bool saved = true;            // every frame's progress reached the store
    long long coinsPaid = 0;      // coins paid out of the wallet during this run
    long long spotsTotal = 0;     // purchase spots of the level
    // Spots bought in each restaurant (the yard counts as one), by restaurant number.
    std::vector<long long> spotsByRestaurant;

    std::string ToJson() const;
};

// What the run knows and the game does not.
struct RunFacts {
    double wallSeconds = 0.0;
    std::uint64_t seed = 0;
    std::string level;
};

// Reads the report's figures from the game's singletons; the one place that knows where each
// figure lives.
Report CollectReport(World& world, const RunFacts& facts);

}  // namespace sy
