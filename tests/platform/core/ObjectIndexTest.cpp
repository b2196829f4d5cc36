/*
 * Compares the world's lookups by tag and name with a plain recursive walk of the scene, which
 * serves as the reference. A seeded generator picks changes that create, rename, retag, toggle,
 * destroy or re-parent objects, and after each one the lookups are checked for every tag and name
 * in use. Objects are held through handles, since destroying one also takes its descendants.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sy {
namespace {

// The active objects with a tag or a name, by a walk of the whole scene.
void Walk(const GameObject& o, std::vector<const GameObject*>& out) {
    // The whole subtree can be skipped, because nothing below an inactive object is active in the
    // hierarchy.
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i)
        Walk(o.child(i), out);
}

std::vector<const GameObject*> ActiveObjectsOf(const World& world) {
    std::vector<const GameObject*> out;
    for (int i = 0; i < world.rootCount(); ++i)
        Walk(world.root(i), out);
    return out;
}

TEST(ObjectIndex, LookupsByTagAndNameAgreeWithAWalkOfTheSceneAfterRandomChanges) {
    World world;
    // The fixed seed gives the same changes on each run, so the step number in a failure message
    // can be reproduced.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::vector<std::string> names{"a", "b", "c", "d"};
    const std::vector<std::string> tags{"Untagged", "x", "y", "z"};
    std::vector<Ref<GameObject>> objects;
    auto any = [&]() -> GameObject* {
        // Drops the handles whose objects have died, so the pick is among live ones; with none
        // left the result is null.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
        return objects.empty() ? nullptr : objects[size_t(pick(int(objects.size())))].get();
    };
    auto create = [&] {
        // About one object in three becomes a root, and the others go under a random live object.
        GameObject* parent = pick(3) == 0 ? nullptr : any();
        GameObject& o = world.CreateObject(names[size_t(pick(4))], parent);
        o.setTag(tags[size_t(pick(4))]);
        objects.emplace_back(o);
    };
    for (int i = 0; i < 40; ++i)
        create();
    for (int step = 0; step < 400; ++step) {
        GameObject* o = any();
        switch (pick(6)) {
            case 0: create(); break;
            case 1: if (o) o->setName(names[size_t(pick(4))]); break;
            case 2: if (o) o->setTag(tags[size_t(pick(4))]); break;
            case 3: if (o) o->SetActive(!o->activeSelf()); break;
            case 4:
                if (o) world.Destroy(*o);
                // Destroy waits for the end of the frame, so the step completes it before the
                // comparison.
                world.Step();
                break;
            default:
                // Skips the object itself and its descendants, which would turn the hierarchy into
                // a loop.
                if (GameObject* to = any(); o && to != o && !(to && to->IsChildOf(*o)))
                    o->SetParent(to);
        }
        SCOPED_TRACE(testing::Message() << "step " << step);
        std::vector<const GameObject*> active = ActiveObjectsOf(world);
        for (const std::string& tag : tags) {
            // Multisets ignore the order of the results but still fail if a lookup returns an
            // object twice.
            std::multiset<const GameObject*> walked, found, looped;
            for (const GameObject* a : active)
                if (a->CompareTag(tag)) walked.insert(a);
            for (GameObject* f : world.FindGameObjectsWithTag(tag))
                found.insert(f);
            ASSERT_EQ(found, walked) << tag;
            if (tag == "Untagged") continue;
            for (GameObject* f : world.ActiveWithTag(tag))
                looped.insert(f);
            ASSERT_EQ(looped, walked) << tag;
        }
        for (const std::string& name : names) {
            // Several objects may share a name and Find may return whichever it likes, so only its
            // existence, name and active state are checked.
            bool exists = std::any_of(active.begin(), active.end(),
                                      [&](const GameObject* a) { return a->name() == name; });
            GameObject* found = world.Find(name);
            ASSERT_EQ(found != nullptr, exists) << name;
            if (found) {
                ASSERT_EQ(found->name(), name);
                ASSERT_TRUE(found->activeInHierarchy());
            }
        }
    }
}

}  // namespace
}  // namespace sy
