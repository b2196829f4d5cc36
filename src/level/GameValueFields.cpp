/*
 * Ties the names of level values to GameManager members in one table and writes given values
 * through it. Each row hides its member's type behind a setter that takes a double, so integer and
 * floating fields can share one list. The table only carries the ranges; nothing here enforces
 * them, so values must be checked before ApplyGameValues runs.
 */
#include "level/GameValueFields.h"

#include <type_traits>

#include "core/GameManager.h"

namespace sy {
namespace {

// One day, 24 * 60 * 60, as the upper bound for the longer times.
constexpr double kSeconds = 86400.0;
constexpr double kPrice = 100000000.0;
constexpr double kGrowth = 10.0;

template <class T>
GameValueField Field(const char* name, T GameManager::*member, double min, double max) {
    // The cast drops the fraction for integer members, so 2.9 would be stored as 2; the last value
    // marks such fields as whole.
    return {name, [member](GameManager& m, double v) { m.*member = static_cast<T>(v); }, min, max,
            std::is_integral_v<T>};
}

}  // namespace

const std::vector<GameValueField>& GameValueFields() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<GameValueField> fields{
        Field("baseGameMoneyDevisor", &GameManager::baseGameMoneyDevisor, 1, 1000),
        Field("baseTimeToDeduct", &GameManager::baseTimeToDeduct, 0, 10),
        Field("playerCapBasePrice", &GameManager::playerCapBasePrice, 0, kPrice),
        Field("playerSpeedBasePrice", &GameManager::playerSpeedBasePrice, 0, kPrice),
        Field("playerSpeedGrowthRate", &GameManager::playerSpeedGrowthRate, 0, kGrowth),
        Field("playerCapGrowthRate", &GameManager::playerCapGrowthRate, 0, kGrowth),
        Field("queWaitTimeToSpawn", &GameManager::queWaitTimeToSpawn, 0, kSeconds),
        Field("assistantBasePrice", &GameManager::assistantBasePrice, 0, kPrice),
        Field("assistantCapBasePrice", &GameManager::assistantCapBasePrice, 0, kPrice),
        Field("assistantSpeedBasePrice", &GameManager::assistantSpeedBasePrice, 0, kPrice),
        Field("assistantGrowthRate", &GameManager::assistantGrowthRate, 0, kGrowth),
        Field("suitCaseTimerToShow", &GameManager::suitCaseTimerToShow, 0, kSeconds),
        Field("VIP_WaitTime", &GameManager::VIP_WaitTime, 0, kSeconds),
        Field("VIP_PercentageAppearance", &GameManager::VIP_PercentageAppearance, 0, 100),
        Field("VIP_Continuous_Skips", &GameManager::VIP_Continuous_Skips, 0, 1000),
        Field("VIP_Cooldown_Timer", &GameManager::VIP_Cooldown_Timer, 0, kSeconds),
        Field("phoneBoothEnableTimer", &GameManager::phoneBoothEnableTimer, 0, kSeconds),
        Field("phoneBoothToDeActivate", &GameManager::phoneBoothToDeActivate, 0, kSeconds),
        Field("party_Duration", &GameManager::party_Duration, 0, kSeconds),
        Field("vibrationDelay", &GameManager::vibrationDelay, 0, 10),
    };
    return fields;
}

void ApplyGameValues(GameManager& manager, const GameValues& values) {
    for (const GameValueField& f : GameValueFields()) {
        // A name missing from the values leaves the manager's current value alone, and a given
        // name without a row is silently ignored.
        auto it = values.numbers.find(f.name);
        if (it != values.numbers.end()) f.set(manager, it->second);
    }
}

}  // namespace sy
