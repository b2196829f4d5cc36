#pragma once

#include "platform/core/Resources.h"

namespace sy {

class World;

// A money bundle as payers drop it onto a money spot.
Template MoneyItemCollectorTemplate();
// The coin icon that flies from a collected bundle to the money display.
Template MoneyIconTemplate();

// Registers "MoneyItemCollector" and "moneyUI" in the world's resources.
void RegisterMoneyTemplates(World& world);

}  // namespace sy
