#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
    box.setSize({1, 1, 3});
    box.setCenter({0, 0.5f, 0});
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
                    b.setSize({Uniform(0.2f, 4), Uniform(0.2f, 3), Uniform(0.2f, 4)});
                    c = &b;
                    break;
                }
                case 1:
                    c = &o.AddComponent<SphereCollider>();
                    static_cast<SphereCollider*>(c)->setRadius(Uniform(0.2f, 2));
                    break;
                case 2: {
                    auto& cap = o.AddComponent<CapsuleCollider>();
                    cap.setDirection(int(Uniform(0, 2.99f)));
                    cap.setRadius(Uniform(0.2f, 1));
                    cap.setHeight(Uniform(0.5f, 4));
                    c = &cap;
                    break;
                }
                default:
                    c = &o.AddComponent<CharacterController>();
                    break;
            }
            c->setTrigger(i % 3 == 0 && i % 4 != 3);
            colliders.push_back(c);
        }
        // One zone larger than the grid is meant for.
        auto& big = test::AddZone(world, "Big", {-30, 0, -30}, {30, 2, 30});
        colliders.push_back(&big);
    }

    // About half the movers take a step; the others stand still.
    void Shuffle() {
        for (Collider* c : colliders)
            if (c->isCharacter() && Uniform(0, 1) < 0.5f)
                c->transform().setPosition(c->transform().position() +
                                           glm::vec3(Uniform(-1, 1), 0, Uniform(-1, 1)));
    }

    // Pairs of the colliders taking part now, each as (earlier in the list, later).
    std::set<std::pair<Collider*, Collider*>> BruteForcePairs(float margin) const {
        std::set<std::pair<Collider*, Collider*>> pairs;
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                Collider* a = colliders[i];
                Collider* b = colliders[j];
                if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
                bool aTrigger = a->isTrigger() && !a->isCharacter();
                bool bTrigger = b->isTrigger() && !b->isCharacter();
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
            if (!c->isActiveAndEnabled() || (c->isTrigger() && !c->isCharacter())) continue;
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

// Writes down what its collider is told, in order, until the test has looked.
class PairEvents : public Component {
  public:
    enum Kind { Exit, Enter, Stay };
    std::vector<std::pair<Kind, Collider*>> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back({Enter, &other}); }
    void OnTriggerStay(Collider& other) override { heard.push_back({Stay, &other}); }
    void OnTriggerExit(Collider& other) override { heard.push_back({Exit, &other}); }
};

using PairSet = std::set<std::pair<Collider*, Collider*>>;

std::set<Collider*> PartnersOf(const PairSet& pairs, Collider* c) {
    std::set<Collider*> out;
    for (auto& [a, b] : pairs) {
        if (a == c) out.insert(b);
        if (b == c) out.insert(a);
    }
    return out;
}

// What one step must have told `c`, from the pairs before and after it: stays for the pairs
// kept, enters for the new, exits for the lost unless the other (or `c`) left quietly, by
// being switched off or destroyed, since the step before.
void ExpectEventsOfAStep(Collider* c, PairEvents& log, const PairSet& before, const PairSet& now,
                         const std::set<Collider*>& leftQuietly) {
    std::set<Collider*> was = leftQuietly.count(c) ? std::set<Collider*>{} : PartnersOf(before, c);
    std::set<Collider*> is = PartnersOf(now, c);
    std::multiset<Collider*> heard[3], expected[3];
    int last = PairEvents::Exit;
    for (auto& [kind, other] : log.heard) {
        EXPECT_GE(kind, last) << "exits, then enters, then stays";
        last = kind;
        heard[kind].insert(other);
    }
    for (Collider* o : is)
        expected[was.count(o) && !leftQuietly.count(o) ? PairEvents::Stay : PairEvents::Enter]
            .insert(o);
    for (Collider* o : was)
        if (!is.count(o) && !leftQuietly.count(o)) expected[PairEvents::Exit].insert(o);
    EXPECT_EQ(heard[PairEvents::Exit], expected[PairEvents::Exit]);
    EXPECT_EQ(heard[PairEvents::Enter], expected[PairEvents::Enter]);
    EXPECT_EQ(heard[PairEvents::Stay], expected[PairEvents::Stay]);
    log.heard.clear();
}

// Colliders that keep still for a while are looked up in the grid and their pairs kept, the
// rest searched each step; colliders that move (themselves or with what carries them), grow,
// turn trigger, change carrier, are switched off and on, destroyed or new after the grid was
// built must be found all the same, and every step's events must be those of a brute-force
// search.
TEST(Shapes, CollidersAtRestMovedResizedOrNewAreFoundWhereTheyStandNow) {
    RandomField f;
    f.Build(200);
    // Plain objects that some colliders hang from, one carried by another.
    std::vector<GameObject*> carriers;
    for (int i = 0; i < 4; ++i) {
        GameObject& c =
            i == 3 ? carriers[0]->CreateChild("carrier") : f.world.CreateObject("carrier");
        c.transform().setPosition({f.Uniform(-30, 30), 0, f.Uniform(-30, 30)});
        carriers.push_back(&c);
    }
    for (size_t i = 4; i < f.colliders.size(); i += 4)
        if (!f.colliders[i]->isCharacter())
            f.colliders[i]->gameObject().SetParent(carriers[i / 4 % carriers.size()], true);
    auto& physics = PhysicsWorld::Of(f.world);
    std::map<Collider*, PairEvents*> logs;
    auto listen = [&](Collider* c) { logs[c] = &c->gameObject().AddComponent<PairEvents>(); };
    for (Collider* c : f.colliders)
        listen(c);
    PairSet before;
    std::set<Collider*> leftQuietly;  // since the step before
    std::vector<Collider*> switchedOff, dying;
    std::vector<WorldShape> blockers;
    // Never changed, so that the blocker search has a mover to speak for.
    Collider* mover = f.colliders[3];
    auto pick = [&] {
        for (;;) {
            Collider* c = f.colliders[size_t(f.Uniform(4, float(f.colliders.size() - 1)))];
            if (c->isActiveAndEnabled() && !c->isCharacter()) return c;
        }
    };
    for (int frame = 0; frame < 160; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Nothing moves during a step: the pairs where things stand now are the step's.
        PairSet now = f.BruteForcePairs(0.01f);
        f.world.Step();
        // Objects destroyed before the step took part in it and are gone after it: their
        // pairs end quietly.
        for (Collider* c : dying) {
            std::erase(f.colliders, c);
            logs.erase(c);
        }
        for (auto& [c, log] : logs)
            if (c->isActiveAndEnabled()) ExpectEventsOfAStep(c, *log, before, now, leftQuietly);
        leftQuietly.clear();
        leftQuietly.insert(dying.begin(), dying.end());
        dying.clear();
        EXPECT_EQ(physics.overlapCount(), int(std::count_if(now.begin(), now.end(), [&](auto& p) {
                      return !leftQuietly.count(p.first) && !leftQuietly.count(p.second);
                  })));
        before = now;
        if (frame % 10 == 9) {
            CheckRaysAgainstBruteForce(f, 40);
            // What can block a mover near some collider: every solid whose bounds reach it.
            for (int k = 0; k < 10; ++k) {
                Collider* near = f.colliders[size_t(f.Uniform(0, float(f.colliders.size() - 1)))];
                Aabb box = near->bounds().Expanded(1.0f);
                blockers.clear();
                physics.GatherBlockers(box, mover->gameObject(), blockers);
                size_t expected = 0;
                for (Collider* c : f.colliders)
                    expected += c->isActiveAndEnabled() && !c->isTrigger() && !c->isCharacter() &&
                                c->bounds().Overlaps(box);
                EXPECT_EQ(blockers.size(), expected);
            }
        }
        f.Shuffle();
        // A few of the still ones change now and then; most stay put for long.
        if (frame % 7 == 0) {
            for (int k = 0; k < 10; ++k) {
                Collider* c = pick();
                Transform& t = c->transform();
                switch (k) {
                    case 8: {
                        // What hangs from a carrier moves with it, whether it was read or not.
                        GameObject& carrier = *carriers[size_t(f.Uniform(0, 3.99f))];
                        if (frame % 2) {
                            carrier.transform().setPosition(
                                carrier.transform().position() +
                                glm::vec3(f.Uniform(-4, 4), 0, f.Uniform(-4, 4)));
                        } else {
                            carrier.transform().setEulerAngles({0, f.Uniform(0, 360), 0});
                        }
                        break;
                    }
                    case 9: {
                        // A new carrier (or none), where it stands or carried off with its
                        // local values.
                        size_t to = size_t(f.Uniform(0, 4.99f));
                        c->gameObject().SetParent(to < carriers.size() ? carriers[to] : nullptr,
                                                  frame % 3 != 0);
                        break;
                    }
                    case 0:
                    case 1:
                        t.setPosition(t.position() +
                                      glm::vec3(f.Uniform(-6, 6), 0, f.Uniform(-6, 6)));
                        break;
                    case 2:
                        t.setLocalScale(t.localScale() * f.Uniform(0.5f, 1.8f));
                        break;
                    case 3:
                        c->setCenter(c->center() +
                                     glm::vec3(f.Uniform(-3, 3), 0, f.Uniform(-3, 3)));
                        break;
                    case 4:
                        c->setTrigger(!c->isTrigger());
                        break;
                    case 5:
                        // Switched off, on again a few frames later or at once.
                        if (frame % 2) {
                            c->gameObject().SetActive(false);
                        } else {
                            c->setEnabled(false);
                        }
                        switchedOff.push_back(c);
                        leftQuietly.insert(c);
                        break;
                    case 6:
                        if (!std::count(dying.begin(), dying.end(), c)) {
                            f.world.Destroy(c->gameObject());
                            dying.push_back(c);
                        }
                        break;
                    default:
                        // Its turn mirrored: the same bounds, but another shape for a box or a
                        // lying capsule.
                        t.setRotation(glm::conjugate(t.rotation()));
                        break;
                }
            }
        }
        if (frame % 7 == 3 || frame % 7 == 0) {
            for (Collider* c : switchedOff) {
                c->gameObject().SetActive(true);
                c->setEnabled(true);
                leftQuietly.insert(c);
            }
            switchedOff.clear();
        }
        if (frame == 80) {
            size_t before = f.colliders.size();
            f.Build(40);
            for (size_t i = before; i < f.colliders.size(); ++i)
                listen(f.colliders[i]);
        }
    }
}

}  // namespace
}  // namespace sy
