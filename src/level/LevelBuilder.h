#pragma once

#include <map>
#include <string>

#include "level/LevelData.h"

namespace sy {

class World;
class GameObject;
class LevelInfo;

// Turns checked level data into the scene: survivors, the game manager with its economy, the
// restaurants with their floors, walls, zones and stations, the avatar and the camera.
// Fits World::RegisterScene through a lambda that captures the data.
void BuildLevel(World& world, const LevelData& level);

// Objects of the scene by their level-file id (stations, lines, props), for unlock links.
using LevelObjects = std::map<std::string, GameObject*>;

// The pieces, for tests and for the builders of later systems.
GameObject& BuildRestaurant(World& world, GameObject& parent, const RestaurantData& data,
                            int levelID, LevelObjects& objects);
GameObject& BuildAvatar(World& world, const PlayerData& data);
GameObject& BuildCamera(World& world, const CameraData& data, GameObject& target);

}  // namespace sy
