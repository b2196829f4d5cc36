#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/SceneBuilders.h"

namespace sy {
namespace {

// A 20 × 20 floor with a wall across the middle, open at both ends (|z| > 6).
struct WallFloor {
    World world;
    BoxCollider& floor = test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
    BoxCollider& wall = test::AddBlock(world, "wall", {-1, 0, -6}, {1, 2, 6});

    WallFloor() {
        wall.navObstacle = true;
        NavMesh::Build();
    }

    NavMeshAgent& AddAgent(glm::vec3 at, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject("agent", parent);
        o.transform().setPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }

    // Steps until `done` holds or the time runs out; returns the frames taken (-1: timed out).
    int RunUntil(const std::function<bool()>& done, double seconds) {
        int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            if (done()) return i + 1;
        }
        return -1;
    }
};

// Closer to the wall than its radius allows (less a cell of mesh resolution).
bool InsideWall(glm::vec3 p, float radius) {
    glm::vec2 out(std::max(0.0f, std::abs(p.x) - 1.0f), std::max(0.0f, std::abs(p.z) - 6.0f));
    return glm::length(out) < radius - 0.2f;
}

TEST(NavMeshAgent, WalksAroundAnObstacleAndComesToRest) {
    WallFloor s;
    auto& agent = s.AddAgent({-5, 0, 0});
    s.world.Step();
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    s.world.Step();
    EXPECT_TRUE(agent.hasPath());
    // The way round the wall's end is far longer than the straight 10 units.
    EXPECT_GT(agent.remainingDistance(), 15.0f);

    float fastest = 0.0f;
    bool crossed = false;
    float lastRemaining = agent.remainingDistance();
    bool remainingGrew = false;
    int frames = s.RunUntil(
        [&] {
            glm::vec3 p = agent.transform().position();
            crossed |= InsideWall(p, agent.radius);
            fastest = std::max(fastest, glm::length(agent.velocity()));
            float r = agent.remainingDistance();
            remainingGrew |= r > lastRemaining + 0.05f;
            lastRemaining = r;
            return !agent.hasPath();
        },
        20.0);
    ASSERT_GT(frames, 0) << "never arrived; stuck at " << agent.transform().position().x << ","
                         << agent.transform().position().z;
    EXPECT_FALSE(crossed);
    EXPECT_FALSE(remainingGrew);
    EXPECT_GT(fastest, 3.0f);
    EXPECT_LE(fastest, agent.speed + 1e-3f);
    glm::vec3 p = agent.transform().position();
    EXPECT_NEAR(p.x, 5.0f, 0.1f);
    EXPECT_NEAR(p.z, 0.0f, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 0.06f);

    // At rest the velocity is exactly zero, and stays so.
    s.world.StepSeconds(1.0);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent.transform().position(), s.world.Find("agent")->transform().position());
    glm::vec3 rest = agent.transform().position();
    s.world.StepSeconds(1.0);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent.transform().position(), rest);
    EXPECT_LT(agent.remainingDistance(), 0.1f);
}

TEST(NavMeshAgent, FacesTheWayItWalks) {
    WallFloor s;
    auto& agent = s.AddAgent({-5, 0, -8});
    agent.SetDestination({5, 0, -8});
    s.world.StepSeconds(1.0);
    glm::vec3 forward = agent.transform().forward();
    EXPECT_GT(forward.x, 0.95f);
    // Turned round by game code, it turns back at its angular speed from there.
    agent.transform().setRotation(glm::quatLookAtLH(glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)));
    s.world.StepFrames(2);
    EXPECT_LT(agent.transform().forward().x, -0.9f);
    s.world.StepSeconds(2.0);
    EXPECT_GT(agent.transform().forward().x, 0.95f);
}

TEST(NavMeshAgent, TurnsTheShorterWayAtItsAngularSpeedUntilItFacesItsWay) {
    struct Case {
        const char* name;
        float startYaw;  // degrees from its way (+x), clockwise seen from above
        float tilt;      // degrees leaning forward, as game code may leave it
    };
    const Case cases[] = {
        {"from behind, over its left", -170.0f, 0.0f},
        {"from behind, over its right", 170.0f, 0.0f},
        {"a quarter turn", 90.0f, 0.0f},
        {"a little off", -1.0f, 0.0f},
        {"tilted by game code", 60.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallFloor s;
        auto& agent = s.AddAgent({-8, 0, -8});
        agent.transform().setEulerAngles({c.tilt, 90.0f + c.startYaw, 0.0f});  // yaw 90: +x
        agent.SetDestination({8, 0, -8});
        auto offWay = [&] {
            glm::vec3 f = agent.transform().forward();
            return glm::degrees(std::acos(std::clamp(f.x / glm::length(f), -1.0f, 1.0f)));
        };
        float step = agent.angularSpeed / 60.0f;  // degrees a frame
        float before = offWay();
        bool turning = false, reached = false;
        for (int frame = 0; frame < 150 && !reached; ++frame) {
            s.world.Step();
            float now = offWay();
            if (now < 0.01f) {
                reached = true;
            } else if (turning || now != before) {
                turning = true;
                EXPECT_NEAR(before - now, step, 0.01f) << "frame " << frame;
            }
            before = now;
        }
        EXPECT_TRUE(reached);
        glm::vec3 f = agent.transform().forward();
        EXPECT_NEAR(f.y, 0.0f, 1e-5f) << "turned upright, facing its way";
    }
}

TEST(NavMeshAgent, StopsAtItsStoppingDistance) {
    WallFloor s;
    auto& agent = s.AddAgent({-8, 0, -8});
    agent.stoppingDistance = 2.0f;
    agent.SetDestination({4, 0, -8});
    s.world.StepSeconds(8.0);
    float gap = glm::distance(agent.transform().position(), glm::vec3(4, 0, -8));
    EXPECT_GT(gap, 1.7f);
    EXPECT_LT(gap, 2.1f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST(NavMeshAgent, FollowsSpeedChangesAndStopsWhenTold) {
    WallFloor s;
    auto& agent = s.AddAgent({-9, 0, -8});
    agent.speed = 2.0f;
    agent.SetDestination({9, 0, -8});
    s.world.StepSeconds(1.5);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.05f);
    agent.speed = 4.0f;  // as an upgrade does, mid-walk
    s.world.StepSeconds(1.0);
    EXPECT_NEAR(glm::length(agent.velocity()), 4.0f, 0.05f);

    agent.setIsStopped(true);
    s.world.StepSeconds(1.0);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    glm::vec3 held = agent.transform().position();
    s.world.StepSeconds(0.5);
    EXPECT_EQ(agent.transform().position(), held);
    agent.setIsStopped(false);
    s.world.StepSeconds(6.0);
    EXPECT_NEAR(agent.transform().position().x, 9.0f, 0.1f);
}

TEST(NavMeshAgent, WarpAndOutsideMovesPlaceItAnew) {
    WallFloor s;
    auto& agent = s.AddAgent({-5, 0, 0});
    agent.SetDestination({-5, 0, 8});
    s.world.StepSeconds(0.5);
    ASSERT_TRUE(agent.Warp({6, 0.3f, 3}));
    EXPECT_NEAR(agent.transform().position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.06f);
    EXPECT_FALSE(agent.hasPath());
    s.world.StepSeconds(0.5);
    EXPECT_NEAR(agent.transform().position().z, 3.0f, 1e-3f);

    // Game code setting the position directly is obeyed.
    agent.transform().setPosition({7, 0, -7});
    agent.SetDestination({7, 0, -3});
    s.world.StepSeconds(3.0);
    EXPECT_NEAR(agent.transform().position().x, 7.0f, 0.1f);
    EXPECT_NEAR(agent.transform().position().z, -3.0f, 0.1f);
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
}

// Its velocity is the crowd's as of the last step, and nothing once it is out of the crowd:
// warped, switched off, or its floor gone.
TEST(NavMeshAgent, AWalkersVelocityStopsWhereverItLeavesTheCrowd) {
    WallFloor s;
    auto& pad = test::AddFloor(s.world, "pad", 20, 40, -5, 5, 0.0f);
    auto& agent = s.AddAgent({22, 0, 0});
    auto walkAgain = [&] {
        ASSERT_TRUE(agent.SetDestination({38, 0, 0}));
        s.world.StepSeconds(0.5);
        ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    };
    struct Case {
        const char* name;
        std::function<void()> leave, back;
    };
    const Case cases[] = {
        {"warped",
         [&] {
             ASSERT_TRUE(agent.Warp({25, 0, 2}));
         },
         [] {}},
        {"switched off", [&] { agent.setEnabled(false); }, [&] { agent.setEnabled(true); }},
        {"its floor gone", [&] { pad.gameObject().SetActive(false), s.world.StepFrames(2); },
         [&] { pad.gameObject().SetActive(true), s.world.StepFrames(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        walkAgain();
        c.leave();
        EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
        c.back();
        agent.transform().setPosition({22, 0, 0});
        s.world.Step();
    }
}

TEST(NavMeshAgent, WaitsOffTheMeshUntilAFloorIsThere) {
    World world;
    GameObject& o = world.CreateObject("wanderer");
    o.transform().setPosition({30, 0, 0});
    auto& agent = o.AddComponent<NavMeshAgent>();
    world.StepFrames(3);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({32, 0, 0}));
    test::AddFloor(world, "new floor", 25, 35, -5, 5, 0.0f);
    world.StepFrames(1);
    EXPECT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({32, 0, 0}));
    world.StepSeconds(2.0);
    EXPECT_NEAR(agent.transform().position().x, 32.0f, 0.1f);
}

TEST(NavMeshAgent, AnAgentStandingInTheWayIsWalkedRoundNotThrough) {
    WallFloor s;
    // Right on the walker's line, in the open half of the floor.
    auto& stander = s.AddAgent({-5, 0, 0});
    auto& walker = s.AddAgent({-5, 0, -8});
    s.world.StepSeconds(0.5);  // the stander has come to rest
    ASSERT_TRUE(walker.SetDestination({-5, 0, 8}));
    float closest = 1e9f;
    int frames = s.RunUntil(
        [&] {
            closest = std::min(closest, glm::distance(walker.transform().position(),
                                                      stander.transform().position()));
            return walker.transform().position().z > 7.9f;
        },
        10.0);
    EXPECT_GT(frames, 0);
    EXPECT_GT(closest, 0.8f);  // radii 0.5 each: they may brush, not overlap
    EXPECT_TRUE(stander.isOnNavMesh());
}

TEST(NavMeshAgent, AnAgentAtRestNoticesItsFloorGoingAndComing) {
    WallFloor s;
    auto& pad = test::AddFloor(s.world, "pad", 20, 30, -5, 5, 0.0f);
    auto& agent = s.AddAgent({25, 0, 0});
    s.world.StepSeconds(0.5);
    ASSERT_TRUE(agent.isOnNavMesh());
    pad.gameObject().SetActive(false);
    s.world.StepFrames(2);
    EXPECT_FALSE(agent.isOnNavMesh());
    pad.gameObject().SetActive(true);
    s.world.StepFrames(2);
    EXPECT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({28, 0, 0}));
    s.world.StepSeconds(2.0);
    EXPECT_NEAR(agent.transform().position().x, 28.0f, 0.1f);
}

TEST(NavMeshAgent, ManyAgentsShareTheFloorWithoutPassingTheWall) {
    WallFloor s;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        auto& a = s.AddAgent({-6.0f - float(i % 3), 0, -4.0f + float(i / 3) * 2.5f});
        a.radius = 0.4f;
        agents.push_back(&a);
    }
    s.world.Step();
    for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination({6.0f, 0, -4.0f + float(i / 3) * 2.5f});
    bool crossed = false;
    float closest = 1e9f;  // between any two agents, centre to centre
    s.RunUntil(
        [&] {
            for (size_t i = 0; i < agents.size(); ++i) {
                glm::vec3 p = agents[i]->transform().position();
                crossed |= InsideWall(p, 0.4f);
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest =
                        std::min(closest, glm::distance(p, agents[j]->transform().position()));
            }
            return false;
        },
        15.0);
    EXPECT_FALSE(crossed);
    // Squeezing past each other round the wall's end they may touch, not walk through.
    EXPECT_GT(closest, 0.5f);
    int arrived = 0;
    for (auto* a : agents)
        arrived += a->transform().position().x > 4.5f;
    EXPECT_EQ(arrived, 12);
}

// Two crowds walk the same scene, one gathering each walker's walls as it goes, one only once
// someone comes near the walker: on every frame every agent stands in the same place, through
// head-on crowding in the gaps by the wall's ends, new destinations on the way and an obstacle
// that appears (the tiles under it, and the polygons walls were gathered from, are replaced).
TEST(NavMeshAgent, WallsGatheredOnlyWhenNeededLeaveEveryWalkAsItWas) {
    struct Scene {
        World world;
        std::vector<NavMeshAgent*> agents;
        explicit Scene(bool late) {
            world.AddSystem<NavigationWorld>(world, NavSettings{.lateWalls = late});
            test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
            test::AddBlock(world, "wall", {-1, 0, -6}, {1, 2, 6}).navObstacle = true;
            // Posts by the way, so that which walls are nearest changes as the agents go.
            for (float x : {-7.8f, -2.2f, 2.2f, 7.8f})
                for (float z : {-8.0f, -5.0f, -2.0f, 1.0f, 4.0f, 7.6f})
                    test::AddBlock(world, "post", {x - 0.3f, 0, z - 0.3f}, {x + 0.3f, 1, z + 0.3f})
                        .navObstacle = true;
            NavMesh::Build();
            for (int i = 0; i < 10; ++i) {
                GameObject& o = world.CreateObject("agent");
                float side = i % 2 ? 1.0f : -1.0f;
                o.transform().setPosition({side * (4.0f + float(i % 3)), 0, 2.0f + float(i / 2)});
                auto& a = o.AddComponent<NavMeshAgent>();
                a.radius = 0.45f;
                agents.push_back(&a);
            }
        }
        // Each to the far side of the wall, through the gap past its end.
        void SendAcross(int round) {
            for (size_t i = 0; i < agents.size(); ++i) {
                float side = (int(i) + round) % 2 ? -1.0f : 1.0f;
                agents[i]->SetDestination(
                    {side * (3.0f + 1.5f * float(i % 3)), 0, float(i) - 4.5f});
            }
        }
    };
    Scene gathered(false), late(true);
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (frame % 180 == 1 && frame < 540) {
            gathered.SendAcross(frame / 180);
            late.SendAcross(frame / 180);
        }
        if (frame == 400) {
            for (Scene* s : {&gathered, &late})
                test::AddBlock(s->world, "crate", {3.5f, 0, 8.2f}, {4.5f, 1, 9.2f}).navObstacle =
                    true;
        }
        gathered.world.Step();
        late.world.Step();
        for (size_t i = 0; i < late.agents.size(); ++i) {
            glm::vec3 p = late.agents[i]->transform().position();
            ASSERT_EQ(gathered.agents[i]->transform().position(), p)
                << "agent " << i << ", frame " << frame;
            for (size_t j = i + 1; j < late.agents.size(); ++j)
                closest =
                    std::min(closest, glm::distance(p, late.agents[j]->transform().position()));
        }
    }
    // They did crowd (steering round each other is what reads the walls), and most got there
    // (a few may still be squeezing past each other).
    EXPECT_LT(closest, 1.4f);
    int arrived = 0;
    for (auto* a : late.agents)
        arrived += glm::distance(a->transform().position(), a->destination()) < 0.5f;
    EXPECT_GE(arrived, 6);
}

}  // namespace
}  // namespace sy
