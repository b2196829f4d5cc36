#pragma once

#include "core/EnumText.h"

namespace sy {

// What the player is handing carried things to.
// clang-format off
#define SY_MEMBERS_(X) \
    X(none,        0)  \
    X(lockedItem,  1)  \
    X(customer,    2)  \
    X(trash,       3)  \
    X(phoneBooth,  4)
// clang-format on
SY_GAME_ENUM(CurrentFillType, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
