/*
 * Checks how the camera glides towards its target plus an offset, covering 0.75 times the frame
 * time of the remaining way in a step, and the full way once that share passes 1.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "player/CameraFollower.h"

namespace sy {
namespace {

class CameraFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = &world.CreateObject("Avatar");
        GameObject& cam = world.CreateObject("Camera");
        // Kept inactive while its fields are set, so the follower wakes with them in place;
        // yOffset is already 10 before the first step.
        cam.SetActive(false);
        follower = &cam.AddComponent<CameraFollower>();
        follower->playerInsideOffset = {0, 10, -8};
        follower->playerOutSideOffset = {0, 14, -10};
        follower->target = *target;
        cam.SetActive(true);
    }
    World world;
    GameObject* target = nullptr;
    CameraFollower* follower = nullptr;
};

TEST_F(CameraFollowerTest, StartsOnTheInsideOffsetAndGlidesWithoutJumping) {
    EXPECT_EQ(follower->yOffset, 10.0f);
    world.Step();
    // 0.75 per second at 60 frames: 1.25 % of the way each frame.
    EXPECT_NEAR(follower->transform().position().y, 10.0f * 0.0125f, 1e-4f);
    follower->transform().setPosition({0, 10, -8});
    follower->SetOutsideOffset();
    world.Step();
    glm::vec3 p = follower->transform().position();
    // One step goes from 10 towards 14: 10 + 4 x 0.0125 = 10.05.
    EXPECT_GT(p.y, 10.0f);
    EXPECT_LT(p.y, 11.0f);
}

TEST_F(CameraFollowerTest, ALongFrameSnapsToTheDesiredPosition) {
    target->transform().setPosition({3, 0, 4});
    world.Step(2.0);  // 0.75 x 2 s > 1
    EXPECT_EQ(follower->transform().position(), glm::vec3(3, 10, -4));
}

}  // namespace
}  // namespace sy
