/*
 * Steps a World by fixed frames and checks the play clock of a ParticleSystem: when it runs, when
 * it stands still and where it ends. Play starts the clock from zero, frames advance it while the
 * object is active and time is not scaled to zero, and the duration or Stop ends it. The fixture
 * gives each test its own world with one effect lasting half a second.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace sy {
namespace {

constexpr float kFrame = float(World::kFixedFrame);

class ParticleSystemTest : public ::testing::Test {
  protected:
    World world;
    // Members are built in this order: the object needs the world, and the effect needs the
    // object.
    GameObject& object = world.CreateObject("Effect");
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    void SetUp() override {
        effect.duration = 0.5f;
        world.Step();
    }
};

TEST_F(ParticleSystemTest, PlaysForItsDurationAndPlaysAgainFromTheStart) {
    EXPECT_FALSE(effect.isPlaying());
    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.elapsed(), 0.0f);
    world.StepFrames(15);
    EXPECT_NEAR(effect.elapsed(), 15 * kFrame, 1e-4f);
    EXPECT_TRUE(effect.isPlaying());
    // 15 + 16 = 31 frames pass the half second, as 120 frames make 2 seconds and so 30 make 0.5.
    world.StepFrames(16);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.isStopped());
    world.StepFrames(30);
    // The clock stops at the duration itself, without the overshoot of the last frame.
    EXPECT_FLOAT_EQ(effect.elapsed(), 0.5f);

    effect.Play();
    world.StepFrames(6);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_NEAR(effect.elapsed(), 6 * kFrame, 1e-4f);
}

TEST_F(ParticleSystemTest, ALoopPlaysUntilStoppedAndAStopHoldsWhereItWas) {
    effect.loop = true;
    effect.Play();
    world.StepFrames(120);
    EXPECT_TRUE(effect.isPlaying());
    // Looping time runs on past the duration of 0.5 and is not wrapped.
    EXPECT_NEAR(effect.elapsed(), 2.0f, 1e-3f);
    effect.Stop();
    world.StepFrames(60);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_NEAR(effect.elapsed(), 2.0f, 1e-3f);
}

// As an Update would: no play time passes while the object is inactive or the game is paused.
TEST_F(ParticleSystemTest, PlayTimeStandsWhileInactiveOrPaused) {
    effect.Play();
    world.StepFrames(6);
    object.SetActive(false);
    world.StepFrames(120);
    object.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_NEAR(effect.elapsed(), 6 * kFrame, 1e-4f);

    Time::setTimeScale(0.0f);
    world.StepFrames(120);
    EXPECT_NEAR(effect.elapsed(), 6 * kFrame, 1e-4f);
    // The scale is static and not part of the world, so it has to be put back for what follows.
    Time::setTimeScale(1.0f);
    world.StepFrames(6);
    EXPECT_NEAR(effect.elapsed(), 12 * kFrame, 1e-4f);

    // Played while inactive: it starts when the object is shown.
    object.SetActive(false);
    effect.Play();
    world.StepFrames(60);
    object.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.elapsed(), 0.0f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithItsObject) {
    GameObject& other = world.CreateObject("Other");
    other.SetActive(false);
    auto& starter = other.AddComponent<ParticleSystem>();
    starter.playOnAwake = true;
    EXPECT_FALSE(starter.isPlaying());
    other.SetActive(true);
    EXPECT_TRUE(starter.isPlaying());
    world.StepFrames(3);
    EXPECT_NEAR(starter.elapsed(), 3 * kFrame, 1e-4f);
}

}  // namespace
}  // namespace sy
