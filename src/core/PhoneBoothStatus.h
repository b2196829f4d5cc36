#pragma once

#include "core/EnumText.h"

namespace sy {

// The state of a phone booth.
// clang-format off
#define SY_MEMBERS_(X)         \
    X(isWaitingToActivate,  0) \
    X(ActivatedRV,          1) \
    X(TakingOrder,          2)
// clang-format on
SY_GAME_ENUM(PhoneBoothStatus, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
