#pragma once

#include "core/EnumText.h"

namespace sy {

// How the player moves; indexes the player's transport records (the HUD icons by value - 1).
// clang-format off
#define SY_MEMBERS_(X) \
    X(Walk,        0)  \
    X(bike,        1)  \
    X(hovercarft,  2)  \
    X(rollers,     3)
// clang-format on
SY_GAME_ENUM(TransportationMethod, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
