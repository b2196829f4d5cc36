#pragma once

#include "platform/core/Resources.h"

namespace sy {

// The hired assistant: a navigation agent with a trigger body that notices station and counter
// zones, a figure in a waiter's colours and a two-column tray. Built inactive, so that the
// spawner sets its restaurant before it wakes.
Template WaiterTemplate();

}  // namespace sy
