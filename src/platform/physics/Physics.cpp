/*
 * Forwards each static query to the physics world of the current World, looked up anew on every
 * call and added to that World if it has none.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace sy {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      bool includeTriggers) {
    return PhysicsWorld::Of(World::Current())
        .Raycast(origin, direction, maxDistance, hit, includeTriggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      bool includeTriggers) {
    RaycastHit hit;
    // Passing hit third picks the overload that does the work.
    return Raycast(origin, direction, hit, maxDistance, includeTriggers);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Of(World::Current()).SyncTransforms();
}

}  // namespace sy
