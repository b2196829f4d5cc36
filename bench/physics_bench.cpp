#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

// Heap allocations made by this thread, so that a benchmark can show what a frame allocates.
// (The replaced delete frees what the replaced new took from malloc.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long long tAllocations = 0;
}
void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sy {
namespace {

// Allocations a benchmark iteration, as a counter.
struct AllocationCount {
    long long start = tAllocations;
    void Report(benchmark::State& state) const {
        state.counters["allocs/iter"] =
            double(tAllocations - start) / double(std::max<long long>(1, state.iterations()));
    }
};

BoxCollider& Box(World& w, glm::vec3 min, glm::vec3 max, bool trigger) {
    GameObject& o = w.CreateObject(trigger ? "zone" : "block");
    o.transform().setPosition((min + max) * 0.5f);
    auto& b = o.AddComponent<BoxCollider>();
    b.setSize(max - min);
    b.setTrigger(trigger);
    return b;
}

// Walks a circle with gravity, as the avatar and the customers move.
class Circler : public Component {
  public:
    float phase = 0.0f;
    float vy = 0.0f;
    void Update() override {
        auto* mover = GetComponent<CharacterController>();
        float dt = Time::deltaTime();
        phase += dt;
        if (mover->isGrounded() && vy < 0.0f) vy = 0.0f;
        vy -= 9.81f * dt;
        glm::vec3 walk(std::cos(phase), 0.0f, std::sin(phase));
        mover->Move((walk * 3.0f + glm::vec3(0, vy, 0)) * dt);
    }
};

// A 100 × 100 floor with walls, zones on a grid and movers walking circles among them.
std::unique_ptr<World> ZoneField(int zones, int movers) {
    auto world = std::make_unique<World>();
    World& w = *world;
    Box(w, {-50, -0.5f, -50}, {50, 0, 50}, false).walkable = true;
    for (int i = 0; i < 40; ++i) {
        float x = -45.0f + float(i % 8) * 12.0f, z = -45.0f + float(i / 8) * 20.0f;
        Box(w, {x, 0, z}, {x + 0.4f, 2.5f, z + 6}, false);
    }
    int side = int(std::ceil(std::sqrt(float(zones))));
    for (int i = 0; i < zones; ++i) {
        float x = -48.0f + 96.0f * float(i % side) / float(side);
        float z = -48.0f + 96.0f * float(i / side) / float(side);
        Box(w, {x, 0, z}, {x + 2, 2, z + 2}, true);
    }
    for (int i = 0; i < movers; ++i) {
        GameObject& o = w.CreateObject("mover");
        o.transform().setPosition(
            {-40.0f + float(i % 10) * 8.5f, 0.01f, -40.0f + float(i / 10) * 8.5f});
        o.AddComponent<CharacterController>();
        o.AddComponent<Circler>().phase = float(i);
    }
    w.StepFrames(10);
    return world;
}

// One whole frame: 100 movers move (two casts of their capsule a frame), then the physics step
// sends the trigger calls for 500 zones.
void BM_PhysicsFrame(benchmark::State& state) {
    auto world = ZoneField(int(state.range(0)), int(state.range(1)));
    AllocationCount allocations;
    for (auto _ : state)
        world->Step();
    allocations.Report(state);
    state.counters["overlaps"] = PhysicsWorld::Of(*world).overlapCount();
    state.counters["colliders"] = PhysicsWorld::Of(*world).colliderCount();
}
BENCHMARK(BM_PhysicsFrame)->Args({500, 100})->Args({2000, 400})->Unit(benchmark::kMicrosecond);

// The trigger pass alone (where colliders stand now), without the moves.
void BM_TriggerStep(benchmark::State& state) {
    auto world = ZoneField(int(state.range(0)), int(state.range(1)));
    auto& physics = PhysicsWorld::Of(*world);
    AllocationCount allocations;
    for (auto _ : state)
        physics.Step(FrameStage::Physics, *world);
    allocations.Report(state);
    state.counters["overlaps"] = physics.overlapCount();
}
BENCHMARK(BM_TriggerStep)->Args({500, 100})->Args({2000, 400})->Unit(benchmark::kMicrosecond);

// Walks into the wall before it every frame, as a player holding the stick against a counter.
class WallPusher : public Component {
  public:
    void Update() override {
        GetComponent<CharacterController>()->Move(glm::vec3(0, -0.1f, 4) * Time::deltaTime());
    }
};

// A mover at `at` whose frame `Driver` makes.
template <class Driver>
void AddMover(World& w, glm::vec3 at) {
    GameObject& o = w.CreateObject("mover");
    o.transform().setPosition(at);
    o.AddComponent<CharacterController>();
    o.AddComponent<Driver>();
}

// Whole frames once a second of them has settled the scene, with the allocations they make.
void StepWholeFrames(benchmark::State& state, World& w) {
    w.StepFrames(60);
    AllocationCount allocations;
    for (auto _ : state)
        w.Step();
    allocations.Report(state);
}

// Movers held by walls, among zones: what a frame costs when nothing near them changes.
void BM_BlockedMovers(benchmark::State& state) {
    auto world = ZoneField(500, 0);
    for (int i = 0; i < int(state.range(0)); ++i) {
        float x = -45.0f + float(i % 10) * 9.0f, z = -45.0f + float(i / 10) * 9.0f;
        Box(*world, {x - 1, 0, z + 1}, {x + 1, 2, z + 1.4f}, false);
        AddMover<WallPusher>(*world, {x, 0.01f, z});
    }
    StepWholeFrames(state, *world);
}
BENCHMARK(BM_BlockedMovers)->Arg(100)->Unit(benchmark::kMicrosecond);

class Idle : public Component {
  public:
    void Update() override {}
};
class Counts : public Component {
  public:
    long long stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

// Zones with an item resting in each, their objects carrying a few components as game objects
// do; one zone in ten listens to its triggers. What the steady stays of a frame cost.
void BM_TriggerStays(benchmark::State& state) {
    World w;
    for (int i = 0; i < int(state.range(0)); ++i) {
        float x = -48.0f + float(i % 20) * 4.8f, z = -48.0f + float(i / 20) * 4.8f;
        GameObject& zone = Box(w, {x, 0, z}, {x + 2, 2, z + 2}, true).gameObject();
        zone.AddComponent<Idle>();
        zone.AddComponent<Idle>();
        if (i % 10 == 0) zone.AddComponent<Counts>();
        GameObject& item =
            Box(w, {x + 0.5f, 0, z + 0.5f}, {x + 1, 0.5f, z + 1}, false).gameObject();
        item.AddComponent<Idle>();
    }
    w.StepFrames(60);
    AllocationCount allocations;
    for (auto _ : state)
        PhysicsWorld::Of(w).Step(FrameStage::Physics, w);
    allocations.Report(state);
    state.counters["overlaps"] = PhysicsWorld::Of(w).overlapCount();
}
BENCHMARK(BM_TriggerStays)->Arg(400)->Unit(benchmark::kMicrosecond);

// Stands on the floor making the avatar's frame: a zero move (gravity cleared while grounded).
class Stander : public Component {
  public:
    void Update() override { GetComponent<CharacterController>()->Move(glm::vec3(0.0f)); }
};

void BM_StandingMovers(benchmark::State& state) {
    auto world = ZoneField(500, 0);
    for (int i = 0; i < int(state.range(0)); ++i)
        AddMover<Stander>(*world,
                          {-45.0f + float(i % 10) * 9.0f, 0.0f, -45.0f + float(i / 10) * 9.0f});
    StepWholeFrames(state, *world);
}
BENCHMARK(BM_StandingMovers)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RaycastDown(benchmark::State& state) {
    auto world = ZoneField(500, 100);
    float x = 0.0f;
    for (auto _ : state) {
        RaycastHit hit;
        x = x > 45.0f ? -45.0f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast({x, 3, x * 0.5f}, {0, -1, 0}, hit));
    }
}
BENCHMARK(BM_RaycastDown);

// Picks a new random spot whenever it has arrived, as the wanderers do.
class Wanderer : public Component {
  public:
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (agent->hasPath() || agent->pathPending()) return;
        glm::vec3 p = transform().position() + Random::insideUnitSphere() * 12.0f;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p, hit, 12.0f)) agent->SetDestination(hit.position);
    }
};

// A 60 × 60 floor with counters and pillars as obstacles.
std::unique_ptr<World> AgentField(int agents) {
    auto world = std::make_unique<World>();
    World& w = *world;
    Box(w, {-30, -0.5f, -30}, {30, 0, 30}, false).walkable = true;
    for (int i = 0; i < 24; ++i) {
        float x = -25.0f + float(i % 6) * 9.0f, z = -25.0f + float(i / 6) * 13.0f;
        Box(w, {x, 0, z}, {x + 3, 1.2f, z + 1}, false).navObstacle = true;
    }
    NavMesh::Build();
    for (int i = 0; i < agents; ++i) {
        GameObject& o = w.CreateObject("agent");
        o.transform().setPosition(
            {-27.0f + float(i % 10) * 6.0f, 0, -28.0f + float(i / 10) * 6.0f});
        o.AddComponent<NavMeshAgent>().radius = 0.4f;
        o.AddComponent<Wanderer>();
    }
    w.StepFrames(30);
    return world;
}

// One frame of 100 wandering agents: the crowd update, the writes to their objects and their
// occasional new destinations.
void BM_CrowdFrame(benchmark::State& state) {
    auto world = AgentField(int(state.range(0)));
    auto& nav = NavigationWorld::Of(*world);
    long long builds = nav.tilesBuilt();
    for (auto _ : state)
        world->Step();
    state.counters["tileBuilds"] = double(nav.tilesBuilt() - builds);
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// What a level load pays for the mesh of the 60 × 60 field.
void BM_NavMeshBuild(benchmark::State& state) {
    auto world = AgentField(0);
    auto& nav = NavigationWorld::Of(*world);
    for (auto _ : state)
        nav.Build();
    state.counters["tiles"] = nav.tileCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// A machine set down somewhere new on the field (never twice in the same place, so that no
// tile comes from earlier builds): the tile under it is built again once it is at rest.
void BM_ObstacleMoved(benchmark::State& state) {
    auto world = AgentField(0);
    auto& nav = NavigationWorld::Of(*world);
    BoxCollider& machine = Box(*world, {5.4f, 0, 5.4f}, {7.4f, 1, 7.4f}, false);
    machine.navObstacle = true;
    world->StepFrames(5);
    long long builds = nav.tilesBuilt();
    int moves = 0;
    for (auto _ : state) {
        ++moves;
        machine.transform().setPosition({6.4f + 0.001f * float(moves % 2000), 0.5f, 6.4f});
        world->StepFrames(5);
    }
    state.counters["tilesAMove"] =
        benchmark::Counter(double(nav.tilesBuilt() - builds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ObstacleMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sy
