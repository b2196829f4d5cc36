#pragma once

#include "level/LevelBuilder.h"

namespace sy {

// The world between the restaurants: grounds and scenery, stairs, second-floor links, level
// locks, reveals on the objects they show, wanderers and the drop from the sky. Restaurants
// (the children of `restaurants`, in level order) and their objects exist already.
void BuildWorld(World& world, GameObject& restaurants, const LevelData& level,
                LevelObjects& objects);

// The trigger that turns walls between the camera and the avatar see-through.
void BuildViewRay(GameObject& avatar);

}  // namespace sy
