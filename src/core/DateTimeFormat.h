#pragma once

#include "core/EnumText.h"

namespace sy {

// The unit in which the play clock answers.
// clang-format off
#define SY_MEMBERS_(X) \
    X(Seconds,  0)     \
    X(Minutes,  1)     \
    X(Hours,    2)     \
    X(Days,     3)     \
    X(Weeks,    4)
// clang-format on
SY_GAME_ENUM(DateTimeFormat, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
