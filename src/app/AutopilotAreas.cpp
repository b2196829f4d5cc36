/*
 * Sorts zones by restaurant, picks the restaurant to serve and tells whether a place can be walked
 * to. Route is the base of the rest: it swaps a target on a parked floor for the top of the
 * stairs, then asks the navigation mesh for a path. Focus uses it through Reachable before moving
 * to another restaurant. Zone areas, stairs and refused restaurants are kept between calls, since
 * the bot asks again and again.
 */
#include "app/AutopilotAreas.h"

#include <vector>

#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "production/ItemGenerator.h"
#include "world/FloorActivator.h"

namespace sy {
namespace {

constexpr float kFocusSeconds = 150.0f;
constexpr float kPastTheEntrance = 2.2f;  // metres beyond the entrance zone, on the landing

}  // namespace

int AutopilotAreas::AreaOf(const GameObject& object) {
    // The address alone is not proof: a new object may sit where an old one was, so the stored Ref
    // must still point to this very object.
    if (auto it = areas_.find(&object); it != areas_.end() && it->second.object.get() == &object)
        return it->second.area;
    GameManager* manager = GameManager::instance;
    LevelInfo* shop = object.GetComponentInParent<LevelInfo>();
    if (!manager || !shop) return -1;
    for (size_t i = 0; i < manager->shopsInGame.size(); ++i)
        if (manager->shopsInGame[i].get() == shop) {
            areas_[&object] = {Ref<const GameObject>(&object), int(i)};
            return int(i);
        }
    // A miss is not stored, so an object without a listed shop is looked up afresh each time.
    return -1;
}

bool AutopilotAreas::HasOpenStation(int area) const {
    GameManager* manager = GameManager::instance;
    if (!manager || area < 0 || area >= int(manager->shopsInGame.size())) return false;
    for (const auto& station : manager->shopsInGame[size_t(area)]->foodGenerators)
        if (station && station->generatorActive) return true;
    return false;
}

int AutopilotAreas::Focus(glm::vec3 avatar) {
    GameManager* manager = GameManager::instance;
    int count = manager ? int(manager->shopsInGame.size()) : 0;
    float now = Time::time();
    if (count == 0) return -1;
    // The stay ends early when the restaurant has no open station left.
    if (now - focusSince_ < kFocusSeconds && HasOpenStation(focus_)) return focus_;
    for (int k = 1; k <= count; ++k) {
        // Starts after the current one and wraps round to it last: with 3 shops and focus 1 the
        // order is 2, 0, 1.
        int next = (focus_ + k) % count;
        if (!HasOpenStation(next)) continue;
        // The first queue's position stands for the counter; a shop without one is judged by its
        // own position.
        glm::vec3 counter = manager->shopsInGame[size_t(next)]->transform().position();
        if (!manager->shopsInGame[size_t(next)]->queManagersInLevel.empty())
            if (auto& line = manager->shopsInGame[size_t(next)]->queManagersInLevel.front(); line)
                counter = line->transform().position();
        // The current restaurant is taken without a route check, so it can be kept for another
        // stay.
        if (next != focus_ && !Reachable(next, avatar, counter)) continue;
        focus_ = next;
        break;
    }
    // The stay restarts even if nothing was found; with no open station here, the next call
    // searches again anyway.
    focusSince_ = now;
    return focus_;
}

bool AutopilotAreas::Reachable(int area, glm::vec3 avatar, glm::vec3 counter) {
    const long long mesh = NavigationWorld::Of(world_).tilesBuilt();
    // New entries hold -1, meaning not refused on any mesh yet. Only refusals are remembered; a
    // successful route is searched again next time.
    if (closedOnMesh_.size() <= size_t(area)) closedOnMesh_.resize(size_t(area) + 1, -1);
    if (closedOnMesh_[size_t(area)] == mesh) return false;
    glm::vec3 via;
    if (Route(avatar, counter, via)) return true;
    closedOnMesh_[size_t(area)] = mesh;
    return false;
}

// A target on a floor that is parked lies far below its place until the avatar walks up: the
// way there is the top of the stairs, past the entrance zone.
bool AutopilotAreas::Parked(glm::vec3 target, glm::vec3& wayUp) {
    if (!floorsFound_) FindFloors();
    for (const FloorWay& way : floors_) {
        FloorActivator* floor = way.entrance.get();
        GameObject* shop = floor ? floor->shopToActivate.get() : nullptr;
        if (!shop) continue;
        // A floor at its active height is in place, and targets on it need no detour.
        if (std::abs(shop->transform().localPosition().y - floor->shopActiveY) < 0.01f) continue;
        // The target lies on that parked floor.
        if (std::abs(target.y - shop->transform().position().y) > 1.5f) continue;
        wayUp = way.wayUp;
        return true;
    }
    return false;
}

void AutopilotAreas::FindFloors() {
    // The scene is searched once, with inactive objects included, and the stairs found then are
    // used from there on.
    floorsFound_ = true;
    std::vector<FloorActivator*> all;
    for (int i = 0; i < world_.rootCount(); ++i)
        for (FloorActivator* floor : world_.root(i).GetComponentsInChildren<FloorActivator>(true))
            all.push_back(floor);
    for (FloorActivator* entrance : all) {
        if (!entrance->gameObject().CompareTag("FloorEntrance")) continue;
        glm::vec3 top = entrance->transform().position();
        glm::vec3 bottom = top;
        for (FloorActivator* exit : all)
            if (exit->shopToActivate == entrance->shopToActivate &&
                exit->gameObject().CompareTag("FloorExit"))
                bottom = exit->transform().position();
        // The flat direction from exit to entrance is carried on past the entrance. With the
        // entrance at (10, 3, 4) and the exit at (6, 3, 4), the way up is (12.2, 4, 4).
        glm::vec3 up(top.x - bottom.x, 0.0f, top.z - bottom.z);
        // Without a matching exit the length is zero and normalizing would divide by it; the point
        // then stays right above the entrance.
        if (glm::length(up) > 1e-3f) up = glm::normalize(up);
        glm::vec3 wayUp = top + up * kPastTheEntrance;
        wayUp.y = top.y + 1.0f;
        floors_.push_back({Ref<FloorActivator>(entrance), wayUp});
    }
}

bool AutopilotAreas::Route(glm::vec3 from, glm::vec3 target, glm::vec3& via) {
    // `via` is written even when the answer is false, so callers must go by the result.
    via = target;
    Parked(target, via);
    glm::vec3 end;
    if (!NavigationWorld::Of(world_).PathEnd(from, via, end)) return false;
    // A path that ends short of the goal leads to a closed lock, not to the goal.
    return glm::length(end - via) < 1.5f;
}

}  // namespace sy
