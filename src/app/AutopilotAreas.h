#pragma once

#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace sy {

class FloorActivator;
class GameObject;
class World;

// The bot's sense of place: which restaurant (the yard counts as one) a thing belongs to, which
// one it works in for now, and how to walk to a thing on a floor that is parked until the avatar
// goes up the stairs.
class AutopilotAreas {
  public:
    explicit AutopilotAreas(World& world) : world_(world) {}

    // The restaurant number of the LevelInfo above the object; -1 for none. Kept once found:
    // the bot asks it of every zone many times a second, and zones never change restaurant.
    int AreaOf(const GameObject& object);
    // The restaurant the bot serves now. It stays a while, then moves on to the next one with
    // an open station, so that every restaurant's customers are served and pay.
    int Focus(glm::vec3 avatar);
    // Where to walk to reach `target`: the target itself, or the top of the stairs when the
    // target's floor is parked. False when no walkable way leads there (a lock still closed).
    bool Route(glm::vec3 from, glm::vec3 target, glm::vec3& via);

  private:
    // A target on a floor that is parked lies far below its place until the avatar walks up:
    // the way there is the top of the stairs, past the entrance zone.
    bool Parked(glm::vec3 target, glm::vec3& wayUp);
    void FindFloors();
    bool HasOpenStation(int area) const;
    // Route to a restaurant's counter, remembered while it is closed.
    bool Reachable(int area, glm::vec3 avatar, glm::vec3 counter);

    struct FloorWay {
        Ref<FloorActivator> entrance;
        glm::vec3 wayUp{0.0f};
    };
    struct KnownArea {
        Ref<const GameObject> object;  // tells a live zone from a later one at its address
        int area = -1;
    };
    World& world_;
    std::unordered_map<const GameObject*, KnownArea> areas_;
    std::vector<FloorWay> floors_;
    bool floorsFound_ = false;
    int focus_ = 0;
    float focusSince_ = 0.0f;
    // Restaurants found out of reach, by the mesh they were asked on: a way that was closed
    // stays closed until some tile is built again, and the bot asks every few frames.
    std::vector<long long> closedOnMesh_;
};

}  // namespace sy
