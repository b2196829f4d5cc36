/*
 * Appends a JSON line whenever simulated time reaches the next multiple of the interval. The count
 * of lines written is the only progress kept, and the next moment is worked out from it.
 */
#include "app/Timeline.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/Report.h"
#include "platform/core/World.h"

namespace sy {

bool Timeline::Open(const std::string& path, double every, std::string* error) {
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        if (error) *error = "cannot write the timeline " + path + ": " + std::strerror(errno);
        return false;
    }
    every_ = every;
    return true;
}

void Timeline::AfterFrame(World& world, const RunFacts& facts) {
    if (!file_) return;
    // Frame times are sums of sixtieths: a moment counts as reached a hair before it.
    double t = world.time().unscaledTime;
    // With an interval of 10 and two lines written, the next is due at 30. Multiplying the count,
    // rather than adding the interval each time, keeps rounding errors from piling up.
    if (t + 1e-9 < double(written_ + 1) * every_) return;
    ++written_;
    Report r = CollectReport(world, facts);
    nlohmann::ordered_json j;
    j["t"] = std::round(t * 1e3) / 1e3;
    j["wallet"] = r.coins;
    j["wallet_shown"] = r.coinsShown;
    j["earnings"] = r.coinsEarnedTotal;
    j["earnings_shown"] = r.coinsEarnedShown;
    j["orders"] = r.ordersCompleted;
    j["spots"] = r.spotsAcquired;
    j["player_level"] = r.playerLevel;
    j["happiness_level"] = r.happinessLevel;
    j["assistants"] = r.assistants;
    j["customers"] = r.liveCustomers;
    std::string line = j.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), file_.get());
    // Flushed so that the lines so far can be read during the run and outlast a crash of the
    // process.
    std::fflush(file_.get());
}

}  // namespace sy
