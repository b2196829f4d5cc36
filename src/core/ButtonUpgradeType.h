#pragma once

#include "core/EnumText.h"

namespace sy {

// What an upgrade-shop or offer button does when bought or earned with an advertisement.
// clang-format off
#define SY_MEMBERS_(X)             \
    X(playerSpeed,              0) \
    X(playerCapacity,           1) \
    X(generatorSpeed,           2) \
    X(generatorWorker,          3) \
    X(passiveGenLevel,          4) \
    X(bike,                     5) \
    X(roller,                   6) \
    X(hover,                    7) \
    X(vip,                      8) \
    X(assistant,                9) \
    X(Happiness,               10) \
    X(HappinessX3,             11) \
    X(assistantWithMoney,      12) \
    X(suitcase,                13) \
    X(phoneBooth,              14) \
    X(levelCompleteMultiplier, 15) \
    X(partyTime,               16) \
    X(assistantRestCap,        17) \
    X(assistantRestSpeed,      18) \
    X(playerCapacityLevel,     19)
// clang-format on
SY_GAME_ENUM(ButtonUpgradeType, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
