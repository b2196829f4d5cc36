#pragma once

#include "core/EnumText.h"

namespace sy {

// The kind of an item: produced by a station, carried, ordered. Money items fly to the wallet.
// clang-format off
#define SY_MEMBERS_(X) \
    X(burgers,      0) \
    X(coke,         1) \
    X(fries,        2) \
    X(money,        3) \
    X(fanta,        4) \
    X(taco,         5) \
    X(borritto,     6) \
    X(natchos,      7) \
    X(cottonCandy,  8) \
    X(corn,         9) \
    X(hotDogs,     10) \
    X(lemonade,    11) \
    X(milkSahke,   12) \
    X(dogFood,     13) \
    X(toilets,     14)
// clang-format on
SY_GAME_ENUM(PickupGameTyps, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
