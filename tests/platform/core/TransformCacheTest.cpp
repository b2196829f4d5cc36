#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <cmath>
#include <random>
#include <vector>

#include "platform/core/World.h"

namespace sy {
namespace {

// World values by a walk up the parent chain on every read, as the engine computed them before
// it kept them: the cached values must equal these to the last bit.
glm::mat4 DirectMatrix(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                      glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? DirectMatrix(*t.parent()) * local : local;
}
glm::vec3 DirectPosition(const Transform& t) {
    return t.parent() ? glm::vec3(DirectMatrix(*t.parent()) * glm::vec4(t.localPosition(), 1.0f))
                      : t.localPosition();
}
glm::quat DirectRotation(const Transform& t) {
    return t.parent() ? glm::normalize(DirectRotation(*t.parent()) * t.localRotation())
                      : t.localRotation();
}
glm::vec3 DirectScale(const Transform& t) {
    return t.parent() ? DirectScale(*t.parent()) * t.localScale() : t.localScale();
}

class TransformCacheTest : public ::testing::Test {
  protected:
    World world;
    std::mt19937 rng{20261223};
    std::vector<GameObject*> objects;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 Vec(float lo, float hi) { return {Uniform(lo, hi), Uniform(lo, hi), Uniform(lo, hi)}; }
    GameObject& Any() { return *objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)]; }

    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* parent = objects.empty() || Uniform(0, 1) < 0.15f ? nullptr : &Any();
            GameObject& o = world.CreateObject(std::to_string(i), parent);
            o.transform().setLocalPosition(Vec(-5, 5));
            o.transform().setLocalEulerAngles(Vec(0, 360));
            o.transform().setLocalScale(Vec(0.5f, 2.0f));
            objects.push_back(&o);
        }
    }

    // One random edit of the object; re-parenting never makes a cycle.
    void RandomEdit(Transform& t) {
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
            case 0: t.setLocalPosition(Vec(-5, 5)); break;
            case 1: t.setLocalRotation(glm::quat(Vec(-3, 3))); break;
            case 2: t.setLocalScale(Vec(0.5f, 2.0f)); break;
            case 3: t.setPosition(Vec(-20, 20)); break;
            case 4: t.setRotation(glm::quat(Vec(-3, 3))); break;
            case 5: t.Rotate(Vec(-90, 90)); break;
            case 6: t.LookAt(Vec(-20, 20)); break;
            case 7: t.Translate(Vec(-1, 1)); break;
            case 8: {
                // What game code does every frame: writes back the values already held.
                t.setLocalPosition(t.localPosition());
                t.setLocalRotation(t.localRotation());
                t.setLocalScale(t.localScale());
                break;
            }
            default: {
                GameObject& o = t.gameObject();
                GameObject* to = Uniform(0, 1) < 0.2f ? nullptr : &Any();
                if (to == &o || (to && to->IsChildOf(o))) to = nullptr;
                o.SetParent(to, Uniform(0, 1) < 0.5f);
            }
        }
    }
};

TEST_F(TransformCacheTest, CachedWorldValuesMatchAWalkUpTheChainAfterRandomEdits) {
    Build(40);
    for (int step = 0; step < 600; ++step) {
        std::vector<std::uint64_t> before;
        std::vector<glm::mat4> matrices;
        // What a cache of a derived value holds: the values it read and the count beside them.
        for (GameObject* o : objects) {
            matrices.push_back(o->transform().localToWorldMatrix());
            before.push_back(o->transform().changeCount());
        }
        // A few edits, often of one object in a row, with reads of a few objects between: of
        // single parts (derived alone) or of the whole, so that cached, partly cached and stale
        // objects mix.
        GameObject& focus = Any();
        const int edits = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int e = 0; e < edits; ++e) {
            RandomEdit(Uniform(0, 1) < 0.6f ? focus.transform() : Any().transform());
            for (int r = 0; r < 2; ++r) {
                const Transform& t = Uniform(0, 1) < 0.5f ? focus.transform() : Any().transform();
                switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
                    case 0: (void)t.position(); break;
                    case 1: (void)t.rotation(); break;
                    case 2: (void)t.lossyScale(); break;
                    default: (void)t.localToWorldMatrix(); break;
                }
            }
        }
        // Every other step the parts are checked before the whole is, so that they are read
        // from partly refreshed objects.
        const bool partsFirst = step % 2 == 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            const Transform& t = objects[i]->transform();
            SCOPED_TRACE(testing::Message() << "step " << step << ", object " << objects[i]->name());
            if (!partsFirst) {
                ASSERT_EQ(t.localToWorldMatrix(), DirectMatrix(t));
            }
            ASSERT_EQ(t.position(), DirectPosition(t));
            ASSERT_EQ(t.rotation(), DirectRotation(t));
            ASSERT_EQ(t.lossyScale(), DirectScale(t));
            ASSERT_EQ(t.localToWorldMatrix(), DirectMatrix(t));
            ASSERT_EQ(t.worldToLocalMatrix(), glm::inverse(DirectMatrix(t)));
            // Whatever keeps a value derived from the transform learns that it moved.
            if (matrices[i] != t.localToWorldMatrix()) {
                ASSERT_GT(t.changeCount(), before[i]);
            }
        }
    }
}

TEST_F(TransformCacheTest, MovingAnAncestorMovesEveryDescendantAlreadyRead) {
    GameObject& root = world.CreateObject("root");
    GameObject& mid = root.CreateChild("mid");
    GameObject& leaf = mid.CreateChild("leaf");
    leaf.transform().setLocalPosition({0, 0, 1});
    EXPECT_EQ(leaf.transform().position(), glm::vec3(0, 0, 1));
    root.transform().setLocalPosition({3, 0, 0});
    EXPECT_EQ(leaf.transform().position(), glm::vec3(3, 0, 1));
    mid.transform().setLocalEulerAngles({0, 90, 0});
    root.transform().setLocalPosition({0, 0, 0});
    EXPECT_NEAR(leaf.transform().position().x, 1.0f, 1e-6f);
    // A subtree moved under another parent, keeping its local values, follows the new one.
    GameObject& other = world.CreateObject("other");
    other.transform().setLocalPosition({0, 10, 0});
    mid.SetParent(&other, false);
    EXPECT_NEAR(leaf.transform().position().y, 10.0f, 1e-6f);
}

TEST_F(TransformCacheTest, WritingTheHeldValueChangesNothingButAnyOtherBitDoes) {
    GameObject& root = world.CreateObject("root");
    GameObject& leaf = root.CreateChild("leaf");
    root.transform().setLocalPosition({1, 0, 0});
    root.transform().setLocalEulerAngles({0, 30, 0});
    root.transform().setLocalScale({2, 2, 2});
    (void)leaf.transform().position();
    const std::uint64_t rootCount = root.transform().changeCount();
    const std::uint64_t leafCount = leaf.transform().changeCount();
    root.transform().setLocalPosition({1, 0, 0});
    root.transform().setLocalEulerAngles({0, 30, 0});
    root.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(root.transform().changeCount(), rootCount);
    EXPECT_EQ(leaf.transform().changeCount(), leafCount);
    // -0 is another value to a write: it may change signs downstream.
    root.transform().setLocalPosition({1, -0.0f, 0});
    EXPECT_GT(leaf.transform().changeCount(), leafCount);
    EXPECT_TRUE(std::signbit(root.transform().localPosition().y));
    EXPECT_EQ(leaf.transform().localToWorldMatrix(), DirectMatrix(leaf.transform()));
}

}  // namespace
}  // namespace sy
