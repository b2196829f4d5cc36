#pragma once

#include "core/EnumText.h"

namespace sy {

// Which upgrade popup is open; decides which rewarded-ad buttons announce themselves.
// clang-format off
#define SY_MEMBERS_(X)           \
    X(noPopupOpened,          0) \
    X(playerUpgradeTabs,      1) \
    X(playerUpgradeLemonade,  2) \
    X(playerUpgradeTreats,    3) \
    X(playerUpgradeWC,        4)
// clang-format on
SY_GAME_ENUM(SuggestedAdTypes, SY_MEMBERS_)
#undef SY_MEMBERS_

}  // namespace sy
