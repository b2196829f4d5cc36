#pragma once

#include <string>

#include "core/ButtonUpgradeType.h"
#include "core/PickupGameTyps.h"

namespace sy {

class GameObject;
class UpgradeBtns;

// What one purchasable upgrade row shows and buys.
struct UpgradeRowInfo {
    ButtonUpgradeType kind = ButtonUpgradeType::playerSpeed;
    PickupGameTyps station = PickupGameTyps::burgers;
    std::string name;  // shown, and the row's advertisement placement
    std::string icon;  // sprite id
};

// A shop row under `parent`, the `index`th from its top: icon, name, "等级 " level, the money
// button with its price, the greyed cover and the advertisement alternative. Not yet one of
// the HUD's shop buttons: the caller lists it in UIController::upgradeUIMenBtns.
UpgradeBtns& BuildUpgradeRow(GameObject& parent, int index, const UpgradeRowInfo& info,
                             int restaurant);

}  // namespace sy
