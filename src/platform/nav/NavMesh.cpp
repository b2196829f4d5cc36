/*
 * Passes sampling and building on to the navigation world of whichever world is current at the
 * call, keeping no state itself.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationWorld.h"

namespace sy {

bool NavMesh::SamplePosition(glm::vec3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    return NavigationWorld::Of(World::Current())
        .SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

void NavMesh::Build() {
    NavigationWorld::Of(World::Current()).Build();
}

}  // namespace sy
