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

using test::TriggerLog;

// Walks its mover through waypoints at a steady speed, as game code moves characters.
class Walker : public Component {
  public:
    std::vector<glm::vec3> waypoints;
    float speed = 3.0f;
    size_t next = 1;

    void Update() override {
        if (next >= waypoints.size()) return;
        glm::vec3 to = waypoints[next] - transform().position();
        float step = speed * Time::deltaTime();
        if (glm::length(to) <= step) {
            ++next;
        } else {
            to = glm::normalize(to) * step;
        }
        GetComponent<CharacterController>()->Move(to);
    }
};

struct ZoneScene {
    World world;
    BoxCollider& floor = test::AddFloor(world, "floor", -20, 20, -20, 20);
    BoxCollider& zone = test::AddZone(world, "Deliver", {-1, 0, -1}, {1, 2, 1});
    TriggerLog& zoneLog = zone.gameObject().AddComponent<TriggerLog>();
    CharacterController* mover = nullptr;
    TriggerLog* moverLog = nullptr;

    void Walk(std::vector<glm::vec3> path, float seconds) {
        mover = &test::AddMover(world, path.front());
        moverLog = &mover->gameObject().AddComponent<TriggerLog>();
        auto& walker = mover->gameObject().AddComponent<Walker>();
        walker.waypoints = std::move(path);
        world.StepSeconds(seconds);
    }
};

struct PathCase {
    const char* name;
    std::vector<glm::vec3> path;
    const char* expected;  // the mover's calls, runs folded
};

TEST(Triggers, AMoverWalkingAPathGetsEnterStayAndExit) {
    const std::vector<PathCase> cases = {
        {"straight through", {{-4, 0, 0}, {4, 0, 0}}, "enter Deliver, stay Deliver, exit Deliver"},
        {"passing beside", {{-4, 0, 1.6f}, {4, 0, 1.6f}}, ""},
        {"brushing the side",
         {{-4, 0, 1.45f}, {4, 0, 1.45f}},
         "enter Deliver, stay Deliver, exit Deliver"},
        {"walking above it", {{-4, 2.05f, 0}, {4, 2.05f, 0}}, ""},
        {"walking in and stopping", {{-4, 0, 0}, {0, 0, 0}}, "enter Deliver, stay Deliver"},
        {"starting inside, walking out",
         {{0, 0, 0}, {4, 0, 0}},
         "enter Deliver, stay Deliver, exit Deliver"},
        {"out and back in",
         {{-4, 0, 0}, {4, 0, 0}, {0, 0, 0}},
         "enter Deliver, stay Deliver, exit Deliver, enter Deliver, stay Deliver"},
        {"across a corner",
         {{-3, 0, 1.0f}, {1.0f, 0, -3}},
         "enter Deliver, stay Deliver, exit Deliver"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.Walk(c.path, 6.0);
        EXPECT_EQ(s.moverLog->Folded(), c.expected);
        // The zone hears the same story about the mover.
        std::string mirrored = s.zoneLog.Folded();
        std::string expected = c.expected;
        for (size_t at; (at = expected.find("Deliver")) != std::string::npos;)
            expected.replace(at, 7, "Player");
        EXPECT_EQ(mirrored, expected);
    }
}

TEST(Triggers, StayComesOnEveryStepOfTheOverlapAfterTheEnter) {
    ZoneScene s;
    // Overlap while |x| < 1 + 0.5 (radius) + 0.01 (contact offset): 3.02 units at 3 units/s.
    s.Walk({{-4, 0, 0}, {4, 0, 0}}, 4.0);
    int stays = s.moverLog->Count("stay Deliver");
    EXPECT_GE(stays, 58);
    EXPECT_LE(stays, 61);
    EXPECT_EQ(s.moverLog->Count("enter Deliver"), 1);
    EXPECT_EQ(s.moverLog->Count("exit Deliver"), 1);
    EXPECT_EQ(s.moverLog->lines.front(), "enter Deliver");
    EXPECT_EQ(s.moverLog->lines.back(), "exit Deliver");
}

struct SwitchCase {
    const char* name;
    std::function<void(ZoneScene&, bool on)> toggle;
};

TEST(Triggers, SwitchingOffInsideSendsNoExitAndSwitchingOnEntersAgain) {
    const std::vector<SwitchCase> cases = {
        {"mover object deactivated",
         [](ZoneScene& s, bool on) { s.mover->gameObject().SetActive(on); }},
        {"mover disabled", [](ZoneScene& s, bool on) { s.mover->setEnabled(on); }},
        {"zone object deactivated",
         [](ZoneScene& s, bool on) { s.zone.gameObject().SetActive(on); }},
        {"zone collider disabled", [](ZoneScene& s, bool on) { s.zone.setEnabled(on); }},
    };
    for (const SwitchCase& c : cases) {
        for (int framesOff : {0, 5}) {
            SCOPED_TRACE(std::string(c.name) + ", frames off: " + std::to_string(framesOff));
            ZoneScene s;
            s.Walk({{0, 0, 0}}, 0.5);
            ASSERT_EQ(s.moverLog->Folded(), "enter Deliver, stay Deliver");
            c.toggle(s, false);
            s.world.StepFrames(framesOff);
            c.toggle(s, true);
            s.world.StepFrames(3);
            EXPECT_EQ(s.moverLog->Count("exit Deliver"), 0);
            EXPECT_EQ(s.zoneLog.Count("exit Player"), 0);
            EXPECT_EQ(s.moverLog->Folded(),
                      "enter Deliver, stay Deliver, enter Deliver, stay Deliver");
            EXPECT_EQ(s.zoneLog.Folded(), "enter Player, stay Player, enter Player, stay Player");
        }
    }
}

TEST(Triggers, DestroyingAZoneSendsNoExit) {
    ZoneScene s;
    s.Walk({{0, 0, 0}}, 0.5);
    s.world.Destroy(s.zone.gameObject());
    s.world.StepFrames(3);
    EXPECT_EQ(s.moverLog->Folded(), "enter Deliver, stay Deliver");
    EXPECT_EQ(PhysicsWorld::Of(s.world).overlapCount(), 0);
}

TEST(Triggers, EveryComponentOfBothObjectsHearsTheOtherCollider) {
    World world;
    auto& zone = test::AddZone(world, "FactoryFiller", {-1, 0, -1}, {1, 1, 1});
    auto& first = zone.gameObject().AddComponent<TriggerLog>();
    auto& second = zone.gameObject().AddComponent<TriggerLog>();
    auto& disabled = zone.gameObject().AddComponent<TriggerLog>();
    disabled.setEnabled(false);
    GameObject& ball = world.CreateObject("ball");
    ball.setTag("Item");
    ball.AddComponent<SphereCollider>().setRadius(0.3f);
    auto& ballLog = ball.AddComponent<TriggerLog>();
    world.StepFrames(2);
    EXPECT_EQ(first.Folded(), "enter Item, stay Item");
    EXPECT_EQ(second.Folded(), "enter Item, stay Item");
    EXPECT_TRUE(disabled.lines.empty());
    EXPECT_EQ(ballLog.Folded(), "enter FactoryFiller, stay FactoryFiller");
}

// The zone hears of the pair first (it registered first); when its callback switches the
// mover's collider off, the mover must not hear the rest of the call nor a later exit.
class DisableOtherOnEnter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { other.setEnabled(false); }
};

TEST(Triggers, ACallbackSwitchingTheOtherOffEndsThePairQuietly) {
    World world;
    auto& zone = test::AddZone(world, "targetCaptured", {-1, 0, -1}, {1, 2, 1});
    zone.gameObject().AddComponent<DisableOtherOnEnter>();
    auto& zoneLog = zone.gameObject().AddComponent<TriggerLog>();
    auto& mover = test::AddMover(world, {0, 0, 0});
    auto& moverLog = mover.gameObject().AddComponent<TriggerLog>();
    world.StepFrames(3);
    EXPECT_FALSE(mover.enabled());
    EXPECT_TRUE(zoneLog.lines.empty());
    EXPECT_TRUE(moverLog.lines.empty());
    EXPECT_EQ(PhysicsWorld::Of(world).overlapCount(), 0);
}

TEST(Triggers, NothingIsSentWhileTimeStandsStill) {
    ZoneScene s;
    s.Walk({{0, 0, 0}}, 0.1);
    size_t before = s.moverLog->lines.size();
    s.world.time().timeScale = 0.0;
    s.world.StepFrames(10);
    EXPECT_EQ(s.moverLog->lines.size(), before);
    s.world.time().timeScale = 1.0;
    s.world.StepFrames(1);
    EXPECT_EQ(s.moverLog->lines.back(), "stay Deliver");
}

TEST(Triggers, AMoverStandingOnAPadFlushWithTheFloorIsInIt) {
    World world;
    test::AddFloor(world, "floor", -10, 10, -10, 10, 0.0f);
    test::AddZone(world, "LockedItem", {-1, -0.05f, -1}, {1, 0, 1});
    auto& mover = test::AddMover(world, {0, 0.5f, 0});
    auto& log = mover.gameObject().AddComponent<TriggerLog>();
    float vy = 0.0f;
    for (int i = 0; i < 60; ++i) {
        if (mover.isGrounded() && vy < 0.0f) vy = 0.0f;
        vy -= 9.81f / 60.0f;
        mover.Move({0, vy / 60.0f, 0});
        world.Step();
    }
    ASSERT_TRUE(mover.isGrounded());
    EXPECT_EQ(log.Folded(), "enter LockedItem, stay LockedItem");
}

// A zone and a ball at rest for long; the zone's turn is then mirrored, which keeps its bounds
// but swings its far end away from the ball.
TEST(Triggers, AZoneAtRestTurnedWithinItsBoundsIsSeenWhereItPointsNow) {
    World world;
    auto& zone = test::AddZone(world, "Counter", {-2, 0, -0.2f}, {2, 1, 0.2f});
    zone.transform().setEulerAngles({0, 30, 0});
    GameObject& ball = world.CreateObject("ball");
    ball.setTag("Item");
    ball.transform().setPosition({1.7f, 0.5f, -1.0f});
    ball.AddComponent<SphereCollider>().setRadius(0.3f);
    auto& log = ball.AddComponent<TriggerLog>();
    world.StepFrames(60);
    ASSERT_EQ(log.Folded(), "enter Counter, stay Counter");
    Aabb bounds = zone.bounds();
    zone.transform().setEulerAngles({0, -30, 0});
    ASSERT_TRUE(zone.bounds() == bounds);
    world.StepFrames(2);
    EXPECT_EQ(log.Folded(), "enter Counter, stay Counter, exit Counter");
}

// A zone long at rest, hung two levels down a hierarchy four units left of the origin, and a
// ball at rest four units right of it; `other` stands eight units right.
struct RestScene {
    World world;
    GameObject& grandparent = world.CreateObject("grandparent");
    GameObject& parent = grandparent.CreateChild("parent");
    GameObject& zoneObject = parent.CreateChild("zone");
    BoxCollider& zone = zoneObject.AddComponent<BoxCollider>();
    GameObject& ball = world.CreateObject("ball");
    TriggerLog& ballLog = ball.AddComponent<TriggerLog>();
    GameObject& other = world.CreateObject("other");

    explicit RestScene(bool secondCollider) {
        zoneObject.setTag("Counter");
        zoneObject.transform().setLocalPosition({-4, 0, 0});
        zone.setTrigger(true);
        zone.setSize({2, 2, 2});
        zone.setCenter({0, 1, 0});
        if (secondCollider) {
            auto& sphere = zoneObject.AddComponent<SphereCollider>();
            sphere.setTrigger(true);
            sphere.setCenter({0, 1, 0});
            sphere.setRadius(0.5f);
        }
        ball.setTag("Item");
        ball.transform().setPosition({4, 1, 0});
        ball.AddComponent<SphereCollider>().setRadius(0.3f);
        other.transform().setPosition({8, 0, 0});
        world.StepFrames(60);
    }
    // What a ray straight down beside the ball meets, triggers included.
    const GameObject* Under() {
        RaycastHit hit;
        if (!PhysicsWorld::Of(world).Raycast({4, 5, 0.4f}, {0, -1, 0}, 10, hit, true))
            return nullptr;
        return &hit.collider->gameObject();
    }
};

struct RestCase {
    const char* name;
    bool secondCollider;
    std::function<void(RestScene&)> act;  // may step; the zone stands around the ball after it
    int enters;                           // of the zone's colliders, told to the ball
};

// A collider at rest that moves without a write to its own transform, or leaves and comes
// back as it moves, is found where it stands at the next step, by triggers and by queries.
TEST(Triggers, AColliderAtRestMovedThroughItsHierarchyIsSeenWhereItStandsNext) {
    auto moveParent = [](RestScene& s) { s.parent.transform().setLocalPosition({8, 0, 0}); };
    const std::vector<RestCase> cases = {
        {"its parent moved", false, moveParent, 1},
        {"its grandparent turned", false,
         [](RestScene& s) {
             s.grandparent.transform().setEulerAngles({0, 180, 0});
         },
         1},
        {"given a new parent, local values kept", false,
         [](RestScene& s) { s.zoneObject.SetParent(&s.other, false); }, 1},
        {"given a new parent where it stands, which then moves", false,
         [](RestScene& s) {
             s.zoneObject.SetParent(&s.other, true);
             s.world.StepFrames(40);
             ASSERT_TRUE(s.ballLog.lines.empty());
             s.other.transform().setPosition({16, 0, 0});
         },
         1},
        {"moved, switched off and on again in one frame", false,
         [&](RestScene& s) {
             moveParent(s);
             s.zone.setEnabled(false);
             s.zone.setEnabled(true);
         },
         1},
        {"switched off, moved while off, on again", false,
         [&](RestScene& s) {
             s.zone.setEnabled(false);
             s.world.StepFrames(2);
             moveParent(s);
             s.world.StepFrames(2);
             ASSERT_TRUE(s.ballLog.lines.empty());
             s.zone.setEnabled(true);
         },
         1},
        {"sharing its object with another collider", true, moveParent, 2},
        // The other one keeps the watch of their transform, or had it and gave it up.
        {"sharing its object, the other switched off first", true,
         [&](RestScene& s) {
             s.zone.setEnabled(false);
             s.world.StepFrames(2);
             moveParent(s);
         },
         1},
        {"sharing its object, the other switched off and on first", true,
         [&](RestScene& s) {
             s.zone.setEnabled(false);
             s.world.StepFrames(2);
             s.zone.setEnabled(true);
             s.world.StepFrames(60);
             s.ballLog.lines.clear();
             moveParent(s);
         },
         2},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestScene s(c.secondCollider);
        ASSERT_TRUE(s.ballLog.lines.empty());
        ASSERT_EQ(s.Under(), nullptr);
        c.act(s);
        s.world.StepFrames(1);
        EXPECT_EQ(s.ballLog.Count("enter Counter"), c.enters);
        EXPECT_EQ(s.ballLog.lines.size(), size_t(c.enters));
        EXPECT_EQ(s.Under(), &s.zoneObject);
        s.world.StepFrames(1);
        EXPECT_EQ(s.ballLog.Count("stay Counter"), c.enters);
    }
}

// Moved during a frame and destroyed at its end, a zone at rest leaves nothing behind that a
// zone made in its place, on the next frame, could be taken for.
class MoveAndDestroy : public Component {
  public:
    void Update() override {
        transform().setPosition(transform().position() + glm::vec3(0, 0, 0.5f));
        world().Destroy(gameObject());
    }
};

TEST(Triggers, AZoneAtRestMovedAndDestroyedInOneFrameLeavesNoTrace) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "not replaced");
        RestScene s(false);
        s.parent.transform().setLocalPosition({8, 0, 0});
        s.world.StepFrames(60);
        ASSERT_EQ(s.ballLog.Folded(), "enter Counter, stay Counter");
        s.ballLog.lines.clear();
        s.zoneObject.AddComponent<MoveAndDestroy>();
        s.world.StepFrames(1);
        if (replaced) {
            auto& again = test::AddZone(s.world, "Again", {3, 0, -1}, {5, 2, 1});
            (void)again;
        }
        s.world.StepFrames(2);
        // The last stay came from the frame that moved it, before it was destroyed.
        EXPECT_EQ(s.ballLog.Folded(),
                  replaced ? "stay Counter, enter Again, stay Again" : "stay Counter");
        EXPECT_EQ(PhysicsWorld::Of(s.world).overlapCount(), replaced ? 1 : 0);
    }
}

// Drifts its object along x every frame, as a tween carries a zone.
class Drift : public Component {
  public:
    float speed = 0.6f;
    void Update() override {
        transform().setPosition(transform().position() +
                                glm::vec3(speed * Time::deltaTime(), 0, 0));
    }
};

// A zone that never comes to rest and a mover walking into it both change every step, beside
// a grid that does not: their pair is one, however each of them looks for it.
TEST(Triggers, AZoneAndAMoverBothInMotionMakeOnePair) {
    for (bool zoneFirst : {true, false}) {
        SCOPED_TRACE(zoneFirst ? "zone registered first" : "mover registered first");
        World world;
        test::AddFloor(world, "floor", -20, 20, -20, 20);
        CharacterController* mover = nullptr;
        if (!zoneFirst) mover = &test::AddMover(world, {4, 0, 0});
        auto& zone = test::AddZone(world, "Zone", {-5, 0.5f, -1}, {-3, 2, 1});
        zone.gameObject().AddComponent<Drift>();
        if (zoneFirst) mover = &test::AddMover(world, {4, 0, 0});
        auto& log = mover->gameObject().AddComponent<TriggerLog>();
        auto& walker = mover->gameObject().AddComponent<Walker>();
        walker.waypoints = {{4, 0, 0}, {-1, 0, 0}};
        walker.speed = 1.5f;
        world.StepSeconds(4.0);
        ASSERT_EQ(log.Folded(), "enter Zone, stay Zone");
        EXPECT_EQ(log.Count("enter Zone"), 1);
        EXPECT_EQ(PhysicsWorld::Of(world).overlapCount(), 1);
        const size_t stays = size_t(log.Count("stay Zone"));
        world.StepFrames(10);
        EXPECT_EQ(size_t(log.Count("stay Zone")), stays + 10);
    }
}

// Movers leave (switched off, destroyed) and join while a zone that never rests watches them
// all: each mover that walks in later, whichever came and went before it, is seen where it
// walks, once, and in the order they arrive.
TEST(Triggers, AZoneInMotionSeesEveryMoverAsOthersLeaveAndJoin) {
    World world;
    test::AddFloor(world, "floor", -30, 30, -30, 30);
    auto& zone = test::AddZone(world, "Zone", {-1, 0.5f, -1}, {1, 2, 1});
    zone.gameObject().AddComponent<Drift>().speed = 0.02f;
    auto& zoneLog = zone.gameObject().AddComponent<TriggerLog>();
    auto walker = [&](const char* tag, glm::vec3 from) -> CharacterController& {
        auto& mover = test::AddMover(world, from, tag);
        auto& walk = mover.gameObject().AddComponent<Walker>();
        walk.waypoints = {from, {0, 0, 0}};
        walk.speed = 2.0f;
        return mover;
    };
    auto& offFirst = test::AddMover(world, {20, 0, 0}, "Off");
    auto& gone = test::AddMover(world, {0, 0, 20}, "Gone");
    walker("B", {6, 0, 0});
    walker("C", {0, 0, 10});
    walker("D", {-14, 0, 0});
    world.StepFrames(20);
    offFirst.setEnabled(false);
    world.Destroy(gone.gameObject());
    world.StepFrames(10);
    walker("E", {0, 0, -18});
    world.StepSeconds(12.0);
    std::vector<std::string> enters;
    for (const std::string& line : zoneLog.lines)
        if (line.starts_with("enter")) enters.push_back(line);
    EXPECT_EQ(enters, (std::vector<std::string>{"enter B", "enter C", "enter D", "enter E"}));
    EXPECT_EQ(zoneLog.Count("exit B") + zoneLog.Count("exit E"), 0);
    EXPECT_EQ(PhysicsWorld::Of(world).overlapCount(), 4);
}

struct FieldCase {
    const char* name;
    std::function<Collider&(GameObject&)> make;  // apart from the zone
    std::function<void(Collider&)> change;       // now reaching into it
};

// Each field a shape is made from, changed on a collider long at rest (or a mover standing
// still): the next step sees it.
TEST(Triggers, AChangeOfAnyShapeFieldIsSeenByTheNextStep) {
    auto box = [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); };
    auto capsule = [](int direction, float height) {
        return [=](GameObject& o) -> Collider& {
            auto& c = o.AddComponent<CapsuleCollider>();
            c.setDirection(direction);
            c.setHeight(height);
            return c;
        };
    };
    const std::vector<FieldCase> cases = {
        {"box size", box,
         [](Collider& c) {
             auto& b = static_cast<BoxCollider&>(c);
             b.setSize({5, b.size().y, b.size().z});
         }},
        {"box centre", box,
         [](Collider& c) {
             c.setCenter({2.5f, 0, 0});
         }},
        {"sphere radius",
         [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).setRadius(2.5f); }},
        {"capsule radius", capsule(1, 1),
         [](Collider& c) { static_cast<CapsuleCollider&>(c).setRadius(2.2f); }},
        {"capsule height", capsule(0, 1),
         [](Collider& c) { static_cast<CapsuleCollider&>(c).setHeight(6); }},
        {"capsule direction", capsule(1, 6),
         [](Collider& c) { static_cast<CapsuleCollider&>(c).setDirection(0); }},
        {"controller radius",
         [](GameObject& o) -> Collider& { return o.AddComponent<CharacterController>(); },
         [](Collider& c) { static_cast<CharacterController&>(c).setRadius(2.5f); }},
        {"controller height",
         [](GameObject& o) -> Collider& {
             o.transform().setPosition({3, -5, 0});
             return o.AddComponent<CharacterController>();
         },
         [](Collider& c) { static_cast<CharacterController&>(c).setHeight(12); }},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& zone = test::AddZone(world, "Counter", {2, 0, -1}, {4, 2, 1});
        auto& log = zone.gameObject().AddComponent<TriggerLog>();
        GameObject& o = world.CreateObject("subject");
        o.setTag("Item");
        Collider& subject = c.make(o);
        world.StepFrames(60);
        ASSERT_TRUE(log.lines.empty());
        c.change(subject);
        world.StepFrames(1);
        EXPECT_EQ(log.Folded(), "enter Item");
    }
}

struct WriteCase {
    const char* name;
    bool startsOff;  // its object inactive from the start: the collider registers only later
    // Writes the subject's centre (found at `home`, or, while off, about to be) by the zone
    // `there` or far `away`, and whatever else the case does before the step.
    std::function<void(Collider&, glm::vec3 home, glm::vec3 there, glm::vec3 away)> write;
    const char* expected;  // the zone's calls on the step after, runs folded
};

// Whenever a field is written (the collider long at rest or a mover standing still, on, off or
// not yet registered, once or more in a frame), the step after sees the last value written; a
// value written back, or written as it was, changes nothing.
TEST(Triggers, TheLastValueWrittenToAFieldIsWhatTheNextStepSees) {
    const std::vector<WriteCase> cases = {
        {"written while registered", false,
         [](Collider& c, glm::vec3, glm::vec3 there, glm::vec3) { c.setCenter(there); },
         "enter Item"},
        {"written twice, the last counts", false,
         [](Collider& c, glm::vec3, glm::vec3 there, glm::vec3 away) {
             c.setCenter(away);
             c.setCenter(there);
         },
         "enter Item"},
        {"written there and back", false,
         [](Collider& c, glm::vec3 home, glm::vec3 there, glm::vec3) {
             c.setCenter(there);
             c.setCenter(home);
         },
         ""},
        {"written away after a step there", false,
         [](Collider& c, glm::vec3, glm::vec3 there, glm::vec3 away) {
             c.setCenter(there);
             c.world().StepFrames(2);
             c.setCenter(away);
         },
         "enter Item, stay Item, exit Item"},
        {"written as it was", false,
         [](Collider& c, glm::vec3 home, glm::vec3, glm::vec3) {
             c.setCenter(home);
             c.setTrigger(c.isTrigger());
         },
         ""},
        {"written while switched off", false,
         [](Collider& c, glm::vec3, glm::vec3 there, glm::vec3) {
             c.setEnabled(false);
             c.setCenter(there);
             c.world().StepFrames(3);
             c.setEnabled(true);
         },
         "enter Item"},
        {"written before it registers", true,
         [](Collider& c, glm::vec3, glm::vec3 there, glm::vec3) {
             c.setCenter(there);
             c.world().StepFrames(3);
             c.gameObject().SetActive(true);
         },
         "enter Item"},
    };
    for (bool mover : {false, true}) {
        for (const WriteCase& c : cases) {
            SCOPED_TRACE(testing::Message() << (mover ? "mover: " : "box: ") << c.name);
            World world;
            auto& zone = test::AddZone(world, "Counter", {2, 0, -1}, {4, 2, 1});
            auto& log = zone.gameObject().AddComponent<TriggerLog>();
            GameObject& o = world.CreateObject("subject");
            o.setTag("Item");
            if (c.startsOff) o.SetActive(false);
            Collider* subject = nullptr;
            if (mover) {
                subject = &o.AddComponent<CharacterController>();
            } else {
                subject = &o.AddComponent<BoxCollider>();
                subject->setCenter({0, 0.5f, 0});
            }
            const glm::vec3 home = subject->center();
            world.StepFrames(60);
            ASSERT_TRUE(log.lines.empty());
            const std::uint64_t solidChanges = PhysicsWorld::Of(world).solidChangeCount();
            c.write(*subject, home, home + glm::vec3(3, 0, 0), home + glm::vec3(10, 0, 0));
            world.StepFrames(1);
            EXPECT_EQ(log.Folded(), c.expected);
            if (std::string(c.expected).empty()) {
                EXPECT_EQ(PhysicsWorld::Of(world).solidChangeCount(), solidChanges);
            }
        }
    }
}

// A ball dropped on a counter long at rest, not yet at rest itself, turns trigger and back.
TEST(Triggers, ACollidersNewTriggerFlagCountsFromTheNextStep) {
    World world;
    test::AddBlock(world, "counter", {-1, 0, -1}, {1, 1, 1});
    world.StepFrames(40);
    GameObject& ball = world.CreateObject("ball");
    ball.setTag("Item");
    ball.transform().setPosition({0, 1.1f, 0});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.setRadius(0.2f);
    auto& log = ball.AddComponent<TriggerLog>();
    log.withUntagged = true;
    world.StepFrames(3);
    ASSERT_TRUE(log.lines.empty());
    sphere.setTrigger(true);
    world.StepFrames(2);
    EXPECT_EQ(log.Folded(), "enter Untagged, stay Untagged");
    sphere.setTrigger(false);
    world.StepFrames(2);
    EXPECT_EQ(log.Folded(), "enter Untagged, stay Untagged, exit Untagged");
}

TEST(Triggers, OverlappingZonesTalkToEachOther) {
    World world;
    auto& a = test::AddZone(world, "PlayerInside", {-5, 0, -5}, {5, 3, 5});
    auto& b = test::AddZone(world, "Door", {4, 0, -1}, {6, 3, 1});
    auto& aLog = a.gameObject().AddComponent<TriggerLog>();
    auto& bLog = b.gameObject().AddComponent<TriggerLog>();
    world.StepFrames(1);
    EXPECT_EQ(aLog.Folded(), "enter Door");
    EXPECT_EQ(bLog.Folded(), "enter PlayerInside");
}

// Writes its calls to a log shared by a scene's components, so that the order across
// components and objects shows; `then` runs after each call.
class HookLog : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void(const char* what)> then;
    void OnTriggerEnter(Collider&) override { Note("enter"); }
    void OnTriggerStay(Collider&) override { Note("stay"); }
    void OnTriggerExit(Collider&) override { Note("exit"); }
    void Note(const char* what) {
        log->push_back(name + " " + what);
        if (then) then(what);
    }
};
class InheritedHookLog : public HookLog {};
class NoHooks : public Component {
  public:
    void Update() override {}
};
// Its hook is out of reach of the component's users, yet the engine calls it.
class PrivateStayLog : public Component {
  public:
    std::vector<std::string>* log = nullptr;

  private:
    void OnTriggerStay(Collider&) override { log->push_back("private stay"); }
};

TEST(Triggers, HooksAreCalledInComponentOrderAsComponentsComeGoAndSwitchOff) {
    World world;
    std::vector<std::string> log;
    auto& zone = test::AddZone(world, "Zone", {-1, 0, -1}, {1, 2, 1});
    GameObject& z = zone.gameObject();
    auto hook = [&](GameObject& o, const char* name) -> HookLog& {
        auto& h = o.AddComponent<HookLog>();
        h.log = &log;
        h.name = name;
        return h;
    };
    z.AddComponent<NoHooks>();
    HookLog& a = hook(z, "a");
    auto& b = z.AddComponent<InheritedHookLog>();
    b.log = &log;
    b.name = "b";
    z.AddComponent<PrivateStayLog>().log = &log;
    HookLog& adder = hook(z, "adder");
    HookLog& c = hook(z, "c");
    z.AddComponent<NoHooks>();
    GameObject& ball = world.CreateObject("ball");
    ball.transform().setPosition({0, 1, 0});
    ball.AddComponent<SphereCollider>().setRadius(0.3f);
    hook(ball, "ball");
    // On the first stay: `a` switches `c` off before its turn; `adder` destroys `b` and adds
    // `late`, which hears the same stay as it comes after `adder`.
    int aStays = 0, adderStays = 0;
    a.then = [&](const char* what) {
        if (std::string(what) == "stay" && aStays++ == 0) c.setEnabled(false);
    };
    adder.then = [&](const char* what) {
        if (std::string(what) != "stay" || adderStays++ != 0) return;
        world.Destroy(b);
        hook(z, "late");
    };
    world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "b enter", "adder enter", "c enter",
                                             "ball enter"}));
    log.clear();
    world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a stay", "b stay", "private stay", "adder stay",
                                             "late stay", "ball stay"}));
    log.clear();
    world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a stay", "private stay", "adder stay", "late stay",
                                             "ball stay"}));
    log.clear();
    c.setEnabled(true);
    ball.transform().setPosition({5, 1, 0});
    world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a exit", "adder exit", "c exit", "late exit",
                                             "ball exit"}));
}

}  // namespace
}  // namespace sy
