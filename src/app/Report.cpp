#include "app/Report.h"

#include <nlohmann/json.hpp>

namespace sy {

std::string Report::ToJson() const {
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
    j["saved"] = saved;
    return j.dump();
}

}  // namespace sy
