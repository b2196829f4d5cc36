/*
 * Casts rays through small worlds built by hand and checks which collider is reported, at what
 * distance, point and normal. The cast takes no world argument, so each test builds its world
 * first; some cast at once and others after stepping, which covers both new and settled colliders.
 * The hit is an out parameter, read only once a cast has returned true.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SceneBuilders.h"

namespace sy {
namespace {

const glm::vec3 kDown{0, -1, 0};

// Ground at 0, a raised landing named like the game's stair floor at 1, a stair zone above it.
struct StairScene {
    // Must stay the first member: members are initialised in declaration order, and the references
    // below are bound to colliders made in this world.
    World world;
    BoxCollider& ground = test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
    BoxCollider& landing = test::AddBlock(world, "Stair_floor", {2, 0, -1}, {4, 1, 1});
    BoxCollider& zone = test::AddZone(world, "StairTrigger", {1.5f, 1, -1.5f}, {4.5f, 3, 1.5f});
};

TEST(Raycast, StraightDownFindsWhatLiesUnderAPoint) {
    struct Case {
        glm::vec3 from;
        const char* expected;  // empty: nothing hit
        float distance;
    };
    // At x = 4.2 the ray is past the landing, which ends at 4, but still inside the zone, which
    // ends at 4.5. It must pass through the trigger and reach the ground 5 below. At x = 30 it is
    // beyond the ground's edge at 10.
    const Case cases[] = {
        {{3, 2, 0}, "Stair_floor", 1.0f},
        {{3, 1.0f, 0}, "Stair_floor", 0.0f},  // from its very surface
        {{0, 2, 0}, "floor", 2.0f},
        {{4.2f, 5, 0.5f}, "floor", 5.0f},
        {{3, -0.1f, 0}, "", 0.0f},  // from inside the ground, which is then ignored
        {{3, -0.5f, 0}, "", 0.0f},  // below everything
        {{30, 2, 0}, "", 0.0f},
    };
    StairScene s;
    s.world.StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("from ") + std::to_string(c.from.x) + "," +
                     std::to_string(c.from.y));
        RaycastHit hit;
        bool found = Physics::Raycast(c.from, kDown, hit);
        // An empty name starts with its terminator, so the first character alone tells whether a
        // hit is expected.
        ASSERT_EQ(found, *c.expected != 0);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.from.y - c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    }
}

TEST(Raycast, AMoverOnTheStairFloorSeesItUnderItsFeet) {
    StairScene s;
    // Starts 0.3 above the landing. The 60 moves ask for 6 downwards in all, so only the landing
    // can be what stops it.
    auto& avatar = test::AddMover(s.world, {3, 1.3f, 0});
    for (int i = 0; i < 60; ++i) {
        avatar.Move({0, -0.1f, 0});
        s.world.Step();
    }
    ASSERT_TRUE(avatar.isGrounded());
    RaycastHit hit;
    // The ray starts at the mover's own feet, so this also checks that the mover is not reported
    // in place of the landing.
    ASSERT_TRUE(Physics::Raycast(avatar.transform().position(), kDown, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Stair_floor");
}

TEST(Raycast, TriggersAreSkippedUnlessAskedFor) {
    StairScene s;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Stair_floor");
    // The maximum distance comes before the trigger flag, so it has to be given here. The zone's
    // top at 3 is 2 below the start and nearer than the landing, 4 below.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, kDown, hit, Physics::kInfinity, true));
    EXPECT_EQ(hit.gameObject()->tag(), "StairTrigger");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
}

TEST(Raycast, AlongAnyDirectionReportsTheNearestSolid) {
    World world;
    test::AddBlock(world, "near wall", {5, 0, -2}, {5.5f, 3, 2});
    test::AddBlock(world, "far wall", {9, 0, -2}, {9.5f, 3, 2});
    GameObject& turned = world.CreateObject("turned crate");
    turned.transform().setPosition({0, 1, 6});
    turned.transform().setEulerAngles({0, 45, 0});
    turned.AddComponent<BoxCollider>().setSize({2, 2, 2});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "near wall");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    // The near face is 5 away, so a limit of 4.9 stops just short of it.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 4.9f));
    // From inside the near wall only the far one counts.
    ASSERT_TRUE(Physics::Raycast({5.2f, 1, 0}, {2, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "far wall");
    // 9 - 5.2 = 3.8, although the direction has length 2: distance is in world units, not in
    // multiples of the direction, which would give 1.9.
    EXPECT_NEAR(hit.distance, 3.8f, 1e-4f);

    // The crate turned 45 degrees shows a corner: sqrt(2) from its centre.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "turned crate");
    EXPECT_NEAR(hit.distance, 6.0f - std::sqrt(2.0f), 1e-3f);
    // A diagonal ray passes beside it.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {-1, 0, 1}, hit));
}

TEST(Raycast, SeesCollidersMovedOrAddedInTheSameFrame) {
    World world;
    auto& floor = test::AddFloor(world, "floor", -5, 5, -5, 5, 0.0f);
    world.StepFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    // No step follows, so the next cast has to pick up the new collider by itself. Its top at 2
    // hides the floor.
    test::AddBlock(world, "new crate", {-1, 0, -1}, {1, 2, 1});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject()->name(), "new crate");
    // The ray at x = 3 misses the crate, which ends at 1, so with the floor inactive nothing is
    // left to hit.
    floor.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, kDown, hit));
}

// A crate long at rest given a new centre and size: after SyncTransforms rays find it where
// its fields put it, not where it stood.
TEST(Raycast, SeesAFieldWrittenAtOnceAfterSyncTransforms) {
    World world;
    test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
    auto& crate = test::AddBlock(world, "crate", {-1, 0, -1}, {1, 2, 1});
    world.StepFrames(60);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    ASSERT_EQ(hit.gameObject()->name(), "crate");
    // The object stays at (0, 1, 0) and only its box changes: the centre goes to x = 6, and height
    // 4 around y = 1 puts the top at 3.
    crate.setCenter({6, 0, 0});
    crate.setSize({1, 4, 1});
    PhysicsWorld::Of(world).SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    // The ray through the old place must now reach the floor; a stale box would still report the
    // crate.
    EXPECT_EQ(hit.gameObject()->name(), "floor");
    ASSERT_TRUE(Physics::Raycast({6, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject()->name(), "crate");
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace sy
