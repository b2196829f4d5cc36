/*
 * Joins the agent to its world's crowd while enabled and hands its movement calls to that crowd.
 * SetDestination and Warp need an active agent and refresh the mesh first, so they search the
 * floors as they now lie. The other calls after enabling only look the crowd up and do without it
 * when there is none.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/World.h"
#include "platform/nav/AgentCrowd.h"
#include "platform/nav/NavigationWorld.h"

namespace sy {

namespace {
// The crowd, after the mesh has caught up with any floor moved since the last look.
AgentCrowd& CurrentCrowd(World& world) {
    NavigationWorld& nav = NavigationWorld::Of(world);
    nav.Refresh();
    return nav.crowd();
}
// Null when the world has no navigation system; callers then skip the call or answer with no path
// and distance 0.
AgentCrowd* ExistingCrowd(World& world) {
    auto* nav = world.GetSystem<NavigationWorld>();
    return nav ? &nav->crowd() : nullptr;
}
}  // namespace

void NavMeshAgent::OnEnable() {
    NavigationWorld::Of(world()).crowd().Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (AgentCrowd* crowd = ExistingCrowd(world())) crowd->Remove(*this);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!isActiveAndEnabled()) return false;
    return CurrentCrowd(world()).SetDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const {
    AgentCrowd* crowd = ExistingCrowd(world());
    return crowd ? crowd->RemainingDistance(*this) : 0.0f;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    if (AgentCrowd* crowd = ExistingCrowd(world())) {
        crowd->SetStopped(*this, stopped);
    } else {
        // With no crowd to tell, the flag is set here so that isStopped() still reports it.
        stopped_ = stopped;
    }
}

bool NavMeshAgent::hasPath() const {
    AgentCrowd* crowd = ExistingCrowd(world());
    return crowd && crowd->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    AgentCrowd* crowd = ExistingCrowd(world());
    return crowd && crowd->PathPending(*this);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!isActiveAndEnabled()) return false;
    return CurrentCrowd(world()).Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (AgentCrowd* crowd = ExistingCrowd(world())) crowd->ResetPath(*this);
}

}  // namespace sy
