#pragma once

#include "core/PickupGameTyps.h"

namespace sy {

class GameObject;

// The machine of a station, built from a few shapes over its solid cabinet (local frame of the
// station: the cabinet stands at z 1.5, 1.4 wide, 0.9 deep, 1 high). Every kind has its own
// machine in the restaurant palette: steel, one accent colour, a warm detail.
void AddMachineLook(GameObject& machine, PickupGameTyps kind);

// The accent colour of a kind (cabinet front, signs).
unsigned AccentOf(PickupGameTyps kind);

}  // namespace sy
