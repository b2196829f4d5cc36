#pragma once

#include "core/EnumText.h"

namespace sy {

// What a popup zone opens when the player walks into it.
// clang-format off
#define SY_MEMBERS_(X)        \
    X(lemonade,            0) \
    X(dogFood,             1) \
    X(toilets,             2) \
    X(bike,                3) \
    X(roller,              4) \
    X(hovercraft,          5) \
    X(waiterBurger,        6) \
    X(waiterTaco,          7) \
    X(waiterOutsideResto,  8) \
    X(suitCase,            9) \
    X(PhoneBooth,         10)
// clang-format on
SY_GAME_ENUM(popupOpener, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
