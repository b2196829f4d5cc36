/*
 * Assembles the player's object and the main camera from shapes and components, filling them from
 * level data. BuildAvatar links the components and the child objects through PlayerController's
 * fields, so the controller finds its tray columns, counter, particles and vehicles without
 * searching for them. Both builders keep their object inactive until the last link is set. The
 * camera comes second, because it takes its starting position from the avatar and keeps the avatar
 * as its follow target.
 */
#include "core/TransportationElement.h"
#include "level/ItemLooks.h"
#include "level/LevelBuilder.h"
#include "level/WidgetBuilders.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraFollower.h"
#include "player/PlayerController.h"

namespace sy {
namespace {

// Hangs one vehicle's shapes under the avatar, in a child named after the mode. Walk has no shapes
// and would give an empty child, which is why BuildAvatar never asks for it.
GameObject& BuildVehicle(GameObject& avatar, TransportationMethod mode) {
    GameObject& v = avatar.CreateChild(NameOf(mode));
    switch (mode) {
        case TransportationMethod::bike:
            AddShape(v, "Frame", MeshShape::Box, {0, 0.45f, 0}, {0.12f, 0.1f, 1.1f}, Rgb(0x1565c0));
            // With a centre at 0.3 and a height of 0.6, the wheels reach down to 0.3 - 0.3 = 0,
            // the avatar's ground level.
            AddShape(v, "FrontWheel", MeshShape::Cylinder, {0, 0.3f, 0.5f}, {0.08f, 0.6f, 0.6f},
                     Rgb(0x212121));
            AddShape(v, "BackWheel", MeshShape::Cylinder, {0, 0.3f, -0.5f}, {0.08f, 0.6f, 0.6f},
                     Rgb(0x212121));
            break;
        case TransportationMethod::hovercarft:
            // The board spans heights 0.06 to 0.18 and the glow 0.02 to 0.06, so the two meet
            // without a gap.
            AddShape(v, "Board", MeshShape::Cylinder, {0, 0.12f, 0}, {1.1f, 0.12f, 1.1f},
                     Rgb(0x00bcd4));
            AddShape(v, "Glow", MeshShape::Cylinder, {0, 0.04f, 0}, {0.9f, 0.04f, 0.9f},
                     Rgb(0xb2ebf2, 0.8f));
            break;
        case TransportationMethod::rollers:
            AddShape(v, "LeftSkate", MeshShape::Box, {-0.15f, 0.06f, 0}, {0.14f, 0.1f, 0.4f},
                     Rgb(0xff4081));
            AddShape(v, "RightSkate", MeshShape::Box, {0.15f, 0.06f, 0}, {0.14f, 0.1f, 0.4f},
                     Rgb(0xff4081));
            break;
        case TransportationMethod::Walk:
            break;
    }
    // The vehicle's own flag is off, so activating the avatar at the end of BuildAvatar does not
    // show it.
    v.SetActive(false);
    return v;
}

void BuildCounter(GameObject& avatar, PlayerController& player) {
    GameObject& canvas = WorldCanvas(avatar, "PickupCounter", {0, 2.6f, 0});
    // Shrinks the whole canvas, so the sizes below are before scaling: the 120 by 22 bar ends up
    // 96 by 17.6.
    canvas.transform().setLocalScale(glm::vec3(0.8f));
    Image& fill = AddFillBar(canvas, {120, 22}, Rgb(0x66bb6a));
    Text& count = AddText(Widget(canvas, "Count", {0.5f, 0.5f}, {0, 30}, {120, 40}), "", 30);
    player.playerCanvas = canvas;
    player.currentTextPickups = count;
    player.fillPickupProgress = fill;
    canvas.SetActive(false);
}

}  // namespace

GameObject& BuildAvatar(World& world, const PlayerData& data) {
    GameObject& o = world.CreateObject("Player");
    // Stays inactive while it is filled, so that no component starts with its references or level
    // values unset.
    o.SetActive(false);
    o.setTag("Player");
    o.transform().setPosition(data.position);
    o.AddComponent<CharacterController>();
    auto& animator = o.AddComponent<Animator>();
    auto& stick = o.AddComponent<FloatingJoystick>();
    auto& player = o.AddComponent<PlayerController>();
    player.flotingJoystick = stick;
    player._characterAnimator = animator;
    player.movementSpeed = data.movementSpeed;
    player.pickUpShowTimerDefault = data.pickUpShowTimerDefault;
    player.defaultPickups = data.defaultPickups;

    GameObject& body = o.CreateChild("Body");
    AddShape(body, "Torso", MeshShape::Capsule, {0, 0.85f, 0}, {0.7f, 1.3f, 0.7f}, Rgb(0x1e88e5));
    AddShape(body, "Head", MeshShape::Sphere, {0, 1.75f, 0}, {0.55f, 0.55f, 0.55f}, Rgb(0xffcc99));
    AddShape(body, "Cap", MeshShape::Cylinder, {0, 2.02f, 0}, {0.58f, 0.12f, 0.58f}, Rgb(0xe53935));
    AddShape(body, "Visor", MeshShape::Box, {0, 1.98f, 0.3f}, {0.4f, 0.04f, 0.25f}, Rgb(0xe53935));

    GameObject& tray = o.CreateChild("Tray");
    tray.transform().setLocalPosition({0.0f, 1.05f, 0.55f});
    // The plate's top lies at -0.03 + 0.025 = -0.005, just under the columns' origin, so what is
    // placed there rests on it instead of sinking in.
    AddShape(tray, "Plate", MeshShape::Box, {0, -0.03f, 0}, {0.8f, 0.05f, 0.45f}, Rgb(0x8d6e63));
    // The plate is 0.8 wide, so x = -0.2 and x = 0.2 are the middles of its two halves. Slot 0 of
    // gatherPoints is the negative side and slot 1 the positive one.
    for (int i = 0; i < 2; ++i) {
        GameObject& column = tray.CreateChild("Column" + std::to_string(i));
        column.transform().setLocalPosition({i == 0 ? -0.2f : 0.2f, 0.0f, 0.0f});
        player.gatherPoints[size_t(i)] = column;
    }
    GameObject& wallet = o.CreateChild("Wallet");
    wallet.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    player.walletPosition = wallet;
    BuildCounter(o, player);

    auto& smoke = o.CreateChild("Smoke").AddComponent<ParticleSystem>();
    smoke.duration = 0.5f;
    player.particle_Smoke = smoke;
    auto& upgrade = o.CreateChild("UpgradeSparkle").AddComponent<ParticleSystem>();
    upgrade.duration = 1.0f;
    player.upgradeParticle = upgrade;
    // The cast relies on the four modes having the values 0 to 3. Entries are appended in that
    // order, so an entry's index in transportations matches its mode; a new mode needs the bound
    // raised and a case in BuildVehicle.
    for (int mode = 0; mode < 4; ++mode) {
        auto method = TransportationMethod(mode);
        TransportationElement element;
        auto it = data.transport.find(method);
        // A mode the level data leaves out still gets an entry, with TransportData's default
        // values, so the indices do not shift.
        TransportData t = it == data.transport.end() ? TransportData{} : it->second;
        element.transportation_Timer = t.timer;
        element.transportation_SpeedModifier = t.speedModifier;
        // Walk keeps its timer and speed modifier but has an empty object list.
        if (method != TransportationMethod::Walk)
            element.transportation_Object.emplace_back(BuildVehicle(o, method));
        player.transportations.push_back(element);
    }
    o.SetActive(true);
    return o;
}

GameObject& BuildCamera(World& world, const CameraData& data, GameObject& target) {
    GameObject& o = world.CreateObject("Main Camera");
    o.SetActive(false);
    o.setTag("MainCamera");
    auto& camera = o.AddComponent<Camera>();
    camera.fieldOfView = data.fieldOfView;
    auto& follow = o.AddComponent<CameraFollower>();
    follow.playerInsideOffset = data.insideOffset;
    follow.playerOutSideOffset = data.outsideOffset;
    follow.target = target;
    // Looks along the offset towards the target; the follower never turns it.
    o.transform().setPosition(target.transform().position() + data.insideOffset);
    // Must follow setPosition, since the view direction depends on where the camera stands. It
    // aims one unit above the target's origin: with the target at (0, 0, 0) and an inside offset
    // of (0, 10, -8), the camera stands at (0, 10, -8) and looks at (0, 1, 0).
    o.transform().LookAt(target.transform().position() + glm::vec3(0, 1, 0));
    o.SetActive(true);
    return o;
}

}  // namespace sy
