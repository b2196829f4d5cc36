#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "production/MoneyCollector.h"

namespace sy {
namespace {

struct SlotCase {
    int columnSize;  // numberInColum
    int layerSize;   // numberInRow
    int index;
    glm::vec3 local;
};

class MoneyGridTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(MoneyGridTest, SlotOfIndex) {
    const SlotCase& c = GetParam();
    World world;
    auto& spot = world.CreateObject("Spot").AddComponent<MoneyCollector>();
    spot.numberInColum = c.columnSize;
    spot.numberInRow = c.layerSize;
    glm::vec3 at = spot.GridPosition(c.index);
    EXPECT_NEAR(at.x, c.local.x, 1e-5f);
    EXPECT_NEAR(at.y, c.local.y, 1e-5f);
    EXPECT_NEAR(at.z, c.local.z, 1e-5f);
}

// Default spacing 0.5 throughout: 3 bundles a column along z, 6 columns along x, 18 a layer.
INSTANTIATE_TEST_SUITE_P(Slots, MoneyGridTest,
                         ::testing::Values(SlotCase{3, 18, 0, {0.0f, 0.0f, 0.0f}},
                                           SlotCase{3, 18, 1, {0.0f, 0.0f, 0.5f}},
                                           SlotCase{3, 18, 2, {0.0f, 0.0f, 1.0f}},
                                           SlotCase{3, 18, 3, {0.5f, 0.0f, 0.0f}},
                                           SlotCase{3, 18, 17, {2.5f, 0.0f, 1.0f}},
                                           SlotCase{3, 18, 18, {0.0f, 0.5f, 0.0f}},
                                           SlotCase{3, 18, 20, {0.0f, 0.5f, 1.0f}},
                                           SlotCase{3, 18, 21, {0.5f, 0.5f, 0.0f}},
                                           SlotCase{3, 18, 40, {0.5f, 1.0f, 0.5f}},
                                           SlotCase{2, 4, 5, {0.0f, 0.5f, 0.5f}},
                                           SlotCase{2, 5, 5, {0.0f, 0.5f, 0.5f}}));

TEST(MoneyGridTest, NextDropIsOnePastTheLastBundleInWorldSpace) {
    World world;
    GameObject& o = world.CreateObject("Spot");
    o.transform().setPosition({10.0f, 1.0f, -2.0f});
    o.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& spot = o.AddComponent<MoneyCollector>();
    EXPECT_NEAR(glm::distance(spot.GetUpcomingPositionToDrop(7),
                              o.transform().TransformPoint({0.0f, 0.0f, 0.0f})),
                0.0f, 1e-5f);
    o.CreateChild("Bundle");
    o.CreateChild("Bundle");
    glm::vec3 expected = o.transform().TransformPoint({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(glm::distance(spot.GetUpcomingPositionToDrop(1), expected), 0.0f, 1e-5f);
}

TEST(MoneyGridTest, RelayoutPacksBundlesByChildIndex) {
    World world;
    GameObject& o = world.CreateObject("Spot");
    auto& spot = o.AddComponent<MoneyCollector>();
    for (int i = 0; i < 5; ++i)
        o.CreateChild("Bundle").transform().setLocalPosition({9.0f, 9.0f, 9.0f});
    spot.UpdateMoneyPositions();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(o.child(i).transform().localPosition(), spot.GridPosition(i)) << i;
}

}  // namespace
}  // namespace sy
