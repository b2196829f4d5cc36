/*
 * Checks the object tree: how transforms combine through parents, how reparenting treats them, and
 * how children, activity and components are looked up. Each test builds a small tree in its own
 * world with numbers that can be worked out by hand. Destroyed components drop out of lookups at
 * once, while a later frame finishes the removal.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <vector>

#include "platform/core/World.h"

namespace sy {
namespace {

// Compares each axis within 0.0001, since rotations and scales leave small rounding errors.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class HierarchyTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(HierarchyTest, WorldValuesComeThroughTheParentChain) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    GameObject& child = parent.CreateChild("child");
    child.transform().setLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y points along +X, doubled by the scale.
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.transform().lossyScale(), glm::vec3(2.0f)));
    child.transform().setPosition({10, 0, -4});
    // The target is (0, 0, -4) from the parent. Undoing the 90 degree turn makes that (4, 0, 0),
    // and undoing the scale of 2 gives (2, 0, 0).
    EXPECT_TRUE(Near(child.transform().localPosition(), {2, 0, 0}));
}

TEST_F(HierarchyTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    GameObject& a = world.CreateObject("a");
    a.transform().setLocalPosition({5, 0, 0});
    GameObject& b = world.CreateObject("b");
    b.transform().setLocalPosition({0, 3, 0});
    b.transform().setLocalScale(glm::vec3(0.5f));
    GameObject& item = a.CreateChild("item");
    item.transform().setLocalPosition({1, 0, 0});

    // With true the item stays where it is in the world, so its local values must be recomputed
    // for the new parent.
    item.SetParent(&b, true);
    EXPECT_TRUE(Near(item.transform().position(), {6, 0, 0}));
    EXPECT_TRUE(Near(item.transform().lossyScale(), glm::vec3(1.0f)));
    EXPECT_EQ(item.parent(), &b);
    EXPECT_EQ(a.childCount(), 0);

    // From the world position (6, 0, 0), taking off b's (0, 3, 0) and dividing by its scale of 0.5
    // gives (12, -6, 0). The local scale becomes 1 / 0.5 = 2 in the same way.
    EXPECT_TRUE(Near(item.transform().localPosition(), {12, -6, 0}));

    // With false the local values are kept and the item moves instead: a's offset of 5 puts it at
    // x = 17.
    item.SetParent(&a, false);
    EXPECT_TRUE(Near(item.transform().localPosition(), {12, -6, 0}));
    EXPECT_TRUE(Near(item.transform().localScale(), glm::vec3(2.0f)));
    EXPECT_TRUE(Near(item.transform().position(), {17, -6, 0}));

    item.SetParent(nullptr, true);
    EXPECT_EQ(item.parent(), nullptr);
    EXPECT_TRUE(Near(item.transform().position(), {17, -6, 0}));
    EXPECT_TRUE(Near(item.transform().localScale(), glm::vec3(2.0f)));
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndAreFoundByNameOrPath) {
    GameObject& root = world.CreateObject("root");
    root.CreateChild("first");
    GameObject& second = root.CreateChild("second");
    second.CreateChild("deep");
    root.CreateChild("third");
    EXPECT_EQ(root.child(1).name(), "second");
    EXPECT_EQ(root.FindChild("second/deep"), second.FindChild("deep"));
    // A plain name matches direct children only; deeper objects need a path or FindDescendant.
    EXPECT_EQ(root.FindChild("deep"), nullptr);
    EXPECT_EQ(root.FindDescendant("deep")->name(), "deep");
    // An index of -1 means last, so the order becomes first, third, second.
    second.SetSiblingIndex(-1);
    EXPECT_EQ(root.child(2).name(), "second");
    EXPECT_EQ(root.transform().Find("second/deep")->gameObject().name(), "deep");
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& a = world.CreateObject("a");
    GameObject& b = a.CreateChild("b");
    GameObject& c = b.CreateChild("c");
    b.SetActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    // The object's own flag stays true throughout; only the chain above it changes, and activity
    // must follow each move at once.
    c.SetParent(&a);
    EXPECT_TRUE(c.activeInHierarchy());
    c.SetParent(&b);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_EQ(world.Find("c"), nullptr);  // finding sees active objects only
}

// Components of final classes are found by their own class, the others by a cast;
// both must answer alike: the first live match in component order, none for a look-alike.
struct Base : Component {};
struct Leaf final : Base {
    int n = 0;
};
struct Other final : Component {};
struct Open : Base {};

TEST_F(HierarchyTest, ComponentLookupsOfFinalAndOpenClassesAgree) {
    GameObject& o = world.CreateObject("o");
    EXPECT_EQ(o.GetComponent<Leaf>(), nullptr);
    // The other classes are added first, so a lookup that merely took the first component, or any
    // relative of Base, would be caught.
    o.AddComponent<Open>();
    o.AddComponent<Other>();
    Leaf& first = o.AddComponent<Leaf>();
    first.n = 1;
    Leaf& second = o.AddComponent<Leaf>();
    second.n = 2;
    EXPECT_EQ(o.GetComponent<Leaf>(), &first);
    EXPECT_EQ(o.GetComponents<Leaf>(), (std::vector<Leaf*>{&first, &second}));
    EXPECT_EQ(o.GetComponents<Base>().size(), 3u);  // Open and both leaves
    EXPECT_NE(o.GetComponent<Other>(), nullptr);

    // From here on the reference must not be used after the next frame, when the removal is
    // completed.
    world.Destroy(first);  // pending: no longer found
    EXPECT_EQ(o.GetComponent<Leaf>(), &second);
    world.Step();
    EXPECT_EQ(o.GetComponents<Leaf>(), (std::vector<Leaf*>{&second}));

    GameObject& child = o.CreateChild("child");
    child.AddComponent<Open>();
    EXPECT_EQ(child.GetComponent<Leaf>(), nullptr);
    // The child's own Open shares only the base class, so the search has to go on to the parent.
    EXPECT_EQ(child.GetComponentInParent<Leaf>(), &second);
    EXPECT_EQ(o.GetComponentsInChildren<Leaf>(), (std::vector<Leaf*>{&second}));
}

// Depth first, each object before its children; a kept buffer loses what it held.
TEST_F(HierarchyTest, ComponentsInChildrenIntoAKeptBufferAreTheListReturned) {
    GameObject& root = world.CreateObject("root");
    Leaf& a = root.AddComponent<Leaf>();
    GameObject& first = root.CreateChild("first");
    Leaf& b = first.AddComponent<Leaf>();
    Leaf& c = first.CreateChild("grandchild").AddComponent<Leaf>();
    GameObject& hidden = root.CreateChild("hidden");
    Leaf& d = hidden.AddComponent<Leaf>();
    hidden.SetActive(false);

    // Five stale entries are more than the four results, so appending to the buffer or overwriting
    // only its front would both show.
    std::vector<Leaf*> kept{&d, &d, &d, &d, &d};  // left from an earlier call
    root.GetComponentsInChildren(kept, true);
    EXPECT_EQ(kept, (std::vector<Leaf*>{&a, &b, &c, &d}));
    EXPECT_EQ(kept, root.GetComponentsInChildren<Leaf>(true));
    // Without the flag, inactive objects are skipped, which drops d.
    root.GetComponentsInChildren(kept);
    EXPECT_EQ(kept, (std::vector<Leaf*>{&a, &b, &c}));
    EXPECT_EQ(kept, root.GetComponentsInChildren<Leaf>());
}

TEST_F(HierarchyTest, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(0, 270, 0),
                        glm::vec3(350, 10, 5), glm::vec3(80, 200, 300)}) {
        glm::vec3 back = QuatToEuler(EulerToQuat(e));
        // Rotations are compared instead of angles, because different angle triples can describe
        // the same turn, such as 350 and -10 degrees.
        glm::quat q1 = EulerToQuat(e), q2 = EulerToQuat(back);
        // A quaternion and its negative are the same rotation, hence the absolute value; for unit
        // quaternions a result of 1 means they agree.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
}  // namespace sy
