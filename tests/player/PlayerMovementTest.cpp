/*
 * Checks walking, falling and the upgrade levels that scale them, by holding a stick value for a
 * number of frames and comparing where the avatar ends up. The stick keeps its value until it is
 * set again, so a test that steps further goes on steering. Steps are 1/60 s, which turns frame
 * counts into the distances expected here. Upgrade levels live in GamePreferences and reach an
 * avatar when it is created or through its refresh calls.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/GamePreferences.h"
#include "support/Playfield.h"

namespace sy {
namespace {

class PlayerMovementTest : public test::Playfield {
  protected:
    // Drops the height, so that settling on the floor does not count as walking.
    glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
    // Lets the avatar settle on the floor.
    void Settle() { Step(10); }
};

TEST_F(PlayerMovementTest, SmallStickInputNeitherMovesNorTurnsTheAvatar) {
    PlayerController& player = *AddAvatar().player;
    Settle();
    const glm::vec3 start = player.transform().position();
    const glm::quat facing = player.transform().rotation();
    // The longest of these, (0.3, 0.1), has a length of about 0.316, and it must still count as no
    // input.
    const glm::vec2 smallSticks[] = {{0.3f, 0.1f}, {-0.2f, 0.2f}, {0.0f, -0.31f}, {0.0f, 0.0f}};
    for (glm::vec2 stick : smallSticks) {
        SCOPED_TRACE(testing::Message() << stick.x << "," << stick.y);
        world->input().SetStick(stick);
        Step(30);
        // Start and facing are taken once before the loop, so a small drift would add up over the
        // cases and show.
        EXPECT_NEAR(glm::distance(Flat(player.transform().position()), Flat(start)), 0.0f, 1e-4f);
        // A quaternion and its negative describe the same rotation, hence the absolute value of
        // the dot product.
        EXPECT_NEAR(glm::abs(glm::dot(player.transform().rotation(), facing)), 1.0f, 1e-5f);
    }
}

TEST_F(PlayerMovementTest, InputMagnitudeFallsBackTowardsZeroForSmallInput) {
    test::AvatarParts avatar = AddAvatar();
    world->input().SetStick({1.0f, 0.0f});
    Step(30);
    EXPECT_GT(avatar.animator->GetFloat("InputMagnitude"), 1.0f);
    world->input().SetStick({0.3f, 0.1f});
    // A full second is allowed for the value to die down; it is not expected to drop at once.
    Step(60);
    EXPECT_NEAR(avatar.animator->GetFloat("InputMagnitude"), 0.0f, 0.01f);
}

TEST_F(PlayerMovementTest, StickMapsToFixedWorldAxesAtTheUpgradedSpeed) {
    struct Case {
        glm::vec2 stick;
        glm::vec3 direction;
    };
    const Case cases[] = {{{0, 1}, {0, 0, 1}},
                          {{1, 0}, {1, 0, 0}},
                          {{0, -1}, {0, 0, -1}},
                          {{-0.6f, 0.8f}, {-0.6f, 0, 0.8f}}};
    PlayerController& player = *AddAvatar().player;
    // The camera does not rotate the controls, whatever the avatar faces.
    player.transform().setEulerAngles({0.0f, 135.0f, 0.0f});
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << "," << c.stick.y);
        glm::vec3 start = Flat(player.transform().position());
        world->input().SetStick(c.stick);
        // One second per direction. A frame covers about 0.087 units, more than the tolerance of
        // 0.05 below, so even one frame lost in turning from the previous direction would fail the
        // case.
        Step(60);
        glm::vec3 moved = Flat(player.transform().position()) - start;
        // |stick| x movementSpeed x acceleration x speedModifier: 1 x 4 x 1.3 x 1 per second.
        EXPECT_NEAR(glm::length(moved), 5.2f, 0.05f);
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(player.transform().forward(), c.direction), 1.0f, 1e-3f);
    }
}

TEST_F(PlayerMovementTest, SpeedAndCapacityFollowTheUpgradeLevels) {
    struct Case {
        int speedLevel;
        int capLevel;
        float acceleration;
        float animSpeed;
        int capacity;
    };
    // The rows fit 1.3 + 0.02 and 1.0 + 0.01 per speed level and 10 + 1 per capacity level. Speed
    // level 10 gives 1.5 and 1.1, and capacity level 7 gives 17.
    const Case cases[] = {
        {0, 0, 1.3f, 1.0f, 10}, {10, 3, 1.5f, 1.1f, 13}, {25, 7, 1.8f, 1.25f, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedLevel);
        // The levels have to be stored before AddAvatar, because the new avatar picks them up at
        // creation.
        GamePreferences::SetPlayerSpeedLevel(c.speedLevel);
        GamePreferences::SetPlayerCapLevel(c.capLevel);
        test::AvatarParts avatar = AddAvatar();
        // Read at creation; an upgrade purchase refreshes them again.
        EXPECT_NEAR(avatar.player->acceleration, c.acceleration, 1e-5f);
        EXPECT_NEAR(avatar.animator->GetFloat("playerSpeed"), c.animSpeed, 1e-5f);
        EXPECT_EQ(avatar.player->MaximumPickups(), c.capacity);
        world->Destroy(avatar.player->gameObject());
        Step();
    }
}

TEST_F(PlayerMovementTest, UpgradeRefreshesSpeedAndCapacity) {
    PlayerController& player = *AddAvatar().player;
    EXPECT_EQ(player.MaximumPickups(), 10);
    GamePreferences::SetPlayerCapLevel(2);
    GamePreferences::SetPlayerSpeedLevel(5);
    // Storing a level does not reach an existing avatar by itself here, so both values are
    // refreshed. Speed level 5 gives 1.3 + 5 x 0.02 = 1.4.
    player.RefreshPlayerCapacity();
    player.ResfreshPlayerSpeed();
    EXPECT_EQ(player.MaximumPickups(), 12);
    EXPECT_NEAR(player.acceleration, 1.4f, 1e-5f);
}

TEST_F(PlayerMovementTest, GravityPullsTheAvatarDownToTheFloor) {
    PlayerController& player = *AddAvatar({0, 3, 0}).player;
    Step(5);
    EXPECT_LT(player.transform().position().y, 3.0f);
    Step(120);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.1f);
    // Landing near the floor is not enough: the height must then hold still for another second
    // without jitter or sinking.
    const float rested = player.transform().position().y;
    Step(60);
    EXPECT_NEAR(player.transform().position().y, rested, 1e-4f);
}

TEST_F(PlayerMovementTest, DisabledInputStopsWalkingAndFalling) {
    PlayerController& player = *AddAvatar({0, 3, 0}).player;
    player.disablePlayerInput = true;
    world->input().SetStick({1.0f, 0.0f});
    Step(60);
    // The full position is compared, height included, so the avatar must hang at 3 while input is
    // disabled.
    EXPECT_NEAR(glm::distance(player.transform().position(), glm::vec3(0, 3, 0)), 0.0f, 1e-5f);
    player.disablePlayerInput = false;
    // The stick is still held from above, so walking resumes at once: 10 frames at 5.2 units per
    // second give about 0.87.
    Step(10);
    EXPECT_LT(player.transform().position().y, 3.0f);
    EXPECT_GT(player.transform().position().x, 0.5f);
}

TEST_F(PlayerMovementTest, UpgradeParticlePlaysOnRequest) {
    PlayerController& player = *AddAvatar().player;
    auto& particle = player.gameObject().CreateChild("Upgrade").AddComponent<ParticleSystem>();
    player.upgradeParticle = particle;
    player.PlayeUpgradeParticle();
    EXPECT_TRUE(particle.isPlaying());
}

}  // namespace
}  // namespace sy
