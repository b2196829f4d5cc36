#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SceneBuilders.h"
#include "platform/physics/SphereCollider.h"

namespace sy {
namespace {

glm::vec2 Yaw(float degrees) {
    // The x axis of an object turned about y (a positive turn takes +x towards -z).
    float r = glm::radians(degrees);
    return {std::cos(r), -std::sin(r)};
}

TEST(Shapes, OverlapTellsTouchingFromApart) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    const WorldShape unitBox = WorldShape::Box({0, 0, 0}, {1, 1, 1});
    const Case cases[] = {
        {"boxes side by side", unitBox, WorldShape::Box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"boxes sharing a slice", unitBox, WorldShape::Box({1.9f, 0, 0}, {1, 1, 1}), true},
        {"box over box", unitBox, WorldShape::Box({0, 2.1f, 0}, {1, 1, 1}), false},
        {"turned box reaching with its corner", unitBox,
         WorldShape::Box({2.3f, 0, 0}, {1, 1, 1}, Yaw(45)), true},
        {"turned box short of it", unitBox, WorldShape::Box({2.5f, 0, 0}, {1, 1, 1}, Yaw(45)),
         false},
        {"sphere near a box corner", unitBox, WorldShape::Sphere({1.6f, 0, 1.6f}, 0.8f), false},
        {"sphere short of a box's face", unitBox, WorldShape::Sphere({2.0f, 0, 0}, 0.8f), false},
        {"same sphere by a turned box's corner", WorldShape::Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
         WorldShape::Sphere({2.0f, 0, 0}, 0.8f), true},
        {"sphere on a face", unitBox, WorldShape::Sphere({0, 1.7f, 0}, 0.8f), true},
        {"upright capsule beside a box", unitBox,
         WorldShape::Capsule({1.6f, -3, 0}, {1.6f, 3, 0}, 0.5f), false},
        {"upright capsule into a box", unitBox,
         WorldShape::Capsule({1.4f, -3, 0}, {1.4f, 3, 0}, 0.5f), true},
        {"slanted capsule over a corner", unitBox, WorldShape::Capsule({0, 3, 2}, {2, 3, 0}, 0.5f),
         false},
        {"slanted capsule through a box", unitBox,
         WorldShape::Capsule({-3, 0.5f, 3}, {3, 0.5f, -3}, 0.2f), true},
        {"crossing capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         WorldShape::Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f), true},
        {"crossing capsules apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         WorldShape::Capsule({0, 0.7f, -2}, {0, 0.7f, 2}, 0.3f), false},
        {"capsule end by a sphere", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         WorldShape::Sphere({0, 2.9f, 0}, 0.5f), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({0, 0, 2.1f}, 1),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b, 0.0f), c.overlap) << c.name;
        EXPECT_EQ(Overlap(c.b, c.a, 0.0f), c.overlap) << c.name << " (swapped)";
    }
}

TEST(Shapes, ABoxFollowsItsObjectsTurnScaleAndParent) {
    World world;
    GameObject& parent = world.CreateObject("restaurant");
    parent.transform().setPosition({10, 2, 0});
    parent.transform().setLocalScale({2, 1, 1});
    GameObject& child = parent.CreateChild("counter");
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 90, 0});
    auto& box = child.AddComponent<BoxCollider>();
    box.size = {1, 1, 3};
    box.center = {0, 0.5f, 0};
    Aabb b = box.bounds();
    // Centre at parent + (2 × 1, 0.5, 0); turned a quarter, the long side runs along x,
    // stretched by the parent's x scale of 2.
    EXPECT_NEAR(b.Center().x, 12.0f, 1e-4f);
    EXPECT_NEAR(b.Center().y, 2.5f, 1e-4f);
    EXPECT_NEAR(b.max.x - b.min.x, 6.0f, 1e-3f);
    EXPECT_NEAR(b.max.z - b.min.z, 1.0f, 1e-3f);
}

// Colliders of every kind scattered over a field, some moving between frames.
struct RandomField {
    World world;
    std::vector<Collider*> colliders;
    std::mt19937 rng{12345};

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            std::string id = std::to_string(i);
            GameObject& o = world.CreateObject(id);
            o.setTag(id);
            o.transform().setPosition({Uniform(-40, 40), Uniform(0, 3), Uniform(-40, 40)});
            o.transform().setEulerAngles({0, Uniform(0, 360), 0});
            Collider* c = nullptr;
            switch (i % 4) {
                case 0: {
                    auto& b = o.AddComponent<BoxCollider>();
                    b.size = {Uniform(0.2f, 4), Uniform(0.2f, 3), Uniform(0.2f, 4)};
                    c = &b;
                    break;
                }
                case 1:
                    c = &o.AddComponent<SphereCollider>();
                    static_cast<SphereCollider*>(c)->radius = Uniform(0.2f, 2);
                    break;
                case 2: {
                    auto& cap = o.AddComponent<CapsuleCollider>();
                    cap.direction = int(Uniform(0, 2.99f));
                    cap.radius = Uniform(0.2f, 1);
                    cap.height = Uniform(0.5f, 4);
                    c = &cap;
                    break;
                }
                default:
                    c = &o.AddComponent<CharacterController>();
                    break;
            }
            c->isTrigger = i % 3 == 0 && i % 4 != 3;
            colliders.push_back(c);
        }
        // One zone larger than the grid is meant for.
        auto& big = test::AddZone(world, "Big", {-30, 0, -30}, {30, 2, 30});
        colliders.push_back(&big);
    }

    void Shuffle() {
        for (Collider* c : colliders)
            if (c->isCharacter())
                c->transform().setPosition(c->transform().position() +
                                           glm::vec3(Uniform(-1, 1), 0, Uniform(-1, 1)));
    }

    std::set<std::pair<Collider*, Collider*>> BruteForcePairs(float margin) const {
        std::set<std::pair<Collider*, Collider*>> pairs;
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                Collider* a = colliders[i];
                Collider* b = colliders[j];
                bool aTrigger = a->isTrigger && !a->isCharacter();
                bool bTrigger = b->isTrigger && !b->isCharacter();
                if (!aTrigger && !bTrigger) continue;
                if (Overlap(a->worldShape(), b->worldShape(), margin)) pairs.insert({a, b});
            }
        return pairs;
    }
};

// Counts its collider's current partners by what it is told.
class PartnerCount : public Component {
  public:
    std::set<Collider*> inside;
    void OnTriggerEnter(Collider& other) override { inside.insert(&other); }
    void OnTriggerExit(Collider& other) override { inside.erase(&other); }
};

TEST(Shapes, TheGridFindsExactlyThePairsABruteForceSearchFinds) {
    RandomField f;
    f.Build(400);
    std::vector<PartnerCount*> counts;
    for (Collider* c : f.colliders)
        counts.push_back(&c->gameObject().AddComponent<PartnerCount>());
    for (int frame = 0; frame < 5; ++frame) {
        f.world.Step();
        auto pairs = f.BruteForcePairs(0.01f);
        ASSERT_GT(pairs.size(), 100u);  // the field is crowded enough to mean something
        EXPECT_EQ(PhysicsWorld::Of(f.world).overlapCount(), int(pairs.size()));
        for (size_t i = 0; i < f.colliders.size(); ++i) {
            size_t expected = 0;
            for (auto& p : pairs)
                expected += p.first == f.colliders[i] || p.second == f.colliders[i];
            EXPECT_EQ(counts[i]->inside.size(), expected) << f.colliders[i]->tag();
        }
        f.Shuffle();
    }
}

// Casts rays near the field's colliders; each must hit what a search of them all hits.
// Returns the number of hits.
int CheckRaysAgainstBruteForce(RandomField& f, int rays) {
    auto& physics = PhysicsWorld::Of(f.world);
    int hits = 0;
    for (int i = 0; i < rays; ++i) {
        glm::vec3 origin(f.Uniform(-50, 50), f.Uniform(-1, 6), f.Uniform(-50, 50));
        // Most rays aim near some collider, so that nearest-of-many is put to the test.
        glm::vec3 target = f.colliders[size_t(i) % f.colliders.size()]->bounds().Center() +
                           glm::vec3(f.Uniform(-1, 1), f.Uniform(-1, 1), f.Uniform(-1, 1));
        glm::vec3 dir = i % 3 == 0 ? glm::vec3(0, -1, 0) : glm::normalize(target - origin);
        float maxDistance = i % 2 ? 1e30f : f.Uniform(1, 40);
        float best = maxDistance;
        Collider* expected = nullptr;
        for (Collider* c : f.colliders) {
            if (c->isTrigger && !c->isCharacter()) continue;
            ShapeRayHit h;
            if (Raycast(c->worldShape(), origin, dir, best, h) && h.distance <= best) {
                best = h.distance;
                expected = c;
            }
        }
        RaycastHit hit;
        bool found = physics.Raycast(origin, dir, maxDistance, hit);
        EXPECT_EQ(found, expected != nullptr) << "ray " << i;
        hits += found;
        if (found && expected) {
            EXPECT_NEAR(hit.distance, best, 1e-4f) << "ray " << i;
            EXPECT_EQ(hit.collider.get(), expected) << "ray " << i;
        }
    }
    return hits;
}

TEST(Shapes, GridRaysAgreeWithABruteForceSearch) {
    RandomField f;
    f.Build(300);
    f.world.Step();
    EXPECT_GT(CheckRaysAgainstBruteForce(f, 300), 100);
}

// Colliders that keep still for a while are looked up in the grid, the rest one by one; a
// collider that moves, grows or is new after the grid was built must be found all the same.
TEST(Shapes, CollidersAtRestMovedResizedOrNewAreFoundWhereTheyStandNow) {
    RandomField f;
    f.Build(200);
    auto& physics = PhysicsWorld::Of(f.world);
    std::vector<PartnerCount*> counts;
    auto count = [&](Collider* c) { counts.push_back(&c->gameObject().AddComponent<PartnerCount>()); };
    for (Collider* c : f.colliders)
        count(c);
    std::vector<WorldShape> blockers;
    for (int frame = 0; frame < 150; ++frame) {
        f.world.Step();
        if (frame % 10 == 9) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            auto pairs = f.BruteForcePairs(0.01f);
            EXPECT_EQ(physics.overlapCount(), int(pairs.size()));
            for (size_t i = 0; i < f.colliders.size(); ++i) {
                size_t expected = 0;
                for (auto& p : pairs)
                    expected += p.first == f.colliders[i] || p.second == f.colliders[i];
                EXPECT_EQ(counts[i]->inside.size(), expected) << f.colliders[i]->tag();
            }
            CheckRaysAgainstBruteForce(f, 40);
            // What can block a mover near some collider: every solid whose bounds reach it.
            for (int k = 0; k < 10; ++k) {
                Collider* near = f.colliders[size_t(f.Uniform(0, float(f.colliders.size() - 1)))];
                Aabb box = near->bounds().Expanded(1.0f);
                blockers.clear();
                physics.GatherBlockers(box, f.colliders[3]->gameObject(), blockers);
                size_t expected = 0;
                for (Collider* c : f.colliders)
                    expected += !c->isTrigger && !c->isCharacter() && c->bounds().Overlaps(box);
                EXPECT_EQ(blockers.size(), expected);
            }
        }
        f.Shuffle();
        // A few of the still ones move, turn or grow now and then; most stay put for long.
        if (frame % 7 == 0) {
            for (int k = 0; k < 6; ++k) {
                Collider* c = f.colliders[size_t(f.Uniform(0, float(f.colliders.size() - 2)))];
                if (c->isCharacter()) continue;
                Transform& t = c->transform();
                if (k % 3 == 0) t.setPosition(t.position() + glm::vec3(f.Uniform(-6, 6), 0, f.Uniform(-6, 6)));
                if (k % 3 == 1) t.setLocalScale(t.localScale() * f.Uniform(0.5f, 1.8f));
                if (k % 3 == 2) c->center += glm::vec3(f.Uniform(-3, 3), 0, f.Uniform(-3, 3));
            }
        }
        if (frame == 80) {
            size_t before = f.colliders.size();
            f.Build(40);
            for (size_t i = before; i < f.colliders.size(); ++i)
                count(f.colliders[i]);
        }
    }
}

}  // namespace
}  // namespace sy
