/*
 * Covers random draws, animator parameters and states, and the floating joystick. The random tests
 * draw many values and check their bounds and spread, with margins wide enough for chance. The
 * animator is driven by direct calls without stepping the world, while the joystick reads pointer
 * and stick values that the test puts into the world's input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"

namespace sy {
namespace {

TEST(Random, DrawsKeepTheirBounds) {
    struct IntCase {
        int lo, hi, expectMin, expectMax;
    };
    World world;
    world.random().Seed(42);
    // The upper bound is excluded, so 0..3 draws 0, 1 and 2. An empty or reversed range returns
    // its lower argument: 4..4 gives 4 and 9..2 gives 9.
    for (IntCase c : {IntCase{0, 3, 0, 2}, IntCase{-5, 5, -5, 4}, IntCase{7, 8, 7, 7},
                      IntCase{4, 4, 4, 4}, IntCase{9, 2, 9, 9}}) {
        int lo = INT32_MAX, hi = INT32_MIN;
        // The widest case has ten values, so 2000 draws are all but sure to hit both ends.
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.lo, c.hi);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.expectMin) << c.lo << ".." << c.hi;
        EXPECT_EQ(hi, c.expectMax) << c.lo << ".." << c.hi;
    }
    float flo = 1e9f, fhi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-2.0f, 2.0f);
        flo = std::min(flo, v);
        fhi = std::max(fhi, v);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
        EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.0f);
    }
    EXPECT_GE(flo, -2.0f);
    EXPECT_LE(fhi, 2.0f);
    // The outer 0.01 is 1/400 of the range of 4, so about 50 of the 20000 draws should land there
    // at each end.
    EXPECT_LT(flo, -1.99f);
    EXPECT_GT(fhi, 1.99f);
}

TEST(Random, SameSeedSameDrawsAndShuffleIsAPermutation) {
    World world;
    RandomStream a(7), b(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    auto shuffled = items;
    Random::Shuffle(shuffled);
    // Of the 50! orders only one would leave the list as it was, so chance can be ignored here.
    EXPECT_NE(shuffled, items);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}

TEST(Random, ShuffleIsUniformOverSmallLists) {
    RandomStream r(3);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{0, 1, 2};
        r.Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [perm, count] : seen)
        EXPECT_NEAR(count, 1000, 150);
}

TEST(Animator, DampedFloatConvergesWithoutOvershoot) {
    World world;
    auto& anim = world.CreateObject("a").AddComponent<Animator>();
    float previous = 0.0f;
    for (int i = 0; i < 120; ++i) {
        // The last two arguments are the damping time and the time step: 120 calls of 1/60 s make
        // 2 s, twenty damping times, which is ample to come within 0.001 of the target.
        anim.SetFloat("Speed", 1.0f, 0.1f, 1.0f / 60.0f);
        float v = anim.GetFloat("Speed");
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
    EXPECT_NEAR(anim.GetFloat("Speed"), 1.0f, 1e-3f);
    // Without a damping time the value is set at once, hence the exact comparison.
    anim.SetFloat("Speed", 0.0f);
    EXPECT_EQ(anim.GetFloat("Speed"), 0.0f);
}

TEST(Animator, ParametersAndStateHooks) {
    World world;
    auto& anim = world.CreateObject("a").AddComponent<Animator>();
    int entered = 0;
    anim.OnStateEnter("Wave", [&] { ++entered; });
    anim.SetBool("Carry", true);
    anim.SetInteger("Kind", 3);
    anim.Play("Idle");
    anim.Play("Wave");
    // Playing the state that is already current enters it again, so the hook runs twice.
    anim.Play("Wave");
    EXPECT_TRUE(anim.GetBool("Carry"));
    EXPECT_FALSE(anim.GetBool("Unknown"));
    EXPECT_EQ(anim.GetInteger("Kind"), 3);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(anim.currentState(), "Wave");
}

TEST(FloatingJoystick, FollowsTheFingerFromWhereItWentDown) {
    World world;
    auto& stick = world.CreateObject("j").AddComponent<FloatingJoystick>();
    stick.handleRange = 100.0f;
    InputState& in = world.input();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    in.SetPointer(true, {200, 300});
    EXPECT_TRUE(in.pointerPressed());
    in.SetPointer(true, {250, 300});
    // The finger moved 50 to the right of where it went down, and 50 / 100 of the range is 0.5.
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    in.SetPointer(true, {200, 700});  // far past the range: clamped to length 1
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);
    in.SetPointer(false, {200, 700});
    EXPECT_TRUE(in.pointerReleased());
    // With the finger up, the direction comes from the stick value instead.
    in.SetStick({-1, 0});
    EXPECT_EQ(stick.Direction(), glm::vec2(-1, 0));
    // The pressed and released marks last for one frame, and the step clears both.
    world.Step();
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_FALSE(in.pointerReleased());
}

}  // namespace
}  // namespace sy
