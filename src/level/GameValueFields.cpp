#include "level/GameValueFields.h"

#include "core/GameManager.h"

namespace sy {
namespace {

template <class T>
GameValueField Field(const char* name, T GameManager::*member) {
    return {name, [member](GameManager& m, double v) { m.*member = static_cast<T>(v); }};
}

}  // namespace

const std::vector<GameValueField>& GameValueFields() {
    static const std::vector<GameValueField> fields{
        Field("baseGameMoneyDevisor", &GameManager::baseGameMoneyDevisor),
        Field("baseTimeToDeduct", &GameManager::baseTimeToDeduct),
        Field("playerCapBasePrice", &GameManager::playerCapBasePrice),
        Field("playerSpeedBasePrice", &GameManager::playerSpeedBasePrice),
        Field("playerSpeedGrowthRate", &GameManager::playerSpeedGrowthRate),
        Field("playerCapGrowthRate", &GameManager::playerCapGrowthRate),
        Field("queWaitTimeToSpawn", &GameManager::queWaitTimeToSpawn),
        Field("assistantBasePrice", &GameManager::assistantBasePrice),
        Field("assistantCapBasePrice", &GameManager::assistantCapBasePrice),
        Field("assistantSpeedBasePrice", &GameManager::assistantSpeedBasePrice),
        Field("assistantGrowthRate", &GameManager::assistantGrowthRate),
        Field("suitCaseTimerToShow", &GameManager::suitCaseTimerToShow),
        Field("VIP_WaitTime", &GameManager::VIP_WaitTime),
        Field("VIP_PercentageAppearance", &GameManager::VIP_PercentageAppearance),
        Field("VIP_Continuous_Skips", &GameManager::VIP_Continuous_Skips),
        Field("VIP_Cooldown_Timer", &GameManager::VIP_Cooldown_Timer),
        Field("phoneBoothEnableTimer", &GameManager::phoneBoothEnableTimer),
        Field("phoneBoothToDeActivate", &GameManager::phoneBoothToDeActivate),
        Field("party_Duration", &GameManager::party_Duration),
        Field("vibrationDelay", &GameManager::vibrationDelay),
    };
    return fields;
}

void ApplyGameValues(GameManager& manager, const GameValues& values) {
    for (const GameValueField& f : GameValueFields()) {
        auto it = values.numbers.find(f.name);
        if (it != values.numbers.end()) f.set(manager, it->second);
    }
}

}  // namespace sy
