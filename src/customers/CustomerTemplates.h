#pragma once

#include "platform/core/Resources.h"

namespace sy {

class World;

// The customer as a line instantiates it: capsule body and sphere head in one of a few
// colours, tray, order board, VIP and party looks and signs, all hidden until used.
Template CustomerTemplate();
// One order line's widget on a board: the kind's icon and its count.
Template OrderItemTemplate();

// Registers "Customer" and "OrderItem" in the world's resources.
void RegisterCustomerTemplates(World& world);

}  // namespace sy
