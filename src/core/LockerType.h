#pragma once

#include "core/EnumText.h"

namespace sy {

// What a purchase spot unlocks; the name is the spot's ad placement.
// clang-format off
#define SY_MEMBERS_(X)       \
    X(food_generator,     0) \
    X(worker,             1) \
    X(yardCustomization,  2) \
    X(moneyGenerator,     3) \
    X(Manager,            4) \
    X(Que,                5) \
    X(Upgrader,           6)
// clang-format on
SY_GAME_ENUM(LockerType, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
