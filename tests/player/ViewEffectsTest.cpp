/*
 * Steps small worlds frame by frame and checks three effects: materials swapped on tagged objects
 * a trigger box touches, spinning or held orientations, and labels kept parallel to the main
 * camera's screen. Each test builds its own World, adds components, sets their public fields and
 * then steps. The components do their work inside a step, so a moved or turned object has to be
 * followed by Step before its effect is read back.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/Rotate.h"
#include "player/TransparentController.h"
#include "player/UILookatCamera.h"

namespace sy {
namespace {

// Each call makes a separate Material, so two materials compare equal by pointer only when they
// are the same object, whatever their names.
MaterialPtr Named(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

// The main camera high above the origin, looking down at it as the game's view does.
GameObject& LookingDown(World& world) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().setPosition({0, 18, -10});
    cam.transform().LookAt({0, 0, 0});
    return cam;
}

// A wall with a three-slot renderer and a one-slot child; the view's trigger moves onto it.
TEST(TransparentController, SwapsEveryMaterialOfTaggedObjectsAndRestoresThem) {
    World world;
    GameObject& wall = world.CreateObject("Wall");
    wall.setTag("Wall");
    wall.AddComponent<BoxCollider>().setSize({4, 3, 0.4f});
    auto& big = wall.AddComponent<MeshRenderer>();
    big.materials = {Named("a"), Named("b"), Named("c")};
    auto& small = wall.CreateChild("Trim").AddComponent<MeshRenderer>();
    small.materials = {Named("trim")};
    GameObject& other = world.CreateObject("Plant");
    // The plant also stays at the origin and has a collider, so the trigger reaches it too; only
    // its tag, which matches no entry, keeps its leaf material in place.
    other.setTag("Untagged");
    other.AddComponent<BoxCollider>();
    auto& plant = other.AddComponent<MeshRenderer>();
    plant.materials = {Named("leaf")};

    GameObject& view = world.CreateObject("ViewRay");
    view.transform().setPosition({0, 0, 20});
    auto& box = view.AddComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({6, 4, 4});
    auto& swap = view.AddComponent<TransparentController>();
    // Leaving the box assigns the entry's plain material to every slot. The materials a, b, c and
    // trim that the renderers started with do not come back.
    MaterialPtr glass = Named("glass"), plain = Named("plain");
    swap.itemsToMakeTransparent.push_back({"Wall", glass, plain});
    // At z = 20 the box, 4 deep, reaches only down to z = 18, clear of the wall. This step settles
    // the state without contact, so the move to the origin counts as an entry.
    world.Step();

    view.transform().setPosition({0, 0, 0});
    world.Step();
    for (const auto& m : big.materials)
        EXPECT_EQ(m, glass);
    // The loop above would also pass on an empty list; the size shows that all three slots are
    // still there.
    ASSERT_EQ(big.materials.size(), 3u);
    EXPECT_EQ(small.materials, std::vector<MaterialPtr>{glass});
    EXPECT_EQ(plant.materials.front()->name, "leaf");

    view.transform().setPosition({0, 0, 20});
    world.Step();
    for (const auto& m : big.materials)
        EXPECT_EQ(m, plain);
    EXPECT_EQ(small.materials, std::vector<MaterialPtr>{plain});
}

TEST(Rotate, AllThreeAxesAddThreeStepsAFrameAndTheLockKeepsTheFirstOrientation) {
    World world;
    GameObject& o = world.CreateObject("Spinner");
    auto& spin = o.AddComponent<Rotate>();
    spin.speed = 60.0f;
    spin.Rotate_X = spin.Rotate_Y = spin.Rotate_Z = true;
    world.StepFrames(10);
    // 60 °/s at 1/60 s: one degree a step, three steps a frame.
    EXPECT_NEAR(spin.GetCurrentRotationValue(), 30.0f, 1e-3f);
    // The angle is in radians and belongs to the combined turn about three axes, which is not the
    // counted 30 degrees. The check asks only that the object has turned by more than about 6
    // degrees.
    EXPECT_GT(std::abs(glm::angle(o.transform().rotation())), 0.1f);
    spin.ResetCurrentRotationValue();
    EXPECT_EQ(spin.GetCurrentRotationValue(), 0.0f);

    GameObject& locked = world.CreateObject("Locked");
    locked.transform().setEulerAngles({0, 30, 0});
    auto& still = locked.AddComponent<Rotate>();
    still.lockChildRotation = true;
    // Speed and axes keep their defaults here. The counter still gains 1.5 degrees a step, 15 in
    // ten frames, while the lock holds the orientation: counting and turning are separate.
    world.StepFrames(10);
    EXPECT_NEAR(glm::dot(locked.transform().rotation(), EulerToQuat({0, 30, 0})), 1.0f, 1e-4f);
    EXPECT_NEAR(still.GetCurrentRotationValue(), 15.0f, 1e-3f);
}

// The view ray's set-up: a still, locked spinner under the turning avatar.
TEST(Rotate, AStillLockedChildKeepsItsWorldOrientationAndIsLeftAloneWhileItsParentStands) {
    World world;
    GameObject& avatar = world.CreateObject("Avatar");
    GameObject& ray = avatar.CreateChild("Ray");
    ray.transform().setEulerAngles({0, 10, 0});
    auto& still = ray.AddComponent<Rotate>();
    still.speed = 0.0f;
    still.lockChildRotation = true;
    // The first step must run while the avatar is unturned, because the orientation held from then
    // on is the ray's world orientation at that time, a yaw of 10 degrees.
    world.Step();
    const glm::quat first = EulerToQuat({0, 10, 0});
    for (float yaw : {17.3f, 123.7f, -66.1f, 201.9f, 3.3f}) {
        avatar.transform().setEulerAngles({0, yaw, 0});
        world.Step();
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped.
        EXPECT_NEAR(std::abs(glm::dot(ray.transform().rotation(), first)), 1.0f, 1e-5f) << yaw;
        // Read after the step that corrected the ray. Three more steps under a standing parent
        // must not write to the transform at all, not even the same value.
        const auto settled = ray.transform().changeCount();
        world.StepFrames(3);
        EXPECT_EQ(ray.transform().changeCount(), settled) << yaw;
    }
    EXPECT_EQ(still.GetCurrentRotationValue(), 0.0f);
}

TEST(UILookatCamera, KeepsALabelParallelToTheScreen) {
    World world;
    GameObject& cam = LookingDown(world);
    GameObject& label = world.CreateObject("Label");
    label.transform().setPosition({5, 1, 3});
    label.AddComponent<UILookatCamera>();
    world.Step();
    // Parallel means sharing the camera's forward axis, not pointing at the camera. The up axis is
    // checked as well, since forward alone would leave the label free to roll.
    EXPECT_NEAR(glm::dot(label.transform().forward(), cam.transform().forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(label.transform().up(), cam.transform().up()), 1.0f, 1e-4f);
}

// A label skips the turn while nothing it is worked out from has moved; a turned view, or a
// label carried round by its parent, must still be followed.
TEST(UILookatCamera, FollowsATurnedViewAndATurnedParent) {
    World world;
    GameObject& cam = LookingDown(world);
    GameObject& holder = world.CreateObject("Holder");
    holder.transform().setPosition({5, 1, 3});
    GameObject& label = holder.CreateChild("Label");
    label.transform().setLocalPosition({0, 2, 0});
    label.AddComponent<UILookatCamera>();
    // Captures by reference, so each call compares the axes as they are after the latest step.
    auto parallel = [&] {
        return std::abs(glm::dot(label.transform().forward(), cam.transform().forward()) - 1.0f) <
                   1e-4f &&
               std::abs(glm::dot(label.transform().up(), cam.transform().up()) - 1.0f) < 1e-4f;
    };
    world.Step();
    EXPECT_TRUE(parallel());
    cam.transform().setPosition({3, 18, -10});  // moved, not turned
    world.Step();
    EXPECT_TRUE(parallel());
    cam.transform().LookAt({-4, 0, 6});
    world.Step();
    EXPECT_TRUE(parallel());
    // Only the parent turns here, which changes the label's world rotation while the camera stands
    // still. Watching the camera alone would miss it.
    holder.transform().setEulerAngles({0, 70, 20});
    world.Step();
    EXPECT_TRUE(parallel());
    const glm::quat settled = label.transform().rotation();
    world.StepFrames(3);
    // Exact equality: with nothing moving, idle steps must not let the rotation drift by even a
    // rounding error.
    EXPECT_EQ(label.transform().rotation(), settled);
}

}  // namespace
}  // namespace sy
