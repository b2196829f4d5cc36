/*
 * Builds the assistant as a single tree: the root carries the navigation agent, trigger body,
 * Animator and Waiter, and the shapes hang below it as children. The components come first because
 * the tray step needs the finished Waiter to store its columns in. The figure is only for looks
 * and nothing keeps a reference to its parts.
 */
#include "staff/WaiterTemplate.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ShapeBuilder.h"
#include "staff/Waiter.h"

namespace sy {

namespace {

constexpr glm::vec4 kShirt{0.16f, 0.47f, 0.82f, 1.0f};
constexpr glm::vec4 kApron{0.98f, 0.98f, 0.98f, 1.0f};
constexpr glm::vec4 kSkin{1.0f, 0.85f, 0.70f, 1.0f};
constexpr glm::vec4 kTray{0.45f, 0.47f, 0.50f, 1.0f};

void BuildFigure(GameObject& root) {
    GameObject& body = root.CreateChild("Body");
    AddShape(body, "Torso", MeshShape::Capsule, {0, 0.6f, 0}, {0.6f, 1.1f, 0.6f}, kShirt);
    AddShape(body, "Apron", MeshShape::Box, {0, 0.5f, 0.28f}, {0.5f, 0.6f, 0.06f}, kApron);
    AddShape(body, "Head", MeshShape::Sphere, {0, 1.4f, 0}, glm::vec3(0.45f), kSkin);
    AddShape(body, "Cap", MeshShape::Cylinder, {0, 1.66f, 0}, {0.46f, 0.14f, 0.46f}, kShirt);
}

void BuildTray(GameObject& root, Waiter& waiter) {
    GameObject& tray =
        AddShape(root, "Tray", MeshShape::Box, {0, 0.95f, 0.45f}, {0.6f, 0.04f, 0.4f}, kTray);
    // The bound matches the two slots of gatherPoints; more columns would need a larger array as
    // well.
    for (int i = 0; i < 2; ++i) {
        GameObject& column = tray.CreateChild("Column" + std::to_string(i));
        // Column 0 sits at x = -0.15 and column 1 at x = 0.15, even about the tray's middle.
        column.transform().setLocalPosition({i == 0 ? -0.15f : 0.15f, 0.05f, 0.0f});
        waiter.gatherPoints[size_t(i)] = column;
    }
}

}  // namespace

Template WaiterTemplate() {
    return Template(
        "Waiter",
        [](GameObject& root) {
            root.setTag("Waiter");
            auto& agent = root.AddComponent<NavMeshAgent>();
            agent.speed = Waiter::kBaseSpeed;
            agent.acceleration = 8.0f;
            agent.angularSpeed = 360.0f;
            agent.radius = 0.35f;
            agent.height = 1.8f;
            // A trigger, so that it notices zones without blocking the avatar or customers.
            auto& body = root.AddComponent<CapsuleCollider>();
            body.setTrigger(true);
            body.setRadius(0.3f);
            body.setHeight(1.8f);
            // Half the height of 1.8, so the capsule stands on the root's origin instead of
            // reaching below it.
            body.setCenter({0.0f, 0.9f, 0.0f});
            auto& animator = root.AddComponent<Animator>();
            auto& waiter = root.AddComponent<Waiter>();
            waiter._characterAnimator = animator;
            BuildFigure(root);
            BuildTray(root, waiter);
        },
        false);
}

}  // namespace sy
