/*
 * Builds the telephone booth of a restaurant: a trigger zone that opens its popup, a kiosk model,
 * an order board and a countdown above the roof. The booth component is created first and then
 * receives references to the parts as they are made. The booth is inactive during this work and is
 * switched on at the end, when its fields are filled.
 */
#include <glm/gtc/quaternion.hpp>

#include "customers/PhoneBooth.h"
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"
#include "ui/PopOpener.h"

namespace sy {
namespace {

constexpr glm::vec3 kZoneSize{2.6f, 2.0f, 2.6f};

// A red kiosk with a handset, so that players know it for a telephone.
void BuildKiosk(GameObject& model) {
    const glm::vec4 red = Rgb(0xc62828), dark = Rgb(0x263238), glass = Rgb(0xb3e5fc, 0.8f);
    AddShape(model, "Base", MeshShape::Box, {0.0f, 0.05f, 0.0f}, {1.1f, 0.1f, 1.1f}, dark);
    // The body is the back wall, with its front face at z = -0.1. The side walls reach forward to
    // z = 0.5, which leaves the kiosk open towards +z; window, phone and handset are set against
    // that face.
    AddShape(model, "Body", MeshShape::Box, {0.0f, 1.2f, -0.3f}, {1.0f, 2.2f, 0.4f}, red);
    AddShape(model, "SideL", MeshShape::Box, {-0.45f, 1.2f, 0.1f}, {0.1f, 2.2f, 0.8f}, red);
    AddShape(model, "SideR", MeshShape::Box, {0.45f, 1.2f, 0.1f}, {0.1f, 2.2f, 0.8f}, red);
    AddShape(model, "Roof", MeshShape::Box, {0.0f, 2.4f, 0.0f}, {1.2f, 0.2f, 1.2f}, red);
    AddShape(model, "Window", MeshShape::Box, {0.0f, 1.6f, -0.08f}, {0.7f, 0.6f, 0.05f}, glass);
    AddShape(model, "Phone", MeshShape::Box, {0.0f, 1.1f, -0.05f}, {0.3f, 0.4f, 0.12f}, dark);
    AddShape(model, "Handset", MeshShape::Cylinder, {0.2f, 1.2f, 0.0f}, {0.08f, 0.3f, 0.08f}, dark);
}

void BuildBoard(GameObject& booth, PhoneBooth& phone) {
    GameObject& board = WorldCanvas(booth, "OrderBoard", {0.0f, 3.3f, 0.0f});
    // The board starts hidden, while its canvas and background are already known to the booth
    // component.
    board.SetActive(false);
    phone.customerMainCanvas = board;
    Image& background = AddImage(Widget(board, "Background", {0.5f, 0.5f}, {0, 0}, {300, 130}),
                                 glm::vec4(1.0f), "panel");
    phone.cutomerMainCanvasBg = background;
    // An empty container for the order's lines, 20 lower than the background so that they keep
    // clear of its edge.
    Widget(background.gameObject(), "Lines", {0.5f, 0.5f}, {0, 0}, {300, 110});
}

void BuildCountdown(GameObject& booth, PhoneBooth& phone) {
    GameObject& canvas = WorldCanvas(booth, "Countdown", {0.0f, 2.9f, 0.0f});
    Image& fill = AddFillBar(canvas, {220, 28}, Rgb(0xffca28));
    // The bar's frame is the parent of the fill. The ringing icon is added to the same parent, so
    // hiding that one object hides bar and icon together while the canvas stays active.
    GameObject* display = fill.gameObject().parent();
    AddImage(Widget(*display, "Ringing", {0.5f, 0.5f}, {0, 46}, {64, 64}), glm::vec4(1.0f),
             "timer");
    display->SetActive(false);
    phone.phoneBoothTimerFill = fill;
}

}  // namespace

PhoneBooth& BuildPhoneBooth(GameObject& restaurant, const PhoneBoothData& data) {
    GameObject& booth = restaurant.CreateChild("PhoneBooth");
    booth.SetActive(false);
    booth.setTag("PopupOpener");
    booth.transform().setLocalPosition(data.position);
    // The facing is in degrees around the vertical axis: at 90 the open front, local +z, points
    // along the restaurant's +x.
    booth.transform().setLocalRotation(
        glm::angleAxis(glm::radians(data.facing), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& zone = booth.AddComponent<BoxCollider>();
    zone.setTrigger(true);
    zone.setSize(kZoneSize);
    // Shifted to the open side: with a depth of 2.6 the zone runs from z = -0.4 to 2.2.
    zone.setCenter({0.0f, kZoneSize.y * 0.5f + 0.01f, 0.9f});
    booth.AddComponent<PopOpener>().popupType = popupOpener::PhoneBooth;
    auto& phone = booth.AddComponent<PhoneBooth>();
    phone.avialableOrderTypes = data.kinds;
    GameObject& model = booth.CreateChild("Model");
    model.AddComponent<Animator>();
    BuildKiosk(model);
    phone.phoneBoothModel = model;
    GameObject& gather = booth.CreateChild("GatherPoint");
    // A child of the booth, so the point turns with its facing.
    gather.transform().setLocalPosition({0.0f, 1.0f, -0.2f});
    phone.gatherPoints = gather;
    BuildBoard(booth, phone);
    BuildCountdown(booth, phone);
    booth.SetActive(true);
    return phone;
}

}  // namespace sy
