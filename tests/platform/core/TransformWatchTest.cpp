/*
 * Drives a transform's change watch: a caller hands `Watch` a list and a token, and the first
 * change that may alter the leaf's world values appends the token and ends the watch. One table
 * runs each action on a fresh `Family`, with the leaf's matrix read beforehand and without, and
 * holds the list against the table and against `changeCount()`. A second test takes a single
 * transform through listing, watching again and `Unwatch`.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace sy {
namespace {

// A watched leaf under two ancestors, with a sibling tree beside it to move it into.
struct Family {
    // The references below are taken from `world` as they are initialised, and members initialise
    // in declaration order, so it has to stay first.
    World world;
    GameObject& grandparent = world.CreateObject("grandparent");
    GameObject& parent = grandparent.CreateChild("parent");
    GameObject& leaf = parent.CreateChild("leaf");
    GameObject& other = world.CreateObject("other");
    std::vector<std::uint32_t> listed;
};

struct WatchCase {
    const char* name;
    std::function<void(Family&)> act;     // after the watch starts
    std::vector<std::uint32_t> expected;  // when the leaf's values were read before it
};

TEST(TransformWatch, ListsTheTokenOnceWhenTheWorldValuesMayHaveChanged) {
    // Keeping the world position under a new parent still expects 7: the token says the values may
    // have changed, not that they did.
    const std::vector<WatchCase> cases = {
        {"own moves, many",
         [](Family& f) {
             // Four changes in all, three moves and a scale, yet one 7, because the first ends the
             // watch.
             for (int i = 1; i <= 3; ++i)
                 f.leaf.transform().setLocalPosition({float(i), 0, 0});
             f.leaf.transform().setLocalScale({2, 2, 2});
         },
         {7}},
        {"a grandparent turned",
         [](Family& f) {
             f.grandparent.transform().setEulerAngles({0, 90, 0});
         },
         {7}},
        {"a grandparent moved twice",
         [](Family& f) {
             f.grandparent.transform().setPosition({1, 0, 0});
             f.grandparent.transform().setPosition({2, 0, 0});
         },
         {7}},
        {"a new parent, world position kept",
         [](Family& f) { f.leaf.SetParent(&f.other, true); },
         {7}},
        {"a new parent, local values kept",
         [](Family& f) { f.leaf.SetParent(&f.other, false); },
         {7}},
        {"its parent given a new parent",
         [](Family& f) { f.parent.SetParent(&f.other, false); },
         {7}},
        {"the held values written again",
         [](Family& f) {
             Transform& t = f.leaf.transform();
             t.setLocalPosition(t.localPosition());
             t.setLocalRotation(t.localRotation());
             t.setLocalScale(t.localScale());
         },
         {}},
        {"a sibling tree moved",
         [](Family& f) {
             f.other.transform().setPosition({5, 0, 0});
         },
         {}},
        {"destroyed unmoved",
         [](Family& f) {
             f.world.Destroy(f.leaf);
             f.world.Step();
         },
         {}},
        {"moved, then destroyed",
         [](Family& f) {
             f.leaf.transform().setPosition({9, 0, 0});
             f.world.Destroy(f.leaf);
             f.world.Step();
         },
         {7}},
    };
    for (const WatchCase& c : cases) {
        // What a watcher caches was derived from values it read; a leaf never read since it
        // was set may be changed again without its count moving, and then lists nothing.
        for (bool read : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (read ? ", read" : ", never read"));
            Family f;
            // The two trees stand apart, so keeping local values under a new parent really moves
            // the leaf, from under (0, 0, 4) to under (-3, 1, 0).
            f.other.transform().setPosition({-3, 1, 0});
            f.grandparent.transform().setPosition({0, 0, 4});
            if (read) (void)f.leaf.transform().localToWorldMatrix();
            const Transform& leaf = f.leaf.transform();
            const std::uint64_t count = leaf.changeCount();
            f.leaf.transform().Watch(f.listed, 7);
            // Taken before `act`, since two cases destroy the leaf: `leaf` may be read afterwards
            // only while this still holds.
            Ref<GameObject> alive(f.leaf);
            c.act(f);
            if (read) {
                EXPECT_EQ(f.listed, c.expected);
            }
            // Applies to unread leaves too: a single 7 if the count moved, however far, and an
            // empty list if it did not.
            if (alive) {
                const std::vector<std::uint32_t> grew = {7}, kept = {};
                EXPECT_EQ(f.listed, leaf.changeCount() != count ? grew : kept);
            }
        }
    }
}

TEST(TransformWatch, EndsWhenItListsAndStartsAgainOnlyWhenAsked) {
    Family f;
    Transform& t = f.leaf.transform();
    t.Watch(f.listed, 3);
    EXPECT_EQ(t.watchList(), &f.listed);
    EXPECT_EQ(t.watchToken(), 3u);
    t.setPosition({1, 0, 0});
    // A null list marks the watch as over, so the two moves that follow leave the single 3 as it
    // is.
    EXPECT_EQ(t.watchList(), nullptr);
    t.setPosition({2, 0, 0});
    f.parent.transform().setPosition({0, 1, 0});
    EXPECT_EQ(f.listed, std::vector<std::uint32_t>{3});
    // Read and watched again, as a watcher does once it has looked, it lists again.
    (void)t.localToWorldMatrix();
    t.Watch(f.listed, 4);
    f.grandparent.transform().setEulerAngles({0, 30, 0});
    // Watching again does not clear the list; the new token goes after the old one.
    EXPECT_EQ(f.listed, (std::vector<std::uint32_t>{3, 4}));
    // Ended unannounced, it lists nothing.
    (void)t.localToWorldMatrix();
    t.Watch(f.listed, 5);
    t.Unwatch();
    t.setPosition({9, 0, 0});
    EXPECT_EQ(t.watchList(), nullptr);
    EXPECT_EQ(f.listed, (std::vector<std::uint32_t>{3, 4}));
}

}  // namespace
}  // namespace sy
