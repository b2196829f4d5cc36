#pragma once

namespace sy {

class World;

// The smallest scene the game starts in: the survivors (GlobalVariables, Analytics, the ads
// manager), a game manager with its save manager and play clock, and one restaurant with a
// burger, coke and fries economy. Fits World::RegisterScene; headless runs and tests build on it.
void BuildMinimalScene(World& world);

}  // namespace sy
