#include "platform/nav/AgentCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace sy {

namespace {
glm::vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A point standing on the old top face of a moved floor, taken to the same place on its new one.
bool CarriedBy(const FloorMove& m, glm::vec3 p, float radius, float climb, glm::vec3& out) {
    glm::vec3 local = m.before.ToBoxLocal(p);
    glm::vec3 e = m.before.halfExtents;
    if (std::abs(local.x) > e.x + radius || std::abs(local.z) > e.z + radius) return false;
    if (std::abs(local.y - e.y) > climb + 0.2f) return false;
    out = m.after.center + m.after.FromBoxLocalDir(local);
    return true;
}
}  // namespace

void AgentCrowd::Add(NavMeshAgent& a) {
    if (std::none_of(agents_.begin(), agents_.end(), [&](const auto& r) { return r == &a; }))
        agents_.emplace_back(a);
}

void AgentCrowd::Remove(NavMeshAgent& a) {
    Unplace(a);
    a.hasDestination_ = a.arrived_ = a.stopped_ = false;
    std::erase_if(agents_, [&](const auto& r) { return !r || r == &a; });
}

const dtCrowdAgent* AgentCrowd::Agent(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0) return nullptr;
    return &detour_.agent(a.crowdIndex_);
}

bool AgentCrowd::Snap(glm::vec3 p, glm::vec3 reach, glm::vec3& out, dtPolyRef& ref) const {
    if (detour_.tileCount() == 0) return false;
    float nearest[3];
    ref = 0;
    detour_.query().findNearestPoly(&p.x, &reach.x, &detour_.filter(), &ref, nearest);
    if (!ref) return false;
    out = V(nearest);
    return true;
}

dtCrowdAgentParams AgentCrowd::ParamsOf(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.01f, settings_.maxAgentRadius);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = 0;  // chosen every step (ChooseWork)
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

bool AgentCrowd::Place(NavMeshAgent& a, glm::vec3 at) {
    glm::vec3 p;
    dtPolyRef ref;
    if (!Snap(at, settings_.placementReach, p, ref)) return false;
    dtCrowdAgentParams params = ParamsOf(a);
    int idx = detour_.crowd().addAgent(&p.x, &params);
    if (idx < 0 && Grow()) idx = detour_.crowd().addAgent(&p.x, &params);
    if (idx < 0) {
        if (!a.warnedFull_)
            Log::Warn("Navigation: no room in the crowd for \"{}\" ({} agents at most)",
                      a.gameObject().name(), settings_.maxAgents);
        a.warnedFull_ = true;
        return false;
    }
    a.crowdIndex_ = idx;
    a.velocity_ = V(detour_.agent(idx).vel);
    a.wallsLate_ = false;
    a.applied_ = {a.speed, a.acceleration, a.radius, a.height};
    a.written_ = a.transform().position();
    a.writtenCount_ = a.transform().changeCount();
    a.facingKnown_ = false;
    if (a.hasDestination_ && !a.arrived_) RequestTarget(a);
    if (a.stopped_) SetStopped(a, true);
    return true;
}

bool AgentCrowd::Grow() {
    int capacity = std::min(detour_.crowdCapacity() * 2, settings_.maxAgents);
    if (capacity <= detour_.crowdCapacity()) return false;
    struct Walker {
        NavMeshAgent* agent;
        glm::vec3 at, vel;
    };
    std::vector<Walker> placed;
    for (const auto& r : agents_) {
        if (!r || r->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = Agent(*r);
        placed.push_back({r.get(), V(ag->npos), V(ag->vel)});
        r->crowdIndex_ = -1;
        r->velocity_ = glm::vec3(0.0f);
        r->outOfStep_ = false;
    }
    if (!detour_.ResizeCrowd(capacity)) return false;
    // Everyone goes back where they stood, at the speed they had; paths are looked for again.
    for (const Walker& w : placed) {
        if (!Place(*w.agent, w.at)) continue;
        dtCrowdAgent* ag = &detour_.agent(w.agent->crowdIndex_);
        dtVcopy(ag->vel, &w.vel.x);
        dtVcopy(ag->nvel, &w.vel.x);
        w.agent->velocity_ = w.vel;
    }
    return true;
}

void AgentCrowd::Unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) detour_.crowd().removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.velocity_ = glm::vec3(0.0f);
    a.wallsLate_ = false;
    a.outOfStep_ = false;
}

void AgentCrowd::RequestTarget(NavMeshAgent& a) {
    glm::vec3 p;
    dtPolyRef ref;
    if (a.crowdIndex_ < 0 || !Snap(a.destination_, settings_.destinationReach, p, ref)) return;
    a.destination_ = p;
    detour_.crowd().requestMoveTarget(a.crowdIndex_, ref, &p.x);
}

bool AgentCrowd::MovedByOthers(const NavMeshAgent& a) const {
    // Untouched since the crowd wrote it: its count moves on with any change of it or of an
    // ancestor. Saves working out where it is when nobody else needs to know.
    if (a.transform().changeCount() == a.writtenCount_) return false;
    glm::vec3 d = a.transform().position() - a.written_;
    return glm::dot(d, d) > 1e-6f;
}

void AgentCrowd::ApplyParams(NavMeshAgent& a) {
    glm::vec4 now(a.speed, a.acceleration, a.radius, a.height);
    if (now == a.applied_) return;
    dtCrowdAgentParams params = ParamsOf(a);
    detour_.crowd().updateAgentParameters(a.crowdIndex_, &params);
    a.applied_ = now;
}

void AgentCrowd::SyncIn(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && MovedByOthers(a)) Unplace(a);
    if (a.crowdIndex_ < 0 &&
        !Place(a, a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f)))
        return;
    ApplyParams(a);
    ChooseWork(a);
}

// Whether one of the agents found near it last step comes, or will come within the avoidance
// horizon, close enough to touch it (with a margin), at the velocities both have now.
bool AgentCrowd::Closing(const dtCrowdAgent& ag) const {
    const float horizon = detour_.crowd().getObstacleAvoidanceParams(0)->horizTime;
    glm::vec3 p = V(ag.npos), v = V(ag.vel);
    for (int i = 0; i < ag.nneis; ++i) {
        const dtCrowdAgent* other = &detour_.agent(ag.neis[i].idx);
        if (!other || !other->active) continue;
        glm::vec2 d(other->npos[0] - p.x, other->npos[2] - p.z);
        glm::vec2 w(other->vel[0] - v.x, other->vel[2] - v.z);
        float reach = 1.5f * (ag.params.radius + other->params.radius);
        float ww = glm::dot(w, w);
        float t = ww > 1e-8f ? std::clamp(-glm::dot(d, w) / ww, 0.0f, horizon) : 0.0f;
        glm::vec2 nearest = d + w * t;
        if (glm::dot(nearest, nearest) < reach * reach) return true;
    }
    return false;
}

// Steering round others, and the searches that straighten a corridor, are most of a step's
// cost; an agent that nobody comes close to follows its corridor's corners without them (its
// corridor is the path search's own, which a local search cannot better), and one standing
// still needs neither. Shortcuts are still looked for now and then, and all of it is done while
// steering round someone.
void AgentCrowd::ChooseWork(NavMeshAgent& a) {
    constexpr int kShortcutPeriod = 8;  // steps
    dtCrowdAgent* ag = &detour_.agent(a.crowdIndex_);
    if (a.outOfStep_) ag->state = DT_CROWDAGENT_STATE_WALKING;
    a.outOfStep_ = false;
    bool walking = ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                   ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
                   ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    bool still = ag->vel[0] == 0.0f && ag->vel[1] == 0.0f && ag->vel[2] == 0.0f;
    // After the mesh changed everyone steps, so that the crowd checks their ground; a new
    // destination is looked for at once.
    bool due = meshChanged_ || Pending(ag->targetState) ||
               ((walking || !still) && step_ % kStepEvery == 0);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !due) {
        // Left out of this step (others still see it and keep off it): standing with nowhere
        // to go, or walking on at the speed of its last step until its turn comes.
        if (ag->state == DT_CROWDAGENT_STATE_WALKING) {
            ag->state = DT_CROWDAGENT_STATE_INVALID;  // passed over by every part of the step
            a.outOfStep_ = true;
        }
        return;
    }
    ++stepping_;
    unsigned char flags = 0;
    if (walking) {
        flags = DT_CROWD_ANTICIPATE_TURNS;
        if (Closing(*ag)) {
            flags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                     DT_CROWD_OPTIMIZE_TOPO;
        } else if ((step_ / kStepEvery + a.crowdIndex_) % kShortcutPeriod == 0) {  // in turns
            flags |= DT_CROWD_OPTIMIZE_VIS;
        }
    }
    ag->params.updateFlags = flags;
    if (settings_.lateWalls) PutOffWalls(a, *ag, flags);
}

// The crowd gathers the walls round an agent (a search of its whole collision range) when the
// agent has gone a quarter of that range from where they were gathered, or they went with a
// changed tile; only steering round others reads them. For an agent that steers round nobody
// in this step, a gathering that falls due is noted instead, and the crowd is handed a
// stand-in gathered at the agent's place over no range (its own polygon, no walls) that it
// sees no need to renew. The true walls are gathered from the note once the agent steers round
// someone, and before the mesh changes, on the mesh they were due on: the crowd then has what
// it would have had all along.
void AgentCrowd::PutOffWalls(NavMeshAgent& a, dtCrowdAgent& ag, unsigned char flags) {
    if (flags & DT_CROWD_OBSTACLE_AVOIDANCE) {
        if (a.wallsLate_) GatherWalls(a, ag);
        return;
    }
    // A step that may start the agent's corridor afresh (a path coming in, a replan, which a
    // path ending short of its target asks for every step) has the crowd clear its walls and
    // gather them where it stands; that is the crowd's to do. Only a stand-in made right here
    // would hide that it happened.
    bool restart =
        meshChanged_ || Pending(ag.targetState) ||
        (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getLastPoly() != ag.targetRef);
    if (restart) {
        if (a.wallsLate_ && V(ag.npos) == a.wallsAt_) GatherWalls(a, ag);
        return;
    }
    dtPolyRef ref = ag.corridor.getFirstPoly();
    if (!ref) return;
    dtNavMeshQuery& q = detour_.scratchQuery();
    const dtQueryFilter* filter = detour_.crowd().getFilter(ag.params.queryFilterType);
    // The crowd's own test. A stand-in's walls are sure to be valid: the mesh has not changed
    // since it was made.
    float renew = ag.params.collisionQueryRange * 0.25f;
    bool due = dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > dtSqr(renew) ||
               (!a.wallsLate_ && !ag.boundary.isValid(&q, filter));
    if (!due) return;
    a.wallsLate_ = true;
    a.wallsRef_ = ref;
    a.wallsAt_ = V(ag.npos);
    a.wallsRange_ = ag.params.collisionQueryRange;
    ag.boundary.update(ref, ag.npos, 0.0f, &q, filter);
}

void AgentCrowd::GatherWalls(NavMeshAgent& a, dtCrowdAgent& ag) {
    ag.boundary.update(a.wallsRef_, &a.wallsAt_.x, a.wallsRange_, &detour_.scratchQuery(),
                       detour_.crowd().getFilter(ag.params.queryFilterType));
    a.wallsLate_ = false;
}

void AgentCrowd::MeshChanged() {
    meshChanged_ = true;
    for (const auto& r : agents_)
        if (r && r->wallsLate_ && r->crowdIndex_ >= 0)
            GatherWalls(*r, detour_.agent(r->crowdIndex_));
}

void AgentCrowd::Update(float dt) {
    ++step_;
    recentDts_[size_t(step_ % kStepEvery)] = dt;
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
    if (agents_.empty()) return;  // the crowd would walk all its slots for nothing
    stepping_ = 0;
    for (const auto& r : agents_)
        SyncIn(*r);
    // Those stepped now last stepped kStepEvery frames ago (or stand still, which any time
    // fits; one that had to step early, for a new destination, goes a few frames' way ahead).
    float since = 0.0f;
    for (float d : recentDts_)
        since += d;
    // With nobody to step, the crowd's step would only sort the standing into its grid.
    if (dt > 0.0f && stepping_ > 0) detour_.crowd().update(since, nullptr);
    meshChanged_ = false;
    for (const auto& r : agents_)
        if (r->crowdIndex_ >= 0) WriteBack(*r, dt);
}

void AgentCrowd::WriteBack(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = Agent(a);
    if (a.outOfStep_) {
        glm::vec3 v(ag->vel[0], 0.0f, ag->vel[2]);
        if (v == glm::vec3(0.0f)) return;
        if (a.updateRotation) Turn(a, v, dt);
        a.facingKnown_ &= a.updateRotation;
        a.written_ += v * dt;
        a.transform().setPosition(a.written_);
        a.writtenCount_ = a.transform().changeCount();
        return;
    }
    if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // Its ground went away (a rebuilt tile with nothing under it): wait to be placed again.
        Unplace(a);
        return;
    }
    a.velocity_ = V(ag->vel);
    // The crowd made its own walls after all (its stand-in was never left where it was made).
    if (a.wallsLate_ && V(ag->boundary.getCenter()) != a.wallsAt_) a.wallsLate_ = false;
    if (a.updateRotation) Turn(a, V(ag->vel), dt);
    a.facingKnown_ &= a.updateRotation;
    glm::vec3 at = V(ag->npos) + glm::vec3(0.0f, a.baseOffset, 0.0f);
    if (at != a.written_) {
        a.transform().setPosition(at);
        a.written_ = at;
    }
    a.writtenCount_ = a.transform().changeCount();
    CheckArrival(a);
}

void AgentCrowd::Turn(NavMeshAgent& a, glm::vec3 v, float dt) {
    // As the crowd last left it, unless something touched it since.
    bool untouched = a.facingKnown_ && a.transform().changeCount() == a.writtenCount_;
    // Walking straight on (and between its steps, which keep the velocity): nothing to work out.
    if (untouched && a.facesVelocity_ && v.x == a.facedVelocity_.x && v.z == a.facedVelocity_.y)
        return;
    glm::quat from = untouched ? a.facing_ : a.transform().rotation();
    a.facing_ = from;
    a.facingKnown_ = true;
    a.facesVelocity_ = false;
    v.y = 0.0f;
    if (glm::dot(v, v) < 0.05f * 0.05f) return;
    // Between steps the velocity, hence the way to face, stays (bit for bit) the same.
    glm::vec2 level(v.x, v.z);
    if (!a.towardsKnown_ || std::memcmp(&level, &a.towardsVelocity_, sizeof level) != 0) {
        a.towards_ = glm::quatLookAtLH(glm::normalize(v), glm::vec3(0, 1, 0));
        a.towardsVelocity_ = level;
        a.towardsKnown_ = true;
    }
    glm::quat to = a.towards_;
    float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    // Below 1 by the least a float can, the angle is 7e-4 already: 1 is what "facing that way
    // already" (under 1e-4) comes to.
    float step = glm::radians(a.angularSpeed) * dt;
    if (cosHalf < 1.0f) {
        bool reached = from.x == 0.0f && from.z == 0.0f ? TurnAboutUp(a, from, to, step)
                                                        : SlerpTowards(a, from, to, step);
        a.transform().setRotation(a.facing_);
        if (!reached) return;
    }
    a.facesVelocity_ = true;
    a.facedVelocity_ = {v.x, v.z};
}

bool AgentCrowd::SlerpTowards(NavMeshAgent& a, glm::quat from, glm::quat to, float step) {
    float angle = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to))));
    a.facing_ = angle <= step ? to : glm::slerp(from, to, step / angle);
    return angle <= step;
}

// Both turn about the vertical only (what an agent that only ever faced its way does, and
// what quatLookAtLH gives for a level direction): the turn by `step` towards `to` is a
// product with the rotation by `step`, whose cosine and sine are worked out only when the
// step's size changes.
bool AgentCrowd::TurnAboutUp(NavMeshAgent& a, glm::quat from, glm::quat to, float step) {
    if (glm::dot(from, to) < 0.0f) to = -to;  // the shorter way round
    float half = 0.5f * step;
    if (half != a.turnHalf_) {
        a.turnHalf_ = half;
        a.turnCos_ = std::cos(half);
        a.turnSin_ = std::sin(half);
    }
    // The half angle between them is within `half`: there already.
    if (half >= 0.5f * glm::pi<float>() || glm::dot(from, to) >= a.turnCos_) {
        a.facing_ = to;
        return true;
    }
    float sin = from.w * to.y - from.y * to.w < 0.0f ? -a.turnSin_ : a.turnSin_;
    a.facing_ = glm::quat(from.w * a.turnCos_ - from.y * sin, 0.0f,
                          from.w * sin + from.y * a.turnCos_, 0.0f);
    return false;
}

float AgentCrowd::PathLength(const dtCrowdAgent& ag) const {
    constexpr int kMax = 32;
    float points[kMax * 3];
    int n = 0;
    detour_.query().findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                     ag.corridor.getPathCount(), points, nullptr, nullptr, &n,
                                     kMax);
    float length = 0.0f;
    glm::vec3 at = V(ag.npos);
    for (int i = 0; i < n; ++i) {
        length += glm::distance(at, V(points + 3 * i));
        at = V(points + 3 * i);
    }
    return length + glm::distance(at, V(ag.corridor.getTarget()));
}

void AgentCrowd::CheckArrival(NavMeshAgent& a) {
    const dtCrowdAgent* ag = Agent(a);
    if (!a.hasDestination_ || a.arrived_ || a.stopped_ ||
        ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return;
    // With a stopping distance the agent brakes in time to halt there.
    float braking = 0.0f;
    if (a.stoppingDistance > 0.0f && a.acceleration > 0.0f)
        braking = glm::dot(V(ag->vel), V(ag->vel)) / (2.0f * a.acceleration);
    float reach = std::max(a.stoppingDistance + braking, settings_.arrivalTolerance);
    glm::vec3 end = V(ag->corridor.getTarget());
    // The straight line never exceeds the path: only near the end is the path worth measuring.
    if (glm::distance(V(ag->npos), end) > reach || PathLength(*ag) > reach) return;
    detour_.crowd().resetMoveTarget(a.crowdIndex_);
    a.goal_ = end;
    a.arrived_ = true;
}

void AgentCrowd::CarryOn(const std::vector<FloorMove>& moves) {
    if (moves.empty()) return;
    for (const auto& r : agents_) {
        NavMeshAgent& a = *r;
        const dtCrowdAgent* ag = Agent(a);
        if (!ag || MovedByOthers(a)) continue;
        for (const FloorMove& m : moves) {
            glm::vec3 to;
            if (!CarriedBy(m, V(ag->npos), a.radius, settings_.agentMaxClimb, to)) continue;
            glm::vec3 dest;
            if (a.hasDestination_ &&
                CarriedBy(m, a.destination_, a.radius, settings_.agentMaxClimb, dest))
                a.destination_ = dest;
            Unplace(a);
            a.transform().setPosition(to + glm::vec3(0.0f, a.baseOffset, 0.0f));
            a.written_ = a.transform().position();
            a.writtenCount_ = a.transform().changeCount();
            a.facingKnown_ = false;
            break;
        }
    }
}

bool AgentCrowd::SetDestination(NavMeshAgent& a, glm::vec3 target) {
    glm::vec3 p;
    dtPolyRef ref;
    if (!Snap(target, settings_.destinationReach, p, ref)) return false;
    a.destination_ = p;
    a.hasDestination_ = true;
    a.arrived_ = false;
    if (a.crowdIndex_ < 0) {
        Place(a, a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f));
        return true;  // placed with its target, or it will be once there is mesh under it
    }
    if (!a.stopped_) detour_.crowd().requestMoveTarget(a.crowdIndex_, ref, &p.x);
    return true;
}

bool AgentCrowd::Warp(NavMeshAgent& a, glm::vec3 position) {
    glm::vec3 p;
    dtPolyRef ref;
    if (!Snap(position, settings_.placementReach, p, ref)) return false;
    Unplace(a);
    a.hasDestination_ = a.arrived_ = false;
    a.transform().setPosition(p + glm::vec3(0.0f, a.baseOffset, 0.0f));
    return Place(a, p);
}

void AgentCrowd::SetStopped(NavMeshAgent& a, bool stopped) {
    a.stopped_ = stopped;
    if (a.crowdIndex_ < 0) return;
    if (stopped) {
        const float still[3] = {0.0f, 0.0f, 0.0f};
        detour_.crowd().requestMoveVelocity(a.crowdIndex_, still);
    } else if (a.hasDestination_ && !a.arrived_) {
        RequestTarget(a);
    } else {
        detour_.crowd().resetMoveTarget(a.crowdIndex_);
    }
}

void AgentCrowd::ResetPath(NavMeshAgent& a) {
    a.hasDestination_ = a.arrived_ = false;
    if (a.crowdIndex_ >= 0) detour_.crowd().resetMoveTarget(a.crowdIndex_);
}

float AgentCrowd::RemainingDistance(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = Agent(a);
    if (!a.hasDestination_) return 0.0f;
    if (!ag || Pending(ag->targetState)) return std::numeric_limits<float>::infinity();
    if (a.arrived_) return glm::distance(V(ag->npos), a.goal_);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return PathLength(*ag);
    return glm::distance(V(ag->npos), a.destination_);
}

bool AgentCrowd::PathPending(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = Agent(a);
    if (!ag) return a.hasDestination_;
    return a.hasDestination_ && !a.arrived_ && Pending(ag->targetState);
}

bool AgentCrowd::HasPath(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = Agent(a);
    return ag && a.hasDestination_ && !a.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

}  // namespace sy
