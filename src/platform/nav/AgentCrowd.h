#pragma once

// Private to the navigation sources.

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/nav/DetourState.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSources.h"

namespace sy {

// The world's NavMeshAgents and their Detour crowd: places agents on the mesh, hands them their
// targets and parameters, steps the crowd and writes the results back to the objects.
class AgentCrowd {
  public:
    AgentCrowd(DetourState& detour, const NavSettings& settings)
        : detour_(detour), settings_(settings) {}

    void Add(NavMeshAgent& a);
    void Remove(NavMeshAgent& a);
    void Update(float dt);
    // Whether the next Update steps every walking agent (rather than only those that must).
    bool NextStepIsFull() const { return (step_ + 1) % kStepEvery == 0; }
    // Agents standing on a floor that moved go with it (unless their object moved too).
    void CarryOn(const std::vector<FloorMove>& moves);
    // Tiles are about to be replaced: every agent takes part in the next step, so that its
    // ground is checked.
    void MeshChanged();

    bool SetDestination(NavMeshAgent& a, glm::vec3 target);
    bool Warp(NavMeshAgent& a, glm::vec3 position);
    void SetStopped(NavMeshAgent& a, bool stopped);
    void ResetPath(NavMeshAgent& a);

    float RemainingDistance(const NavMeshAgent& a) const;
    bool PathPending(const NavMeshAgent& a) const;
    bool HasPath(const NavMeshAgent& a) const;

    // The mesh point nearest `p` within the box of half size `reach`.
    bool Snap(glm::vec3 p, glm::vec3 reach, glm::vec3& out, dtPolyRef& ref) const;

  private:
    const dtCrowdAgent* Agent(const NavMeshAgent& a) const;
    void SyncIn(NavMeshAgent& a);
    void ChooseWork(NavMeshAgent& a);
    bool Closing(const dtCrowdAgent& ag) const;
    void PutOffWalls(NavMeshAgent& a, dtCrowdAgent& ag, unsigned char flags);
    void GatherWalls(NavMeshAgent& a, dtCrowdAgent& ag);
    bool Grow();
    void WriteBack(NavMeshAgent& a, float dt);
    void Turn(NavMeshAgent& a, glm::vec3 velocity, float dt);
    // The agent's facing_ turned from `from` towards `to` by `step` radians at most; true
    // when it got there.
    static bool SlerpTowards(NavMeshAgent& a, glm::quat from, glm::quat to, float step);
    static bool TurnAboutUp(NavMeshAgent& a, glm::quat from, glm::quat to, float step);
    void CheckArrival(NavMeshAgent& a);
    bool Place(NavMeshAgent& a, glm::vec3 at);
    void Unplace(NavMeshAgent& a);
    void RequestTarget(NavMeshAgent& a);
    void ApplyParams(NavMeshAgent& a);
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) const;
    bool MovedByOthers(const NavMeshAgent& a) const;
    float PathLength(const dtCrowdAgent& ag) const;

    DetourState& detour_;
    NavSettings settings_;
    std::vector<Ref<NavMeshAgent>> agents_;
    // Walking agents are stepped together every kStepEvery frames, over the time since the last
    // step; in between they walk on at the velocity that step gave them, and the crowd is not
    // stepped at all (its step has a cost of its own besides each agent's).
    static constexpr int kStepEvery = 3;
    long long step_ = 0;
    std::array<float, kStepEvery> recentDts_{};  // the last kStepEvery frames' dt
    int stepping_ = 0;                           // agents taking part in this frame's step
    bool meshChanged_ = false;
};

}  // namespace sy
