#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SceneBuilders.h"
#include "platform/physics/SphereCollider.h"

namespace sy {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The avatar's way of walking: gravity accumulates, cleared while grounded.
struct Faller {
    CharacterController& mover;
    float vy = 0.0f;
    void Frame(glm::vec3 walk) {
        if (mover.isGrounded() && vy < 0.0f) vy = 0.0f;
        vy += -9.81f * kDt;
        mover.Move((walk + glm::vec3(0, vy, 0)) * kDt);
    }
};

// A wall along x at z in [5, 5.4], taller than the mover.
struct WallScene {
    World world;
    BoxCollider& floor = test::AddFloor(world, "floor", -20, 20, -20, 20);
    BoxCollider& wall = test::AddBlock(world, "wall", {-10, 0, 5}, {10, 3, 5.4f});
    CharacterController& mover = test::AddMover(world, {0, 0, 0});
};

TEST(CharacterController, CannotPassAWallAtAnySpeed) {
    struct Case {
        const char* name;
        glm::vec3 delta;
        int moves;
    };
    const std::vector<Case> cases = {
        {"walking", {0, 0, 4 * kDt}, 200},
        {"running", {0, 0, 0.4f}, 40},
        {"one huge move", {0, 0, 50}, 1},
        {"thin slices", {0, 0, 0.001f}, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallScene s;
        for (int i = 0; i < c.moves; ++i)
            s.mover.Move(c.delta);
        float z = s.mover.transform().position().z;
        EXPECT_LE(z, 5.0f - 0.5f + 1e-3f);  // the capsule's front touches the wall, no more
        EXPECT_GT(z, 4.4f);                 // and it got there
        EXPECT_TRUE(s.mover.collisionFlags() & CollisionSides);
    }
}

TEST(CharacterController, SlidesAlongAWallItWalksInto) {
    WallScene s;
    s.mover.transform().setPosition({0, 0, 4.4f});
    for (int i = 0; i < 60; ++i)
        s.mover.Move(glm::vec3(3, 0, 3) * kDt);
    glm::vec3 p = s.mover.transform().position();
    EXPECT_NEAR(p.x, 3.0f, 0.05f);  // the sideways part of the walk is kept whole
    EXPECT_LE(p.z, 4.5f + 1e-3f);
    EXPECT_GE(p.z, 4.45f);
}

TEST(CharacterController, NeverEndsInsideAnySolidShape) {
    World world;
    test::AddFloor(world, "floor", -20, 20, -20, 20);
    GameObject& ball = world.CreateObject("ball");
    ball.transform().setPosition({2, 1, 0});
    ball.AddComponent<SphereCollider>().setRadius(1.0f);
    GameObject& post = world.CreateObject("post");
    post.transform().setPosition({0, 1, 3});
    post.AddComponent<CapsuleCollider>().setRadius(0.4f);
    GameObject& crate = world.CreateObject("crate");
    crate.transform().setPosition({-2, 1, 0});
    crate.transform().setEulerAngles({0, 30, 0});
    crate.AddComponent<BoxCollider>().setSize({1.5f, 2, 1.5f});
    auto& mover = test::AddMover(world, {0, 0.001f, 0});
    const glm::vec3 pushes[] = {
        {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0.7f, 0, 0.7f}, {-0.7f, 0, 0.7f}};
    for (glm::vec3 dir : pushes) {
        mover.transform().setPosition({0, 0.001f, 0});
        for (int i = 0; i < 120; ++i)
            mover.Move(dir * 5.0f * kDt);
        WorldShape me = mover.worldShape();
        for (const char* name : {"ball", "post", "crate"}) {
            auto* c = world.Find(name)->GetComponent<Collider>();
            EXPECT_FALSE(Overlap(me, c->worldShape(), -2e-3f))
                << name << " after pushing along " << dir.x << "," << dir.z;
        }
    }
}

TEST(CharacterController, IsGroundedOnAFloorAndNotAfterWalkingOffItsEdge) {
    World world;
    test::AddFloor(world, "floor", -5, 5, -5, 5, 0.0f);
    auto& mover = test::AddMover(world, {0, 0.5f, 0});
    Faller avatar{mover};
    for (int i = 0; i < 60; ++i)
        avatar.Frame({});
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(mover.transform().position().y, 0.0f, 0.01f);
    // Standing still keeps it grounded frame after frame (no flicker from the cleared fall).
    for (int i = 0; i < 30; ++i) {
        avatar.Frame({});
        EXPECT_TRUE(mover.isGrounded()) << "frame " << i;
    }
    // Walk east off the edge at x = 5.
    for (int i = 0; i < 150 && mover.transform().position().x < 6.0f; ++i)
        avatar.Frame({3, 0, 0});
    for (int i = 0; i < 10; ++i)
        avatar.Frame({3, 0, 0});
    EXPECT_FALSE(mover.isGrounded());
    EXPECT_LT(mover.transform().position().y, -0.1f);
}

// A mover settling on a dome where its surface leans 30 degrees: ground within a slope limit
// above that, a wall within one below it, as the limit is changed between moves.
TEST(CharacterController, EachMoveTakesTheSlopeLimitAsItIsThen) {
    World world;
    GameObject& dome = world.CreateObject("dome");
    dome.AddComponent<SphereCollider>().setRadius(2.0f);
    // The lower sphere of the capsule (radius 0.5, centre 0.5 above the feet) just off the dome.
    const float lean = glm::radians(30.0f);
    const glm::vec3 feet =
        2.51f * glm::vec3(std::sin(lean), std::cos(lean), 0) - glm::vec3(0, 0.5f, 0);
    auto& mover = test::AddMover(world, feet);
    for (float limit : {45.0f, 20.0f, 45.0f, 20.0f, 89.0f}) {
        SCOPED_TRACE(limit);
        mover.slopeLimit = limit;
        mover.transform().setPosition(feet);
        mover.Move({0, -0.05f, 0});
        const bool ground = limit > 30.0f;
        EXPECT_EQ(mover.isGrounded(), ground);
        EXPECT_EQ(mover.collisionFlags(),
                  ground ? unsigned(CollisionBelow) : unsigned(CollisionSides));
    }
}

TEST(CharacterController, ClimbsStepsUpToItsStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (Case c : {Case{0.15f, true}, Case{0.28f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        World world;
        test::AddFloor(world, "floor", -10, 10, -10, 10);
        test::AddBlock(world, "step", {2, 0, -5}, {6, c.stepHeight, 5});
        auto& mover = test::AddMover(world, {0, 0.001f, 0});
        Faller avatar{mover};
        for (int i = 0; i < 90; ++i)
            avatar.Frame({3, 0, 0});
        glm::vec3 p = mover.transform().position();
        if (c.climbs) {
            EXPECT_GT(p.x, 3.0f);
            EXPECT_NEAR(p.y, c.stepHeight, 0.02f);
            EXPECT_TRUE(mover.isGrounded());
        } else {
            EXPECT_LT(p.x, 1.51f);  // held at the step's edge
            EXPECT_GT(p.x, 1.45f);
            EXPECT_NEAR(p.y, 0.0f, 0.02f);
        }
    }
}

TEST(CharacterController, IgnoresOtherMoversItsOwnChildrenAndTriggers) {
    World world;
    test::AddFloor(world, "floor", -10, 10, -10, 10);
    auto& other = test::AddMover(world, {2, 0.001f, 0}, "Customer");
    test::AddZone(world, "Deliver", {3.5f, 0, -2}, {4.5f, 2, 2});
    auto& mover = test::AddMover(world, {0, 0.001f, 0});
    // A solid box carried on the mover's own tray.
    GameObject& tray = mover.gameObject().CreateChild("tray");
    tray.transform().setLocalPosition({0, 1, 0.6f});
    tray.AddComponent<BoxCollider>().setSize({0.5f, 0.2f, 0.5f});
    for (int i = 0; i < 60; ++i)
        mover.Move(glm::vec3(5, 0, 0) * kDt);
    EXPECT_NEAR(mover.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(other.transform().position().x, 2.0f, 1e-6f);
}

TEST(CharacterController, ADisabledMoverDoesNotMove) {
    World world;
    auto& mover = test::AddMover(world, {0, 0, 0});
    mover.setEnabled(false);
    mover.Move({1, 0, 0});
    EXPECT_EQ(mover.transform().position(), glm::vec3(0.0f));
}

// Walks its mover at a steady velocity every frame, as game code does.
class Pusher : public Component {
  public:
    glm::vec3 velocity{0.0f};
    void Update() override {
        GetComponent<CharacterController>()->Move(velocity * Time::deltaTime());
    }
};

// A mover held by a wall frame after frame keeps what it gathered; each change to the solids
// in front of it must still be seen.
TEST(CharacterController, AMoverPushingIntoAWallSeesEveryChangeOfTheSolidsBeforeIt) {
    WallScene s;
    s.mover.transform().setPosition({0, 0.001f, 0});
    s.mover.gameObject().AddComponent<Pusher>().velocity = {0, 0, 4};
    auto z = [&] { return s.mover.transform().position().z; };
    s.world.StepSeconds(2);
    EXPECT_NEAR(z(), 4.5f, 2e-3f);

    s.wall.transform().setPosition(s.wall.transform().position() + glm::vec3(0, 0, 1));
    s.world.StepSeconds(1);
    EXPECT_NEAR(z(), 5.5f, 2e-3f) << "the wall moved back";

    s.wall.setSize(
        {s.wall.size().x, s.wall.size().y, 2.4f});  // grows towards the mover by 1 on each side
    s.world.StepSeconds(1);
    EXPECT_NEAR(z(), 4.5f, 2e-3f) << "the wall grew: pushed out, not through";

    s.wall.setEnabled(false);
    s.world.StepSeconds(0.5);
    EXPECT_GT(z(), 6.0f) << "the wall is gone";

    test::AddBlock(s.world, "crate", {-1, 0, 8}, {1, 1.5f, 9});
    s.world.StepSeconds(1);
    EXPECT_NEAR(z(), 7.5f, 2e-3f) << "a crate appeared";

    s.world.Destroy(s.world.Find("crate")->GetComponent<BoxCollider>()->gameObject());
    s.world.StepSeconds(0.5);
    EXPECT_GT(z(), 8.5f) << "the crate was destroyed";
}

TEST(CharacterController, CarriesAwayTheCrateItPushedAgainstOnceItHoldsIt) {
    World world;
    test::AddFloor(world, "floor", -20, 20, -20, 20);
    auto& crate = test::AddBlock(world, "crate", {-0.5f, 0.2f, 1}, {0.5f, 1.2f, 2});
    auto& mover = test::AddMover(world, {0, 0.001f, 0});
    mover.gameObject().AddComponent<Pusher>().velocity = {0, 0, 2};
    world.StepSeconds(1);
    ASSERT_NEAR(mover.transform().position().z, 0.5f, 2e-3f);
    crate.transform().SetParent(&mover.transform(), true);
    world.StepSeconds(1);
    EXPECT_GT(mover.transform().position().z, 2.0f);
    EXPECT_GT(crate.transform().position().z, 3.0f);
}

// Drops a gate right before whatever enters its zone.
class GateDropper : public Component {
  public:
    Transform* gate = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (!other.isCharacter()) return;
        glm::vec3 p = other.transform().position();
        // The gate is 0.4 deep: its near face 0.03 before the mover's front.
        gate->setPosition({p.x, 1.5f, p.z + 0.5f + 0.03f + 0.2f});
    }
};

TEST(CharacterController, SeesASolidThatATriggerCallbackMovedBeforeIt) {
    World world;
    test::AddFloor(world, "floor", -40, 40, -40, 40);
    auto& gate = test::AddBlock(world, "gate", {29, 0, -1}, {31, 3, -0.6f});
    auto& zone = test::AddZone(world, "Gate", {-1, 0, 2}, {1, 2, 3});
    zone.gameObject().AddComponent<GateDropper>().gate = &gate.transform();
    auto& mover = test::AddMover(world, {0, 0.001f, -2});
    world.StepFrames(60);  // all at rest; the gate far away in the grid
    mover.gameObject().AddComponent<Pusher>().velocity = {0, 0, 4};
    for (int i = 0; i < 120; ++i) {
        world.Step();
        EXPECT_FALSE(Overlap(mover.worldShape(), gate.worldShape(), -1e-3f)) << "frame " << i;
    }
    EXPECT_NEAR(gate.transform().position().x, 0.0f, 1e-4f);
    EXPECT_LT(mover.transform().position().z, 2.0f);
}

TEST(CharacterController, FollowsASolidMovedDuringTheFrame) {
    // A floor lifted from a trigger callback must carry on holding movers in the same frame.
    World world;
    auto& floor = test::AddFloor(world, "upper floor", -5, 5, -5, 5, 0.0f);
    auto& mover = test::AddMover(world, {0, 0.001f, 0});
    world.StepFrames(1);
    floor.transform().setPosition(floor.transform().position() + glm::vec3(0, 3, 0));
    PhysicsWorld::Of(world).SyncTransforms();
    mover.transform().setPosition({0, 3.05f, 0});
    Faller avatar{mover};
    for (int i = 0; i < 30; ++i)
        avatar.Frame({});
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(mover.transform().position().y, 3.0f, 0.01f);
}

// A crate not yet at rest, changed after the step and before a mover's first move (as game
// code may in the same frame): the move meets it as it is now, not as the step last took it.
TEST(CharacterController, MeetsACrateInMotionAsItIsAfterTheStep) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> before;  // out of the mover's way
        std::function<void(BoxCollider&)> change;  // across it, with its front at z = 1
    };
    const std::vector<Case> cases = {
        {"moved in front",
         [](BoxCollider& b) {
             b.transform().setPosition({10, 0.5f, 10});
         },
         [](BoxCollider& b) {
             b.transform().setPosition({0, 0.5f, 1.5f});
         }},
        {"grown to reach",
         [](BoxCollider& b) {
             b.transform().setPosition({0, 0.5f, 5.5f});
         },
         [](BoxCollider& b) {
             b.setSize({1, 1, 9});
         }},
        {"turned solid", [](BoxCollider& b) { b.setTrigger(true); },
         [](BoxCollider& b) { b.setTrigger(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        test::AddFloor(world, "floor", -20, 20, -20, 20);
        BoxCollider& crate = test::AddBlock(world, "crate", {-0.5f, 0, 1}, {0.5f, 1, 2});
        c.before(crate);
        world.StepFrames(5);
        c.change(crate);
        auto& mover = test::AddMover(world, {0, 0.001f, 0});
        mover.Move({0, 0, 2});
        EXPECT_NEAR(mover.transform().position().z, 0.5f, 2e-3f);
    }
}

// A zero move is what a standing avatar asks every frame; it must answer exactly as a fresh
// mover at the same spot would, however the solids, the spot or the mover's sizes change.
TEST(CharacterController, AZeroMoveAnswersAsAFreshMoverWouldWhateverChangesAroundIt) {
    struct Spot {
        const char* name;
        glm::vec3 feet;
    };
    const std::vector<Spot> spots = {
        {"on the floor", {0, 0, 0}},
        {"half on a step", {1.2f, 0.2f, 0}},
        {"against a wall", {0, 0, 2.45f}},
        {"in the air", {0, 1, 0}},
        {"sunk into the floor", {-2, -0.05f, 0}},
        {"a hair above the floor", {-4, 0.05f, 0}},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        World world;
        BoxCollider* floor = &test::AddFloor(world, "floor", -10, 10, -10, 10);
        test::AddBlock(world, "step", {1, 0, -1}, {3, 0.2f, 1});
        test::AddBlock(world, "wall", {-10, 0, 3}, {10, 3, 3.4f});
        CharacterController& mover = test::AddMover(world, spot.feet);
        BoxCollider* crate = nullptr;
        for (int frame = 0; frame < 32; ++frame) {
            SCOPED_TRACE(frame);
            glm::vec3 at = mover.transform().position();
            switch (frame) {
                case 5:
                    floor->transform().setPosition(floor->transform().position() +
                                                   glm::vec3(0, 0.03f, 0));
                    break;
                case 8:
                    crate = &test::AddBlock(world, "crate", at + glm::vec3(0.3f, 0, -1),
                                            at + glm::vec3(1, 1, 1));
                    break;
                case 11:
                    world.Destroy(crate->gameObject());
                    break;
                case 14:
                    mover.transform().setPosition(at + glm::vec3(0.3f, 0, 0));
                    break;
                case 17:
                    mover.setRadius(0.45f);
                    break;
                case 20:
                    mover.stepOffset = 0.1f;
                    mover.skinWidth = 0.005f;
                    break;
                case 23:
                    mover.setHeight(1.6f);
                    mover.setCenter({0, 0.85f, 0});
                    mover.slopeLimit = 30.0f;
                    break;
                case 25:
                    mover.transform().setLocalScale({1.2f, 0.9f, 1.2f});
                    break;
                case 27:
                    world.Destroy(floor->gameObject());
                    break;
            }
            world.StepFrames(1);
            // Between the step and the move, which only the mover itself can tell.
            if (frame == 29) mover.setRadius(0.4f);
            at = mover.transform().position();
            mover.Move({});

            GameObject& twin = world.CreateObject("fresh mover");
            twin.transform().setPosition(at);
            twin.transform().setLocalScale(mover.transform().localScale());
            auto& fresh = twin.AddComponent<CharacterController>();
            fresh.setRadius(mover.radius());
            fresh.setHeight(mover.height());
            fresh.setCenter(mover.center());
            fresh.stepOffset = mover.stepOffset;
            fresh.skinWidth = mover.skinWidth;
            fresh.slopeLimit = mover.slopeLimit;
            fresh.Move({});
            EXPECT_EQ(mover.transform().position(), twin.transform().position());
            EXPECT_EQ(mover.isGrounded(), fresh.isGrounded());
            EXPECT_EQ(mover.collisionFlags(), fresh.collisionFlags());
            fresh.setEnabled(false);
            world.Destroy(twin);
        }
    }
}

}  // namespace
}  // namespace sy
