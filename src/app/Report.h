#pragma once

#include <string>

namespace sy {

// The figures printed by --report json. Figures of systems not present are 0.
struct Report {
    double simSeconds = 0.0;
    long long frames = 0;
    double wallSeconds = 0.0;
    long long coins = 0;
    long long coinsEarnedTotal = 0;
    long long ordersCompleted = 0;
    long long spotsAcquired = 0;
    long long playerLevel = 0;
    long long happinessLevel = 0;
    long long assistants = 0;
    long long eventsSent = 0;
    bool saved = true;  // every frame's progress reached the store

    std::string ToJson() const;
};

}  // namespace sy
