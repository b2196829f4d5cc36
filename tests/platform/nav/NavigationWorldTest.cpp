#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/SceneBuilders.h"

namespace sy {
namespace {

// A ground, a raised deck over part of it, and five by five crates, each from its near corner
// on a 5 m grid to the far corner given for it: a mesh of many polygons, some over others.
template <class FarCorner>
void CratedDeck(World& world, FarCorner far) {
    test::AddFloor(world, "ground", -15, 15, -15, 15, 0.0f);
    test::AddFloor(world, "deck", 2, 12, -12, -2, 1.5f, 0.2f);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            test::AddBlock(world, "crate", {-13.0f + 5.0f * float(i), 0, -13.0f + 5.0f * float(j)},
                           far(i, j))
                .navObstacle = true;
}

TEST(NavMesh, SamplePositionSnapsToTheNearestWalkablePoint) {
    World world;
    test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
    auto& crate = test::AddBlock(world, "crate", {-2, 0, -2}, {2, 1, 2});
    crate.navObstacle = true;
    NavMesh::Build();
    struct Case {
        const char* name;
        glm::vec3 from;
        float reach;
        bool found;
        glm::vec3 expected;
    };
    // The mesh keeps the agent radius (0.5, rounded up to whole cells of 0.2) from the crate,
    // and a cell more from the floor's edge, where Recast drops the ledge cells.
    const Case cases[] = {
        {"on the mesh", {3, 0, 3}, 1.0f, true, {3, 0, 3}},
        {"above the mesh", {3, 1.5f, 3}, 2.0f, true, {3, 0, 3}},
        {"beyond the floor's edge", {12, 0, 0}, 3.0f, true, {9.3f, 0, 0}},
        {"beyond the edge, out of reach", {12, 0, 0}, 2.0f, false, {}},
        {"inside the crate", {0, 0, 1.8f}, 1.5f, true, {0, 0, 2.6f}},
        {"under the floor", {3, -3, 3}, 4.0f, true, {3, 0, 3}},
        {"far away", {80, 0, 80}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.from, hit, c.reach);
        ASSERT_EQ(found, c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.21f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.06f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.21f);
        EXPECT_NEAR(hit.distance, glm::distance(c.from, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.reach);
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, 0));  // no area asked for
}

// Over ground, a raised deck and many crates (a mesh of many polygons, some over others), the
// point found within a wide reach is never farther than any walkable point of a fine grid of
// them, each found on its own close by.
TEST(NavMesh, SamplePositionFindsTheNearestOfManyPolygons) {
    World world;
    // Crates of many sizes, some overlapping, make polygons of many shapes.
    CratedDeck(world, [](int i, int j) {
        return glm::vec3(-12.0f + 5.0f * float(i) + 0.3f * float(j), 1,
                         -12.2f + 5.0f * float(i % 3) + 5.0f * float(j));
    });
    NavMesh::Build();
    std::vector<glm::vec3> walkable;
    for (float x = -14.5f; x <= 14.5f; x += 0.25f)
        for (float z = -14.5f; z <= 14.5f; z += 0.25f)
            for (float y : {0.0f, 1.5f}) {
                NavMeshHit on;
                if (NavMesh::SamplePosition({x, y, z}, on, 0.05f)) walkable.push_back(on.position);
            }
    ASSERT_GT(walkable.size(), 5000u);
    int checked = 0;
    for (float x = -16; x <= 16; x += 1.7f)
        for (float z = -16; z <= 16; z += 1.3f) {
            glm::vec3 from(x, 0.3f * x - 0.2f * z + 1.0f, z);
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(from, hit, 12.0f));
            float nearest = 1e9f;
            for (glm::vec3 w : walkable)
                nearest = std::min(nearest, glm::distance(from, w));
            EXPECT_LE(hit.distance, nearest + 1e-4f) << from.x << ", " << from.y << ", " << from.z;
            ++checked;
        }
    EXPECT_GT(checked, 400);
}

// A path starts where the point asked for stands over the mesh (within climbing height, or
// else from the polygon under it), and otherwise from the walkable point nearest it.
TEST(NavMesh, APathStartsFromTheMeshUnderItsStartOrElseTheNearestWalkablePoint) {
    World world;
    CratedDeck(world, [](int i, int j) {
        return glm::vec3(-11.5f + 5.0f * float(i), 1, -11.0f + 5.0f * float(j));
    });
    NavMesh::Build();
    NavigationWorld& nav = NavigationWorld::Of(world);
    int under = 0, beside = 0;
    std::vector<glm::vec3> path;
    for (float x = -16; x <= 16; x += 0.7f)
        for (float z = -16; z <= 16; z += 0.9f)
            for (float y : {0.3f, 1.2f, 2.4f}) {
                glm::vec3 from(x, y, z);
                // Both within a box of half size 2 (which a ball of radius 2 fits in).
                NavMeshHit nearest;
                if (!nav.CalculatePath(from, from, path, 2.0f)) continue;
                ASSERT_TRUE(nav.SamplePosition(from, nearest, 4.0f));
                if (nearest.distance > 2.0f) continue;
                glm::vec3 start = path.front();
                if (std::abs(start.x - x) < 1e-4f && std::abs(start.z - z) < 1e-4f) {
                    ++under;
                    continue;
                }
                ++beside;
                SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
                EXPECT_NEAR(start.x, nearest.position.x, 1e-4f);
                EXPECT_NEAR(start.y, nearest.position.y, 1e-4f);
                EXPECT_NEAR(start.z, nearest.position.z, 1e-4f);
            }
    EXPECT_GT(under, 1500);
    EXPECT_GT(beside, 300);
}

TEST(NavMesh, TheMeshIsBuiltOnFirstUseAndFollowsNewAndRemovedFloors) {
    World world;
    auto& first = test::AddFloor(world, "first", 0, 10, 0, 10);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({25, 0, 5}, hit, 0.5f));
    test::AddFloor(world, "second", 20, 30, 0, 10);
    EXPECT_TRUE(NavMesh::SamplePosition({25, 0, 5}, hit, 0.5f));
    first.gameObject().SetActive(false);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f));
    // A floor that is also an obstacle elsewhere does not matter; a trigger is never a floor.
    auto& zone = test::AddZone(world, "PlayerInside", {40, -0.2f, 0}, {50, 0, 10});
    zone.walkable = true;
    EXPECT_FALSE(NavMesh::SamplePosition({45, 0, 5}, hit, 0.5f));
}

TEST(NavMesh, AFloorUnderAnotherKeepsOnlyWhatHasHeadroom) {
    World world;
    test::AddFloor(world, "ground", -10, 10, -10, 10, 0.0f);
    // A low platform (1 unit up) over one half and a high deck (3.2 up) over the other.
    test::AddFloor(world, "platform", -10, 0, -10, 10, 1.0f, 0.2f);
    test::AddFloor(world, "deck", 0, 10, -10, 10, 3.2f, 0.2f);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.2f));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.06f);  // on the platform: no room to walk under it
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.06f);
    ASSERT_TRUE(NavMesh::SamplePosition({5, 3.3f, 0}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 3.2f, 0.06f);
}

// Frames after a collider's last move by which the mesh has it where it came to rest: still
// colliders are looked at every third frame, one found moved again on the next.
constexpr int kFramesToSettle = 4;

// A restaurant's floor parked low and lifted into use, as the floor toggle does.
struct LiftScene {
    World world;
    GameObject& restaurant = world.CreateObject("restaurant");
    NavMeshAgent* agent = nullptr;

    LiftScene() {
        test::AddFloor(world, "ground", -10, 10, -10, 10, 0.0f);
        auto& upper = test::AddFloor(world, "restaurant floor", 20, 34, -6, 6, 0.0f);
        upper.gameObject().SetParent(&restaurant);
        auto& counter = test::AddBlock(world, "counter", {26, 0, -6}, {27, 1.5f, 3});
        counter.navObstacle = true;
        counter.gameObject().SetParent(&restaurant);
        NavMesh::Build();
    }

    void AddAgent(glm::vec3 at, bool childOfRestaurant) {
        GameObject& o = world.CreateObject("assistant", childOfRestaurant ? &restaurant : nullptr);
        o.transform().setPosition(at);
        agent = &o.AddComponent<NavMeshAgent>();
        world.StepFrames(2);
    }

    void Lift(float y) {
        glm::vec3 p = restaurant.transform().localPosition();
        restaurant.transform().setLocalPosition({p.x, y, p.z});
    }
};

TEST(NavMesh, AfterAFloorIsLiftedAnAgentOnItStillReachesADestinationOnIt) {
    struct Case {
        const char* name;
        bool childOfRestaurant;
        bool switchedOffWhileMoving;  // the toggle deactivates the assistants meanwhile
    };
    const Case cases[] = {
        {"agent beside the restaurant, carried by its floor", false, false},
        {"agent inside the restaurant", true, false},
        {"agent inside, switched off during the lift", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiftScene s;
        s.AddAgent({23, 0, 0}, c.childOfRestaurant);
        ASSERT_TRUE(s.agent->isOnNavMesh());
        if (c.switchedOffWhileMoving) s.agent->gameObject().SetActive(false);
        s.Lift(5.0f);
        if (c.switchedOffWhileMoving) s.agent->gameObject().SetActive(true);
        s.world.StepFrames(kFramesToSettle);
        EXPECT_NEAR(s.agent->transform().position().y, 5.0f, 0.06f);
        // Round the counter to its far side, on the lifted floor.
        ASSERT_TRUE(s.agent->SetDestination({30, 5, 0}));
        s.world.StepSeconds(6.0);
        glm::vec3 p = s.agent->transform().position();
        EXPECT_NEAR(p.x, 30.0f, 0.1f);
        EXPECT_NEAR(p.z, 0.0f, 0.1f);
        EXPECT_NEAR(p.y, 5.0f, 0.06f);
        EXPECT_EQ(s.agent->velocity(), glm::vec3(0.0f));
        // Nothing walkable is left where the floor was parked.
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 1.0f));
        EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 1.0f));
    }
}

TEST(NavMesh, AFloorInMotionRebuildsOnlyTheTilesAroundItOnceItComesToRest) {
    struct Case {
        const char* name;
        int frames;   // the lift is spread over this many frames
        bool looked;  // game code queries the mesh right after each move, before the next step
    };
    const Case cases[] = {{"lifted at once", 1, false},
                          {"lifted over forty frames", 40, false},
                          {"lifted over forty frames, looked at after each move", 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiftScene s;
        auto& nav = NavigationWorld::Of(s.world);
        // An assistant on the ground walks on meanwhile.
        s.AddAgent({-8, 0, 0}, false);
        ASSERT_TRUE(s.agent->SetDestination({8, 0, 0}));
        s.world.Step();
        long long before = nav.tilesBuilt();
        for (int f = 1; f <= c.frames; ++f) {
            s.Lift(5.0f * float(f) / float(c.frames));
            NavMeshHit hit;
            if (c.looked) NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f);
            s.world.Step();
        }
        EXPECT_EQ(nav.tilesBuilt(), before) << "nothing is rebuilt while the floor moves";
        float walked = s.agent->transform().position().x + 8.0f;
        s.world.StepFrames(kFramesToSettle);
        long long rebuilt = nav.tilesBuilt() - before;
        EXPECT_GT(rebuilt, 0);
        // The restaurant spans 2 × 1 tiles (12.8 units each) plus borders; the ground's four
        // are left alone.
        EXPECT_LE(rebuilt, 9);
        s.world.StepFrames(5);
        EXPECT_EQ(nav.tilesBuilt() - before, rebuilt) << "a floor at rest costs nothing more";
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition({30, 5, 0}, hit, 0.5f));
        if (c.frames > 1) {
            EXPECT_GT(walked, 1.0f);
        }
    }
}

TEST(NavMesh, AFloorChangedByItsFieldsOrAnAncestorIsRebuiltWhereItCameToRest) {
    struct Case {
        const char* name;
        void (*change)(BoxCollider& floor, GameObject& holder);
    };
    // Each takes the floor (x from 0 to 10) over x = 15 without touching its own transform.
    const Case cases[] = {
        {"its size field",
         [](BoxCollider& f, GameObject&) {
             f.setSize({20.0f, f.size().y, f.size().z});
             f.setCenter({5.0f, f.center().y, f.center().z});
         }},
        {"its center field",
         [](BoxCollider& f, GameObject&) {
             f.setCenter({10.0f, f.center().y, f.center().z});
         }},
        {"its parent's scale",
         [](BoxCollider&, GameObject& h) {
             h.transform().setLocalScale({2.0f, 1.0f, 1.0f});
         }},
        {"its grandparent's position",
         [](BoxCollider&, GameObject& h) {
             h.transform().parent()->setLocalPosition({10.0f, 0.0f, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& top = world.CreateObject("top");
        GameObject& holder = world.CreateObject("holder", &top);
        auto& floor = test::AddFloor(world, "floor", 0, 10, -5, 5);
        floor.gameObject().SetParent(&holder);
        auto& nav = NavigationWorld::Of(world);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f));
        ASSERT_FALSE(NavMesh::SamplePosition({15, 0, 0}, hit, 0.5f));
        world.StepFrames(kFramesToSettle);
        long long built = nav.tilesBuilt();
        world.StepFrames(kFramesToSettle);
        EXPECT_EQ(nav.tilesBuilt(), built) << "nothing changed";
        c.change(floor, holder);
        world.StepFrames(kFramesToSettle);
        EXPECT_GT(nav.tilesBuilt(), built);
        EXPECT_TRUE(NavMesh::SamplePosition({15, 0, 0}, hit, 0.5f));
    }
}

TEST(NavMesh, AnObstacleThatAppearsIsBuiltOnceWhereItComesToRest) {
    struct Case {
        const char* name;
        int frames;  // it grows from flat to full height over this many frames
    };
    const Case cases[] = {{"placed at full size", 0},
                          {"revealed, growing over twenty frames", 20},
                          {"revealed, growing over two frames", 2}};
    long long once = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        test::AddFloor(world, "floor", -10, 10, -10, 10);
        auto& nav = NavigationWorld::Of(world);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f));
        world.StepFrames(kFramesToSettle);
        long long before = nav.tilesBuilt();
        GameObject& machine = world.CreateObject("machine");
        machine.transform().setPosition({0, 0, 0});
        machine.transform().setLocalScale({1, c.frames ? 0.0f : 1.0f, 1});
        auto& box = machine.AddComponent<BoxCollider>();
        box.setSize({2, 1, 2});
        box.setCenter({0, 0.5f, 0});
        box.navObstacle = true;
        for (int f = 1; f <= c.frames; ++f) {
            machine.transform().setLocalScale({1, float(f) / float(c.frames), 1});
            NavMesh::SamplePosition({5, 0, 5}, hit, 1.0f);  // game code looks meanwhile
            world.Step();
            EXPECT_EQ(nav.tilesBuilt(), before) << "nothing is built while it grows";
        }
        world.StepFrames(kFramesToSettle);
        long long built = nav.tilesBuilt() - before;
        EXPECT_GT(built, 0);
        if (once < 0) once = built;
        EXPECT_EQ(built, once) << "built once, as one that came still";
        // Its full height is cut out: a point inside it lies off the mesh.
        ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0.5f}, hit, 3.0f));
        EXPECT_GT(std::max(std::abs(hit.position.x), std::abs(hit.position.z)), 1.4f);
        world.StepFrames(5);
        EXPECT_EQ(nav.tilesBuilt() - before, built);
    }
}

TEST(NavMesh, PathsAskedForAgainAfterTheMeshChangedAreThoseOfAFreshMesh) {
    auto scene = [](World& w, float wallX) {
        test::AddFloor(w, "floor", -10, 10, -10, 10);
        auto& wall = test::AddBlock(w, "wall", {wallX - 0.5f, 0, -10}, {wallX + 0.5f, 2, 6});
        wall.navObstacle = true;
        return &wall;
    };
    World world;
    BoxCollider* wall = scene(world, 0.0f);
    auto& nav = NavigationWorld::Of(world);
    // The last one ends where the wall comes to stand.
    const glm::vec3 ends[][2] = {{{-5, 0, -5}, {5, 0, -5}},
                                 {{5, 0, -8}, {-5, 0, 8}},
                                 {{-8, 0, 0}, {8, 0, 0}},
                                 {{-8, 0, -8}, {4, 0, 0}}};
    std::vector<glm::vec3> corners, fresh;
    glm::vec3 end, freshEnd;
    for (const auto& e : ends) {
        ASSERT_TRUE(nav.CalculatePath(e[0], e[1], corners));
        ASSERT_TRUE(nav.PathEnd(e[0], e[1], end));
    }
    world.StepFrames(kFramesToSettle);
    // The wall moves; once it is at rest the mesh has it where it stands.
    wall->transform().setPosition({4.0f, 1.0f, -2.0f});
    world.StepFrames(kFramesToSettle);
    World other;
    scene(other, 4.0f);
    auto& otherNav = NavigationWorld::Of(other);
    for (const auto& e : ends) {
        for (int again = 0; again < 2; ++again) {  // asked for twice in a row
            SCOPED_TRACE(again);
            ASSERT_EQ(nav.CalculatePath(e[0], e[1], corners),
                      otherNav.CalculatePath(e[0], e[1], fresh));
            EXPECT_EQ(corners, fresh);
            ASSERT_EQ(nav.PathEnd(e[0], e[1], end), otherNav.PathEnd(e[0], e[1], freshEnd));
            EXPECT_EQ(end, freshEnd);
        }
    }
}

TEST(NavMesh, AFloorParkedAndLiftedAgainTakesItsTilesFromTheFirstLift) {
    LiftScene s;
    auto& nav = NavigationWorld::Of(s.world);
    auto liftAndWalk = [&](float y, std::vector<glm::vec3>& corners) {
        s.Lift(y);
        s.world.StepFrames(kFramesToSettle);
        return nav.CalculatePath({22, y, 0}, {30, y, 0}, corners);
    };
    std::vector<glm::vec3> first, again;
    long long reused = nav.tilesReused();
    ASSERT_TRUE(liftAndWalk(5.0f, first));
    EXPECT_EQ(nav.tilesReused(), reused) << "never built for this height before";
    ASSERT_TRUE(liftAndWalk(0.0f, again));  // parked where it was built at first
    long long built = nav.tilesBuilt();
    reused = nav.tilesReused();
    ASSERT_TRUE(liftAndWalk(5.0f, again));
    EXPECT_GT(nav.tilesBuilt(), built);
    EXPECT_EQ(nav.tilesReused() - reused, nav.tilesBuilt() - built);
    EXPECT_EQ(again, first);  // round the counter just as before
    ASSERT_GE(first.size(), 3u);
    // Made anew from the same floors, the mesh is the one it was.
    nav.MarkDirty();
    ASSERT_TRUE(nav.CalculatePath({22, 5, 0}, {30, 5, 0}, again));
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace sy

namespace sy {
namespace {

TEST(NavMesh, TilesBuiltAtOnceMakeTheMeshThatOneAfterAnotherMakes) {
    struct Scene {
        World world;
        NavigationWorld& nav;
        explicit Scene(int threads)
            : nav(world.AddSystem<NavigationWorld>(world, NavSettings{.buildThreads = threads})) {
            // Over four by four tiles: a ground, a raised deck with a ramp of steps, obstacles.
            test::AddFloor(world, "ground", -25, 25, -25, 25, 0.0f);
            test::AddFloor(world, "deck", 5, 20, -20, 0, 1.0f, 0.2f);
            for (int i = 0; i < 4; ++i)
                test::AddFloor(world, "step", 4.0f - 0.5f * float(i + 1), 4.0f - 0.5f * float(i),
                               -12, -8, 0.25f * float(i + 1), 0.25f);
            for (int i = 0; i < 6; ++i)
                test::AddBlock(world, "crate", {-20.0f + 6.0f * float(i), 0, 3},
                               {-18.0f + 6.0f * float(i), 1, 5 + float(i)})
                    .navObstacle = true;
            nav.Build();
        }
    };
    Scene serial(1), parallel(4);
    ASSERT_EQ(serial.nav.tileCount(), parallel.nav.tileCount());
    ASSERT_GE(serial.nav.tileCount(), 16);
    std::vector<glm::vec3> a, b;
    int found = 0;
    for (float x = -22; x <= 22; x += 4.4f) {
        for (float z = -22; z <= 22; z += 4.4f) {
            glm::vec3 from(x, 0, z), to(z * 0.7f + 6, 1, -x * 0.5f - 10);
            ASSERT_EQ(serial.nav.CalculatePath(from, to, a),
                      parallel.nav.CalculatePath(from, to, b));
            EXPECT_EQ(a, b);
            found += !a.empty();
            NavMeshHit ha, hb;
            EXPECT_EQ(serial.nav.SamplePosition(from, ha, 3.0f),
                      parallel.nav.SamplePosition(from, hb, 3.0f));
            EXPECT_EQ(ha.position, hb.position);
        }
    }
    EXPECT_GE(found, 50);  // of 121
}

TEST(NavMesh, APathGoesAroundAnObstacleAndNoneLeadsOffTheMesh) {
    World world;
    test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
    auto& wall = test::AddBlock(world, "wall", {-6, 0, -0.5f}, {10, 2, 0.5f});
    wall.navObstacle = true;
    NavigationWorld& nav = NavigationWorld::Of(world);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.CalculatePath({5, 0, -5}, {5, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u);  // it must turn round the wall's open end
    EXPECT_NEAR(corners.back().z, 5.0f, 0.3f);
    for (const glm::vec3& c : corners)
        EXPECT_LT(c.x, 10.0f);
    bool passesTheEnd = false;
    for (const glm::vec3& c : corners)
        passesTheEnd |= c.x < -5.0f;
    EXPECT_TRUE(passesTheEnd);
    glm::vec3 end;
    ASSERT_TRUE(nav.PathEnd({5, 0, -5}, {5, 0, 5}, end));
    EXPECT_EQ(end, corners.back());
    EXPECT_FALSE(nav.CalculatePath({5, 0, -5}, {50, 0, 50}, corners));
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(nav.PathEnd({5, 0, -5}, {50, 0, 50}, end));
}

}  // namespace
}  // namespace sy

namespace sy {
namespace {

// Obstacles that come, move and go are cut out of the floors' open space kept from before: the
// mesh must be the one a world with those obstacles from the start makes.
TEST(NavMesh, ObstaclesThatComeMoveAndGoMakeTheMeshAFreshWorldMakes) {
    // A ground, a raised deck with a ramp of steps over two tiles, and the crates given.
    auto scene = [](World& w, const std::vector<glm::vec3>& crates) {
        test::AddFloor(w, "ground", -12, 12, -12, 12, 0.0f);
        test::AddFloor(w, "deck", 3, 11, -11, 0, 1.0f, 0.2f);
        for (int i = 0; i < 4; ++i)
            test::AddFloor(w, "step", 3.0f - 0.5f * float(i + 1), 3.0f - 0.5f * float(i), -8, -4,
                           1.0f - 0.2f * float(i + 1), 0.2f);
        for (glm::vec3 c : crates)
            test::AddBlock(w, "crate", c - glm::vec3(1, 0, 1), c + glm::vec3(1, 1, 1)).navObstacle =
                true;
    };
    World world;
    scene(world, {});
    // Room for every tile's floors: each rebuild below must come from them.
    auto& nav = world.AddSystem<NavigationWorld>(world, NavSettings{.floorFieldsKept = 64});
    nav.Build();
    world.StepFrames(kFramesToSettle);
    const glm::vec3 deckCrate(7, 1, -5), groundCrate(-4, 0, 4), stepsCrate(1.5f, 0, -7.5f);
    struct Step {
        const char* name;
        std::vector<glm::vec3> crates;  // where the crates stand afterwards
    };
    std::vector<BoxCollider*> live;
    auto add = [&](glm::vec3 c) {
        auto& box = test::AddBlock(world, "crate", c - glm::vec3(1, 0, 1), c + glm::vec3(1, 1, 1));
        box.navObstacle = true;
        live.push_back(&box);
    };
    const Step steps[] = {{"one on the ground", {groundCrate}},
                          {"one on the deck too", {groundCrate, deckCrate}},
                          {"the ground one moved onto the steps", {stepsCrate, deckCrate}},
                          {"the deck one gone", {stepsCrate}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        long long fromFloors = nav.tilesFromFloors(), built = nav.tilesBuilt(),
                  reused = nav.tilesReused();
        if (live.size() < step.crates.size()) {
            add(step.crates.back());
        } else if (live.size() > step.crates.size()) {
            world.Destroy(live.back()->gameObject());
            live.pop_back();
        } else {
            live.front()->transform().setPosition(step.crates.front() + glm::vec3(0, 0.5f, 0));
        }
        world.StepFrames(kFramesToSettle);
        ASSERT_GT(nav.tilesBuilt(), built);
        // Tiles whose crates went back to an earlier layout are taken whole from before.
        EXPECT_EQ(nav.tilesFromFloors() - fromFloors,
                  nav.tilesBuilt() - built - (nav.tilesReused() - reused))
            << "the floors did not change";
        EXPECT_GT(nav.tilesFromFloors(), fromFloors);
        World fresh;
        scene(fresh, step.crates);
        auto& freshNav = NavigationWorld::Of(fresh);
        freshNav.Build();
        ASSERT_EQ(nav.tileCount(), freshNav.tileCount());
        std::vector<glm::vec3> a, b;
        int found = 0;
        for (float x = -11; x <= 11; x += 2.2f) {
            for (float z = -11; z <= 11; z += 2.2f) {
                glm::vec3 from(x, 0, z), to(10 - z * 0.5f, 1, -x * 0.4f - 6);
                ASSERT_EQ(nav.CalculatePath(from, to, a), freshNav.CalculatePath(from, to, b));
                EXPECT_EQ(a, b);
                found += !a.empty();
                NavMeshHit ha, hb;
                ASSERT_EQ(nav.SamplePosition(from, ha, 3.0f),
                          freshNav.SamplePosition(from, hb, 3.0f));
                EXPECT_EQ(ha.position, hb.position);
            }
        }
        EXPECT_GE(found, 60);  // of 121
    }
}

}  // namespace
}  // namespace sy

namespace sy {
namespace {

// A walker asks where the way to a goal ends from every step it takes, most of them on the
// polygon of the step before: each answer must be the end of the path worked out in full, for
// a goal in the open, one pressed against a crate (its end on a polygon's edge), one inside a
// pen, and the walker's own place, before and after the pen is opened.
TEST(NavMesh, PathEndsAskedAlongAWalkAreThoseOfTheFullPaths) {
    World world;
    test::AddFloor(world, "floor", -14, 14, -14, 14, 0.0f);
    for (int i = 0; i < 3; ++i)
        test::AddBlock(world, "crate", {-8.0f + 5.0f * float(i), 0, -3},
                       {-6.5f + 5.0f * float(i), 1, -1})
            .navObstacle = true;
    // Its gate a tile away from the goal in it, and from the walk: opening it changes which
    // polygons are joined, not the polygons asked about.
    const glm::vec3 pen[][2] = {{{-9, 0, 2}, {8, 2, 2.4f}},
                                {{-9, 0, 7.6f}, {8, 2, 8}},
                                {{7.6f, 0, 2}, {8, 2, 8}},
                                {{-9, 0, 2}, {-8.6f, 2, 8}}};
    BoxCollider* gate = nullptr;
    for (const auto& w : pen) {
        gate = &test::AddBlock(world, "pen", w[0], w[1]);
        gate->navObstacle = true;
    }
    auto& nav = NavigationWorld::Of(world);
    auto walk = [&](bool penOpen) {
        const glm::vec3 goals[] = {{-5, 0, 7}, {-6.4f, 0, -2}, {5, 0, 5}};
        int reached = 0;
        std::vector<glm::vec3> corners;
        for (int step = 0; step <= 100; ++step) {
            // Back the way it came once the pen is open: where it asked last, it asks first.
            float t = penOpen ? 1.0f - 0.01f * float(step) : 0.01f * float(step);
            glm::vec3 at(-9.0f + 18.0f * t, 0.0f, -8.0f + 3.0f * std::sin(9.0f * t));
            for (glm::vec3 goal : {goals[0], goals[1], goals[2], at}) {
                SCOPED_TRACE(testing::Message() << "from " << at.x << "," << at.z << " to "
                                                << goal.x << "," << goal.z);
                glm::vec3 end(0.0f);
                bool found = nav.PathEnd(at, goal, end);
                ASSERT_EQ(found, nav.CalculatePath(at, goal, corners));
                if (!found) continue;
                EXPECT_EQ(end, corners.back());
                reached += goal == goals[2];
            }
        }
        EXPECT_EQ(reached > 0, penOpen);
    };
    walk(false);
    gate->transform().setPosition({-30, 1, 5});
    world.StepFrames(kFramesToSettle);
    walk(true);
}

// Paths asked from every step of a walk over the crated deck, each start most likely on the
// polygon of the one before, are those a mesh made afresh for each of them gives.
TEST(NavMesh, PathsAskedAlongAWalkAreThoseOfAFreshMesh) {
    auto far = [](int i, int j) {
        return glm::vec3(-12.0f + 5.0f * float(i) + 0.3f * float(j), 1,
                         -12.2f + 5.0f * float(i % 3) + 5.0f * float(j));
    };
    World world, fresh;
    CratedDeck(world, far);
    CratedDeck(fresh, far);
    auto& nav = NavigationWorld::Of(world);
    auto& freshNav = NavigationWorld::Of(fresh);
    const glm::vec3 goals[] = {{-14, 0, 14}, {7, 1.5f, -7}};
    std::vector<glm::vec3> corners, expected;
    int found = 0;
    for (int step = 0; step <= 60; ++step) {
        float t = float(step) / 60.0f;
        // Up onto the deck and off it again, across crates' edges.
        glm::vec3 at(-14.0f + 26.0f * t, 0.0f, -6.0f + 4.0f * std::sin(7.0f * t));
        if (at.x > 2.5f && at.x < 11.5f && at.z < -2.5f) at.y = 1.5f;
        for (glm::vec3 goal : goals) {
            SCOPED_TRACE(testing::Message() << "from " << at.x << "," << at.y << "," << at.z);
            freshNav.MarkDirty();
            ASSERT_EQ(nav.CalculatePath(at, goal, corners),
                      freshNav.CalculatePath(at, goal, expected));
            EXPECT_EQ(corners, expected);
            found += !corners.empty();
        }
    }
    EXPECT_GE(found, 60);
}

}  // namespace
}  // namespace sy
