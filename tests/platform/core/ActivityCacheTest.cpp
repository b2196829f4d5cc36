#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/World.h"

namespace sy {
namespace {

// What isActiveAndEnabled meant before components kept a copy of their object's activity: the
// component is enabled and every object up the chain is active.
bool DirectlyActive(const Component& c) {
    if (!c.enabled()) return false;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

std::mt19937* rng = nullptr;
std::vector<GameObject*>* everyone = nullptr;

GameObject& AnyObject() {
    return *(*everyone)[std::uniform_int_distribution<size_t>(0, everyone->size() - 1)(*rng)];
}

// Flips some object's activity from inside the activity callbacks, as game code does (a panel
// that hides its sibling when shown), so that the copies are checked across re-entry too.
struct Flipper : Component {
    void OnEnable() override { MaybeFlip(); }
    void OnDisable() override { MaybeFlip(); }
    void MaybeFlip() {
        if (!rng || depth > 2 || std::uniform_int_distribution<int>(0, 5)(*rng) != 0) return;
        ++depth;
        GameObject& o = AnyObject();
        o.SetActive(!o.activeSelf());
        --depth;
    }
    static inline int depth = 0;
};
struct Plain : Component {};

TEST(ActivityCacheTest, KeptActivityMatchesAWalkUpTheChainAfterRandomEdits) {
    World world;
    std::mt19937 random(1223);
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    rng = &random;
    everyone = &objects;
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto addComponent = [&](GameObject& o) {
        if (pick(2))
            components.push_back(&o.AddComponent<Flipper>());
        else
            components.push_back(&o.AddComponent<Plain>());
    };
    for (int i = 0; i < 30; ++i) {
        GameObject* parent = objects.empty() || pick(5) == 0 ? nullptr : &AnyObject();
        GameObject& o = world.CreateObject("o", parent);
        objects.push_back(&o);
        addComponent(o);
    }
    for (int step = 0; step < 800; ++step) {
        GameObject& o = AnyObject();
        switch (pick(5)) {
            case 0:
            case 1: o.SetActive(!o.activeSelf()); break;
            case 2: {
                Component& c = *components[size_t(pick(int(components.size())))];
                c.setEnabled(!c.enabled());
                break;
            }
            case 3: {
                GameObject* to = pick(4) == 0 ? nullptr : &AnyObject();
                if (to == &o || (to && to->IsChildOf(o))) to = nullptr;
                o.SetParent(to);
                break;
            }
            default: addComponent(o); break;
        }
        for (size_t i = 0; i < components.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", component " << i);
            ASSERT_EQ(components[i]->isActiveAndEnabled(), DirectlyActive(*components[i]));
        }
    }
    rng = nullptr;
    everyone = nullptr;
}

TEST(ActivityCacheTest, DestroyedComponentIsInactiveAtOnceAndInstancesWakeActive) {
    World world;
    GameObject& o = world.CreateObject("o");
    Plain& doomed = o.AddComponent<Plain>();
    world.Destroy(doomed);
    EXPECT_FALSE(doomed.isActiveAndEnabled());

    // Built inactive and shown at the end: every component of the copy reads active.
    Template tmpl("t", [](GameObject& root) {
        root.AddComponent<Plain>();
        root.CreateChild("child").AddComponent<Plain>();
    });
    GameObject& copy = world.Instantiate(tmpl);
    EXPECT_TRUE(copy.GetComponent<Plain>()->isActiveAndEnabled());
    EXPECT_TRUE(copy.child(0).GetComponent<Plain>()->isActiveAndEnabled());
}

}  // namespace
}  // namespace sy
