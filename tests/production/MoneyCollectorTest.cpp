/*
 * Checks the spot where money bundles lie: the grid they are laid in, the drop position for the
 * next one, and the way from a taken bundle to credited coins. A bundle's child index under the
 * spot ties these together, since it gives both its place in the grid and its turn when the avatar
 * collects, last child first. Taking a bundle removes it from the spot at once but credits its
 * value only when its icon arrives, so tests note the coins first and let time pass before
 * comparing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/GamePreferences.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "production/MoneyCollector.h"
#include "support/LineField.h"

namespace sy {
namespace {

// One expected place in the grid, in the spot's local space. Note that layerSize is the number of
// bundles in a whole layer, not in a single row.
struct SlotCase {
    int columnSize;  // numberInColum
    int layerSize;   // numberInRow
    int index;
    glm::vec3 local;
    // GoogleTest finds this by argument type and prints it for a failing case in place of the raw
    // bytes.
    friend void PrintTo(const SlotCase& c, std::ostream* os) {
        *os << "index " << c.index << " of " << c.columnSize << "/" << c.layerSize;
    }
};

class MoneyGridTest : public ::testing::TestWithParam<SlotCase> {};

// Height is index / layerSize, x is (index % layerSize) / columnSize and z is index % columnSize,
// each times 0.5. Index 40 of 3/18 gives layer 2, column 1 and place 1, so {0.5, 1.0, 0.5}. The z
// place uses the whole index, not the rest within the layer: index 5 of 2/5 opens layer 1 but lies
// at z = 0.5, as 5 % 2 is 1.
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
    // With the spot moved and turned, a local position returned by mistake would not match.
    o.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& spot = o.AddComponent<MoneyCollector>();
    // The slot follows from the number of children and not from the argument: 7 with no bundles
    // gives slot 0, and 1 with two bundles gives slot 2.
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
    // All start at a place far from the first five slots, so each bundle must really have been
    // moved to match.
    for (int i = 0; i < 5; ++i)
        o.CreateChild("Bundle").transform().setLocalPosition({9.0f, 9.0f, 9.0f});
    spot.UpdateMoneyPositions();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(o.child(i).transform().localPosition(), spot.GridPosition(i)) << i;
}

// ---- collecting --------------------------------------------------------------------------

class MoneyCollectingTest : public test::LineField {
  protected:
    // The avatar starts far from the spot, so nothing is collected until a test moves it there.
    // The coins of a fresh game arrive in the two steps, before a test notes its starting amount.
    void SetUp() override {
        LineField::SetUp();
        AddMoneyHud();
        spot = &AddMoneySpot({5.0f, 0.0f, 0.0f});
        avatar = AddAvatar({-10.0f, 0.0f, -10.0f}).player;
        GiveMoneyTexts(*avatar);
        Step(2);  // the game manager's first frame gives a fresh game its coins
    }

    // Bundles worth 1, 2, ... lying on the spot in that order.
    std::vector<MoneyCollectorItem*> Lay(int count) {
        std::vector<MoneyCollectorItem*> bundles;
        for (int i = 0; i < count; ++i) {
            GameObject& o = world->Instantiate(MoneyItemCollectorTemplate(), &spot->gameObject());
            bundles.push_back(o.GetComponent<MoneyCollectorItem>());
            // Value is child index plus one, so the coins tell which bundles were taken: six
            // bundles are worth 21 in all, and the last two of five are worth 9.
            bundles.back()->moneyItemValue = i + 1;
        }
        spot->UpdateMoneyPositions();
        return bundles;
    }

    int Coins() const { return GamePreferences::GetGameCoins(); }

    // Leaves out texts already marked for destruction, because they stay children of the canvas
    // until they are removed.
    std::vector<std::string> MoneyTexts() const {
        std::vector<std::string> texts;
        const GameObject& canvas = *avatar->canvasUIText;
        for (int i = 0; i < canvas.childCount(); ++i)
            if (auto* t = canvas.child(i).GetComponent<Text>();
                t && !canvas.child(i).destroyPending())
                texts.push_back(t->text);
        return texts;
    }

    MoneyCollector* spot = nullptr;
    PlayerController* avatar = nullptr;
};

TEST_F(MoneyCollectingTest, ABundleFliesToTheMoneyDisplayAndCreditsOnce) {
    MoneyCollectorItem& bundle = *Lay(1)[0];
    bundle.moneyItemValue = 3;
    // The bundle is destroyed during the test, so its end is checked through this reference, which
    // then turns null.
    Ref<GameObject> bundleObject(bundle.gameObject());
    GameObject& anchor = *UIController::Instance->moneyPositionTrans;
    int before = Coins();

    bundle.ActivateObject();
    EXPECT_EQ(spot->BundleCount(), 0) << "off the spot at once";
    EXPECT_TRUE(bundle.isCounted);
    // Hidden but not destroyed yet: the object lives on until its value has been credited.
    EXPECT_FALSE(bundle.GetComponent<MeshRenderer>()->enabled());
    ASSERT_EQ(anchor.childCount(), 1);
    Ref<GameObject> icon(anchor.child(0));
    EXPECT_EQ(icon->transform().localScale(), glm::vec3(0.0f));
    EXPECT_NE(icon->transform().localPosition(), glm::vec3(0.0f)) << "starts where the bundle was";
    bundle.ActivateObject();
    EXPECT_EQ(anchor.childCount(), 1) << "a second activation does nothing";

    // The credit falls between 0.5 s and 0.6 s after the activation, when the icon has already
    // grown to full size.
    StepSeconds(0.5f);
    EXPECT_EQ(Coins(), before) << "credited on arrival";
    EXPECT_NEAR(icon->transform().localScale().x, 1.0f, 1e-4f);
    StepSeconds(0.1f);
    EXPECT_EQ(Coins(), before + 3);
    // The text shows 20 times the coins credited: 3 coins appear as $60.
    EXPECT_EQ(MoneyTexts(), std::vector<std::string>{"$60"});
    Step();
    EXPECT_FALSE(icon);
    EXPECT_FALSE(bundleObject);
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), before + 3);
    EXPECT_TRUE(MoneyTexts().empty()) << "the floating text fades and goes";
}

TEST_F(MoneyCollectingTest, TheAvatarTakesTheMostRecentBundleFirstEveryFewFrames) {
    std::vector<MoneyCollectorItem*> bundles = Lay(6);
    int before = Coins();
    Teleport(*avatar, spot->transform().position() + glm::vec3(1.0f, 0.0f, 0.5f));
    // -1 means not taken yet.
    std::vector<int> takenAt(bundles.size(), -1);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // A bundle is destroyed some time after it is taken. Testing takenAt first keeps the loop
        // from reading through its pointer once the frame has been noted.
        for (size_t i = 0; i < bundles.size(); ++i)
            if (takenAt[i] < 0 && bundles[i]->isCounted) takenAt[i] = frame;
    }
    for (size_t i = 0; i + 1 < bundles.size(); ++i) {
        ASSERT_GE(takenAt[i], 0) << i;
        // Positive when the later bundle went first. At 1/60 s a frame, 0.05 s is 3 frames, and
        // one more makes 4.
        int gap = takenAt[i] - takenAt[i + 1];
        EXPECT_GE(gap, 4) << "one per 0.05 s and a frame";
        EXPECT_LE(gap, 5);
    }
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), before + 21) << "each bundle credited once";
    EXPECT_EQ(spot->BundleCount(), 0);
}

TEST_F(MoneyCollectingTest, LeavingTheSpotStopsCollectingButTakenBundlesStillCount) {
    std::vector<MoneyCollectorItem*> bundles = Lay(5);
    int before = Coins();
    Teleport(*avatar, spot->transform().position() + glm::vec3(1.0f, 0.0f, 0.5f));
    // Stops on the step that takes the second bundle, index 3 after index 4. The next would follow
    // some 4 frames later, so the avatar is moved away before that.
    ASSERT_TRUE(RunUntil([&] { return bundles[3]->isCounted; }, 1.0f));
    Teleport(*avatar, {-10.0f, 0.0f, -10.0f});
    // Longer than a flight of about 0.6 s, so both taken bundles have been credited by then.
    StepSeconds(1.5f);
    EXPECT_EQ(spot->BundleCount(), 3);
    EXPECT_EQ(Coins(), before + 5 + 4);
}

TEST_F(MoneyCollectingTest, FillingTheSpotLaysEveryLayer) {
    // This limit counts layers: 2 layers of 6 bundles make 12.
    spot->maxNumberOfRows = 2;
    spot->numberInRow = 6;
    spot->CreatMoney();
    ASSERT_EQ(spot->BundleCount(), 12);
    for (int i = 0; i < 12; ++i) {
        GameObject& bundle = spot->gameObject().child(i);
        EXPECT_TRUE(bundle.activeSelf());
        EXPECT_EQ(bundle.transform().localPosition(), spot->GridPosition(i)) << i;
    }
}

// A customer's first bundle aims one slot past the last, and the landing packs it to slot 0.
TEST_F(MoneyCollectingTest, DroppedBundleLandsPackedOnTheGrid) {
    AddShopStation(PickupGameTyps::burgers);
    // One customer with an order of exactly one item, so that a single bundle is dropped.
    QueManager& line =
        AddLine({.queTimer = 0.2f, .maxCustomers = 1, .minimumOrder = 1, .maximumOrder = 1});
    Customer* customer = WaitForServedCustomer(line);
    ASSERT_NE(customer, nullptr);
    Serve(*customer);
    // The bundle belongs to the spot as soon as it is dropped, while still in the air, so it
    // already counts here.
    ASSERT_EQ(spot->BundleCount(), 1);
    Transform& bundle = spot->gameObject().child(0).transform();
    glm::vec3 aim = spot->transform().TransformPoint(spot->GridPosition(1));
    glm::vec3 first = spot->transform().TransformPoint(spot->GridPosition(0));
    // Leaves out the height, so that only the direction across the ground is compared during the
    // flight.
    auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    StepSeconds(0.4f);
    EXPECT_LT(glm::distance(flat(bundle.position()), flat(aim)),
              glm::distance(flat(bundle.position()), flat(first)))
        << "heading for the slot after the last";
    StepSeconds(0.2f);
    // Exact equality, because landing lays the bundles out again and puts this one, child 0, on
    // its slot rather than where it was aimed.
    EXPECT_EQ(bundle.localPosition(), spot->GridPosition(0));
    EXPECT_EQ(bundle.localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace sy
