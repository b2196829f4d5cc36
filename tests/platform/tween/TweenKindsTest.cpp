/*
 * Checks what the different kinds of tween write to a transform, a widget or a plain variable,
 * both on the way and at the end. A tween made by a static Tween call moves as the world steps, at
 * 60 frames a second, so 30 frames are half a second. Tests that compare a midway value mostly set
 * a linear ease, because the default ease would bend it. Midway values get a tolerance, while most
 * end values are compared exactly, since a tween must land on its target without rounding error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

namespace sy {
namespace {

// The order of the members matters: box is made by world and t is taken from box, so each needs
// the one above it. Every test gets a fresh fixture, so no tween carries over from one test to the
// next.
class TweenKinds : public ::testing::Test {
  protected:
    World world;
    GameObject& box = world.CreateObject("box");
    Transform& t = box.transform();
};

// The 0.5 s jump takes 30 frames. One jump peaks at frame 15; three jumps take 10 frames each and
// peak at frames 5, 15 and 25, so a frame falls right on the peak in both cases.
TEST_F(TweenKinds, JumpPassesItsPeakAndLandsExactlyOnTarget) {
    struct Case {
        int jumps;
        float power;
    };
    for (Case c : {Case{1, 2.0f}, Case{3, 1.5f}}) {
        // The case before left the object on its target, so the start has to be put back.
        t.setPosition({0, 0, 0});
        const glm::vec3 target{4.0f, 1.0f, -2.0f};
        auto h = Tween::Jump(t, target, c.power, c.jumps, 0.5f);
        float highest = 0.0f;  // above the straight line from start to target
        std::vector<float> heights;
        for (int frame = 1; frame <= 30; ++frame) {
            world.Step();
            // The straight line climbs evenly to target.y, 1/30 of it a frame. Taking it away
            // leaves the height of the arc alone, which can then be compared with the jump power.
            float line = target.y * float(frame) / 30.0f;
            heights.push_back(t.position().y - line);
            highest = std::max(highest, heights.back());
        }
        EXPECT_NEAR(highest, c.power, 1e-3f) << c.jumps << " jumps";
        // Each landing touches the line: with 3 jumps, at frames 10 and 20.
        for (int k = 1; k < c.jumps; ++k)
            EXPECT_NEAR(heights[size_t(30 * k / c.jumps - 1)], 0.0f, 1e-4f);
        EXPECT_EQ(t.position(), target);
        EXPECT_FALSE(h.IsActive());
    }
}

// Halfway, the base line is at 0.15 and the arc adds its full 2.0, so local y is 2.15. The tray's
// scale of 2 makes that 4.3 in the world.
TEST_F(TweenKinds, LocalJumpArcsInTheParentsSpace) {
    GameObject& tray = world.CreateObject("tray");
    tray.transform().setPosition({10, 0, 0});
    tray.transform().setLocalScale(glm::vec3(2.0f));
    box.SetParent(&tray, false);
    // Set after parenting, so the jump starts at the tray's origin whatever the parenting did to
    // the local position.
    t.setLocalPosition({0, 0, 0});
    Tween::LocalJump(t, {0, 0.3f, 0}, 2.0f, 1, 0.5f);
    world.StepFrames(15);
    EXPECT_NEAR(t.localPosition().y, 0.15f + 2.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 2.0f * 2.15f, 1e-3f);  // the parent's scale carries it
    world.StepFrames(15);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 0.3f, 0));
    EXPECT_NEAR(t.position().x, 10.0f, 1e-5f);
}

// Move takes a world position and LocalMove one relative to the parent. The parent stands at y 5,
// so a world target of y 5 leaves local y at 0, and a local y of 1 later gives 6 in the world.
TEST_F(TweenKinds, MovesInWorldAndLocalSpace) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().setPosition({0, 5, 0});
    box.SetParent(&parent, false);
    t.setLocalPosition({0, 0, 0});
    Tween::Move(t, {2, 5, 0}, 1.0f).SetEase(Ease::Linear);
    world.StepFrames(30);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-5f);
    world.StepFrames(30);
    EXPECT_EQ(t.position(), glm::vec3(2, 5, 0));

    Tween::LocalMove(t, {0, 1, 0}, 0.5f);
    world.StepFrames(30);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(t.position().y, 6.0f, 1e-5f);
}

// Four tweens run on one object at once, three of them on its position. A tween that wrote back
// the whole vector would undo the others' axes. The y move lasts 15 frames and is done at the
// first check; the scale needs 18 and is checked at 30.
TEST_F(TweenKinds, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    t.setLocalScale({1, 0, 1});
    t.setPosition({0, 0, 0});
    Tween::ScaleY(t, 1.0f, 0.3f);
    Tween::MoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    Tween::MoveZ(t, -1.0f, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveY(t, 7.0f, 0.25f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_NEAR(t.position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(t.position().z, -0.5f, 1e-5f);
    EXPECT_EQ(t.position().y, 7.0f);
    world.StepFrames(15);
    EXPECT_EQ(t.localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(t.position(), glm::vec3(3, 7, -1));
}

TEST_F(TweenKinds, ScalesUniformlyAndPerVector) {
    Tween::Scale(t, 0.8f, 0.5f);
    world.StepFrames(30);
    EXPECT_EQ(t.localScale(), glm::vec3(0.8f));
    // Starts from the 0.8 the first tween left, so z is 0.8 + 2.2 / 2 = 1.9 halfway.
    Tween::Scale(t, glm::vec3(1, 2, 3), 0.5f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_NEAR(t.localScale().z, 0.8f + (3.0f - 0.8f) / 2.0f, 1e-5f);
    world.StepFrames(15);
    EXPECT_EQ(t.localScale(), glm::vec3(1, 2, 3));
}

// A punch goes out towards 1 + 0.25 and returns to the start. With elasticity 1 it also swings to
// the other side, below 1; with elasticity 0 it does not.
TEST_F(TweenKinds, PunchSwingsOutByThePunchAndEndsWhereItStarted) {
    struct Case {
        float elasticity;
        bool passesBelowStart;
    };
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        t.setLocalScale({1, 1, 1});
        Tween::PunchScale(t, glm::vec3(0.25f), 0.3f, 10, c.elasticity);
        float highest = 1.0f, lowest = 1.0f;
        for (int frame = 0; frame < 18; ++frame) {
            world.Step();
            highest = std::max(highest, t.localScale().x);
            lowest = std::min(lowest, t.localScale().x);
        }
        // The bound is a little under the full 1.25 because the peak may fall between two frames.
        EXPECT_GT(highest, 1.2f) << "elasticity " << c.elasticity;
        EXPECT_LE(highest, 1.25f + 1e-5f);
        // The margin of 1e-3 keeps rounding error from counting as a swing below the start.
        EXPECT_EQ(lowest < 1.0f - 1e-3f, c.passesBelowStart) << "elasticity " << c.elasticity;
        EXPECT_EQ(t.localScale(), glm::vec3(1, 1, 1));
        EXPECT_FALSE(Tween::IsTweening(box));
    }
}

// Turns the x axis and measures where it points, which gives a signed angle from -180 to 180. That
// tells a turn back of 45 degrees (-45) from one the long way round, which halfway to 270 would
// give 135.
float AngleZ(const Transform& tr) {
    glm::vec3 x = tr.localRotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

TEST_F(TweenKinds, RotatesTheShorterWayRound) {
    // 270 degrees about Z is reached by turning back 90.
    t.setLocalEulerAngles({0, 0, 0});
    Tween::LocalRotate(t, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);
    world.StepFrames(30);
    EXPECT_NEAR(AngleZ(t), -45.0f, 1e-3f);
    world.StepFrames(30);
    EXPECT_NEAR(AngleZ(t), -90.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
    // absolute value covers both.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), EulerToQuat({0, 0, 270}))), 1.0f, 1e-6f);
}

// The target is no rotation in the world. Under a parent turned 90 degrees about Y, the object
// must end with a local turn of -90 to cancel it.
TEST_F(TweenKinds, WorldRotationIgnoresTheParentsTurn) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().setLocalEulerAngles({0, 90, 0});
    box.SetParent(&parent, false);
    t.setLocalRotation(glm::quat(1, 0, 0, 0));
    Tween::Rotate(t, {0, 0, 0}, 0.5f);
    world.StepFrames(30);
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), EulerToQuat({0, -90, 0}))), 1.0f, 1e-6f);
}

// After 15 of 60 frames each value is a quarter of the way: alpha falls from 1 to 0.75, and the
// canvas's alpha reaches a quarter of 0.5, which is 0.125. Fade works on the colour's alpha for an
// image and on groupAlpha for a canvas.
TEST_F(TweenKinds, WidgetTweensReachTheirEndsLinearlyOnTheWay) {
    auto& image = box.AddComponent<Image>();
    auto& canvas = box.AddComponent<Canvas>();
    auto& rect = box.AddComponent<RectTransform>();
    image.fillAmount = 0.0f;
    image.color.a = 1.0f;
    canvas.groupAlpha = 0.0f;
    rect.anchoredPosition = {0, 0};
    Tween::Fill(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Fade(canvas, 0.5f, 1.0f).SetEase(Ease::Linear);
    Tween::AnchorPos(rect, {100, -50}, 1.0f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_NEAR(image.fillAmount, 0.25f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(canvas.groupAlpha, 0.125f, 1e-5f);
    EXPECT_NEAR(rect.anchoredPosition.x, 25.0f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition.y, -12.5f, 1e-4f);
    world.StepFrames(45);
    EXPECT_EQ(image.fillAmount, 1.0f);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(canvas.groupAlpha, 0.5f);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(100, -50));
    EXPECT_EQ(image.color.r, 1.0f);  // a fade touches alpha only
}

// OutBack runs past its end before it settles, so unlimited values would go above 1. The highest
// value seen must be exactly 1.
TEST_F(TweenKinds, FillStaysInItsRangeUnderAnOvershootingEase) {
    auto& image = box.AddComponent<Image>();
    image.fillAmount = 0.0f;
    Tween::Fill(image, 1.0f, 0.5f).SetEase(Ease::OutBack);
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        highest = std::max(highest, image.fillAmount);
    }
    EXPECT_EQ(highest, 1.0f);
}

// Five seconds are 300 frames, and the setter runs once in each, even when the rounded value has
// not changed.
TEST_F(TweenKinds, IntegerTweenWritesWholeStepsAndEndsOnTarget) {
    int rank = 500;
    std::vector<int> seen;
    Tween::To([&] { return rank; },
              [&](int v) {
                  rank = v;
                  seen.push_back(v);
              },
              400, 5.0f)
        .SetEase(Ease::OutCubic);
    world.StepFrames(300);
    EXPECT_EQ(rank, 400);
    ASSERT_EQ(seen.size(), 300u);
    // Read backwards the values must rise, so read forwards they never go up, though neighbours
    // may be equal.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    // Index 59 is frame 60, one second in: 1 - 0.8³ = 0.488, and 500 - 48.8 = 451.2, written as
    // 451.
    EXPECT_EQ(seen[59], 451);  // out-cubic is 0.488 of the way at a fifth of the time
}

TEST_F(TweenKinds, FloatTweenReadsItsStartWhenItStarts) {
    float value = 2.0f;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    world.StepFrames(10);
    value = 0.0f;  // changed during the delay: the tween starts from here
    world.StepFrames(20 + 30);
    // Halfway from 0 to 4. Had the start been read when the tween was made, this would be 3,
    // halfway from 2 to 4.
    EXPECT_NEAR(value, 2.0f, 1e-5f);
    world.StepFrames(30);
    EXPECT_EQ(value, 4.0f);
}

// A relative end is added to the start: y goes from 2 to 102, and the turn from 30 to 75 degrees.
// Both turns are about Y, so their angles simply add up.
TEST_F(TweenKinds, RelativeEndsAreOffsetsFromTheStart) {
    t.setPosition({1, 2, 3});
    t.setLocalEulerAngles({0, 30, 0});
    Tween::MoveY(t, 100.0f, 0.5f).SetRelative();
    Tween::LocalRotate(t, {0, 45, 0}, 0.5f).SetRelative();
    world.StepFrames(30);
    EXPECT_EQ(t.position(), glm::vec3(1, 102, 3));
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), EulerToQuat({0, 75, 0}))), 1.0f, 1e-6f);
}

// Halfway in time, the quadratic ease-out has covered 1 - 0.5² = 0.75 of the way. Once the
// manager's default is linear, the way back from 1 to 0 is at 0.5; the old default would give
// 0.25.
TEST_F(TweenKinds, UnmarkedTweensEaseOutQuadratically) {
    Tween::MoveX(t, 1.0f, 1.0f);
    world.StepFrames(30);
    EXPECT_NEAR(t.position().x, 0.75f, 1e-5f);
    world.StepFrames(30);
    TweenManager::Of(world).setDefaultEase(Ease::Linear);
    Tween::MoveX(t, 0.0f, 1.0f);
    world.StepFrames(30);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace sy
