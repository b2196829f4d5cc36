/*
 * Spawns dogs and passers-by on an otherwise empty floor and checks how they move, how often a dog
 * eats and which wander settings a bot holds. The fixture makes a seeded world for each test, and
 * the spawn helper hands back a wanderer that is already active. The tests then step the world and
 * read positions, the animator's "Eat" flag and the public wander fields.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "staff/WanderBot.h"
#include "staff/WanderDog.h"

namespace sy {
namespace {

class Wanderers : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random draws repeat from run to run, which the eating share and
        // the count of distinct settings below depend on.
        world.random().Seed(5);
        GameObject& floor = world.CreateObject("Floor");
        floor.transform().setPosition({0, -0.1f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.setSize({60, 0.2f, 60});
        box.walkable = true;
    }
    template <class T>
    T& Spawn(glm::vec3 at, bool eating = false) {
        GameObject& o = world.CreateObject("Wanderer");
        // Inactive until wired, so the wanderer first becomes active with its animator and eating
        // flag already set.
        o.SetActive(false);
        o.transform().setPosition(at);
        o.AddComponent<NavMeshAgent>();
        Animator& animator = o.AddComponent<Animator>();
        T& w = o.AddComponent<T>();
        w._characterAnimator = animator;
        // Only the dog's instantiation compiles this assignment; for a WanderBot the argument is
        // ignored.
        if constexpr (std::is_same_v<T, WanderDog>) w.Eating = eating;
        o.SetActive(true);
        return w;
    }
    World world;
};

TEST_F(Wanderers, AnEatingDogEatsForEverAndNeverMoves) {
    WanderDog& dog = Spawn<WanderDog>({2, 0, 2}, true);
    // The control: it shows that a dog which isn't eating does move in the same world and time.
    WanderDog& walker = Spawn<WanderDog>({-2, 0, -2});
    world.StepSeconds(30);
    EXPECT_TRUE(dog.GetComponent<Animator>()->GetBool("Eat"));
    EXPECT_NEAR(glm::length(dog.transform().position() - glm::vec3(2, 0, 2)), 0.0f, 0.05f);
    EXPECT_GT(glm::length(walker.transform().position() - glm::vec3(-2, 0, -2)), 0.5f);
}

// Each step is a draw of one in four to eat for the next period: a quarter of the time eating.
TEST_F(Wanderers, AWanderingDogStopsToEatAboutOneStepInFour) {
    WanderDog& dog = Spawn<WanderDog>({0, 0, 0});
    const int frames = 60 * 60 * 40;  // 40 minutes: a few hundred steps
    int eating = 0;
    for (int f = 0; f < frames; ++f) {
        world.Step();
        eating += dog.GetComponent<Animator>()->GetBool("Eat");
    }
    // The flag adds 0 or 1 a frame, so of 144000 frames between 24480 and 47520 may be spent
    // eating.
    EXPECT_NEAR(double(eating) / frames, 0.25, 0.08);
}

TEST_F(Wanderers, EachPasserByKeepsItsOwnIntervalAndReach) {
    std::vector<WanderBot*> crowd;
    for (int i = 0; i < 12; ++i)
        crowd.push_back(&Spawn<WanderBot>({float(i) - 6, 0, 0}));
    std::set<std::pair<float, float>> kinds;
    for (WanderBot* bot : crowd) {
        EXPECT_GE(bot->wanderRadius, 10.0f);
        EXPECT_LE(bot->wanderRadius, 14.0f);
        EXPECT_GE(bot->wanderTimer, 2.0f);
        EXPECT_LE(bot->wanderTimer, 9.0f);
        EXPECT_EQ(bot->wanderTimer, std::floor(bot->wanderTimer));
        kinds.insert({bot->wanderRadius, bot->wanderTimer});
    }
    // At least four different pairs among twelve bots, so the settings can't be one shared value.
    EXPECT_GT(kinds.size(), 3u);
    std::vector<std::pair<float, float>> before;
    for (WanderBot* bot : crowd)
        before.push_back({bot->wanderRadius, bot->wanderTimer});
    world.StepSeconds(20);
    for (size_t i = 0; i < crowd.size(); ++i)
        EXPECT_EQ(before[i], std::make_pair(crowd[i]->wanderRadius, crowd[i]->wanderTimer));
    // They walk: the first step is taken on the first frame.
    float moved = 0.0f;
    for (int i = 0; i < 12; ++i)
        moved +=
            glm::length(crowd[size_t(i)]->transform().position() - glm::vec3(float(i) - 6, 0, 0));
    // A sum, so a bot that ends near its start doesn't fail the test; the average must exceed one
    // unit.
    EXPECT_GT(moved, 12.0f);
}

}  // namespace
}  // namespace sy
