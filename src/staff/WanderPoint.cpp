/*
 * Draws a point around the origin and snaps it to the navigation mesh.
 */
#include "staff/WanderPoint.h"

#include "platform/core/World.h"
#include "platform/nav/NavigationWorld.h"

namespace sy {

glm::vec3 RandomWalkablePoint(World& world, glm::vec3 origin, float reach, glm::vec3 fallback) {
    glm::vec3 drawn = origin + Random::insideUnitSphere() * reach;
    NavMeshHit hit;
    // The snap is measured from the drawn point: with reach 10 the result may lie up to 20 from
    // origin.
    if (NavigationWorld::Of(world).SamplePosition(drawn, hit, reach, NavigationWorld::kAllAreas))
        return hit.position;
    return fallback;
}

}  // namespace sy
