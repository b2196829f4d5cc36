/*
 * Puts together the look of a station's machine from primitive shapes. AddMachineLook builds the
 * shared cabinet in the kind's accent colour, then one of seven machines on top of it. The shapes
 * use fixed coordinates in the station's local frame, with the front towards smaller z, so moving
 * the cabinet or its worktop means moving the machines too.
 */
#include "level/StationLooks.h"

#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "player/Rotate.h"

namespace sy {
namespace {

using S = MeshShape;

constexpr unsigned kSteel = 0xcfd8dc;
constexpr unsigned kDarkSteel = 0x78909c;
constexpr unsigned kPlate = 0x37474f;

void Cabinet(GameObject& o, unsigned accent) {
    // The cabinet's front face is at z 1.05, and the accent panel, centred at 1.04, stands 0.025
    // proud of it so that the two faces don't coincide. The worktop's upper side is at 0.97, the
    // height the machines are built from.
    AddShape(o, "Cabinet", S::Box, {0, 0.45f, 1.5f}, {1.4f, 0.9f, 0.9f}, Rgb(kSteel));
    AddShape(o, "Front", S::Box, {0, 0.45f, 1.04f}, {1.3f, 0.7f, 0.03f}, Rgb(accent));
    AddShape(o, "Worktop", S::Box, {0, 0.93f, 1.5f}, {1.5f, 0.08f, 1.0f}, Rgb(0xeceff1));
    for (float x : {-0.6f, 0.6f})
        AddShape(o, "Foot", S::Cylinder, {x, 0.03f, 1.15f}, {0.12f, 0.06f, 0.12f}, Rgb(kPlate));
}

void Grill(GameObject& o) {
    // The plate is 0.05 thick, so its underside is at 0.975, just above the worktop.
    AddShape(o, "Plate", S::Box, {0, 1.0f, 1.5f}, {1.2f, 0.05f, 0.7f}, Rgb(kPlate));
    for (float x : {-0.35f, 0.0f, 0.35f})
        AddShape(o, "Patty", S::Cylinder, {x, 1.05f, 1.45f}, {0.26f, 0.05f, 0.26f}, Rgb(0x6d3b1f));
    AddShape(o, "Hood", S::Box, {0, 2.05f, 1.7f}, {1.4f, 0.3f, 0.6f}, Rgb(kDarkSteel));
    AddShape(o, "Pipe", S::Cylinder, {0, 2.45f, 1.8f}, {0.2f, 0.5f, 0.2f}, Rgb(kDarkSteel));
}

void Fryer(GameObject& o) {
    AddShape(o, "Vat", S::Box, {-0.3f, 1.05f, 1.5f}, {0.6f, 0.12f, 0.6f}, Rgb(0xc49a3a));
    AddShape(o, "Basket", S::Box, {0.35f, 1.15f, 1.5f}, {0.45f, 0.25f, 0.45f}, Rgb(kDarkSteel));
    // The four fries stand at x 0.22, 0.31, 0.40 and 0.49, within the basket's 0.125 to 0.575.
    // They start at 1.26, slightly below the basket's rim at 1.275, so no gap shows.
    for (int i = 0; i < 4; ++i)
        AddShape(o, "Fry", S::Box, {0.22f + 0.09f * float(i), 1.33f, 1.5f}, {0.04f, 0.14f, 0.04f},
                 Rgb(0xffd54f));
    AddShape(o, "Handle", S::Box, {0.35f, 1.3f, 1.15f}, {0.05f, 0.05f, 0.3f}, Rgb(0x212121));
}

void Dispenser(GameObject& o, unsigned accent) {
    // The tower begins at 0.95, a little inside the worktop, and its front face is at z 1.45.
    // Panel, nozzles and cups are centred at smaller z values to stay visible in front of it.
    AddShape(o, "Tower", S::Box, {0, 1.55f, 1.7f}, {1.0f, 1.2f, 0.5f}, Rgb(accent));
    AddShape(o, "Panel", S::Box, {0, 1.75f, 1.44f}, {0.8f, 0.4f, 0.03f}, Rgb(0xfafafa));
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        AddShape(o, "Nozzle", S::Cylinder, {x, 1.1f, 1.4f}, {0.08f, 0.14f, 0.08f}, Rgb(kDarkSteel));
        AddShape(o, "Cup", S::Cylinder, {x, 1.05f, 1.35f}, {0.16f, 0.16f, 0.16f}, Rgb(0xffffff));
    }
}

void Cart(GameObject& o, unsigned accent) {
    for (float x : {-0.65f, 0.65f})
        AddShape(o, "Pole", S::Cylinder, {x, 1.5f, 1.9f}, {0.06f, 1.1f, 0.06f}, Rgb(0x8d6e63));
    AddShape(o, "Awning", S::Box, {0, 2.1f, 1.6f}, {1.6f, 0.12f, 1.2f}, Rgb(accent));
    // The stripe sits on the awning's front edge at z 1.0 and hangs down to 1.94, 0.1 below the
    // awning's underside.
    AddShape(o, "Stripe", S::Box, {0, 2.02f, 1.0f}, {1.6f, 0.16f, 0.04f}, Rgb(0xfafafa));
    AddShape(o, "Pan", S::Cylinder, {0, 1.02f, 1.5f}, {0.7f, 0.06f, 0.5f}, Rgb(kPlate));
}

void Bowls(GameObject& o) {
    AddShape(o, "Bag", S::Box, {0.35f, 1.3f, 1.6f}, {0.5f, 0.65f, 0.3f}, Rgb(0xa1887f));
    // The label's back touches the front of the bag at z 1.45.
    AddShape(o, "Label", S::Box, {0.35f, 1.35f, 1.44f}, {0.3f, 0.25f, 0.02f}, Rgb(0xfff3e0));
    for (float x : {-0.45f, -0.15f})
        AddShape(o, "Bowl", S::Cylinder, {x, 1.04f, 1.45f}, {0.28f, 0.1f, 0.28f}, Rgb(0x5e35b1));
}

void Cabin(GameObject& o) {
    AddShape(o, "Cabin", S::Box, {0, 1.7f, 1.75f}, {1.2f, 1.5f, 0.5f}, Rgb(0x4fc3f7));
    AddShape(o, "Door", S::Box, {0, 1.6f, 1.49f}, {0.6f, 1.2f, 0.03f}, Rgb(0x0288d1));
    // The roof's underside and the cabin's top meet at 2.45, so a change to the cabin's height has
    // to move the roof as well.
    AddShape(o, "Roof", S::Box, {0, 2.5f, 1.7f}, {1.35f, 0.1f, 0.7f}, Rgb(0x01579b));
}

void Safe(GameObject& o) {
    AddShape(o, "Screen", S::Box, {0, 1.45f, 1.55f}, {0.8f, 0.5f, 0.5f}, Rgb(0x263238));
    AddShape(o, "Glow", S::Box, {0, 1.48f, 1.29f}, {0.6f, 0.3f, 0.02f}, Rgb(0x69f0ae));
    GameObject& coin =
        AddShape(o, "Coin", S::Cylinder, {0, 2.05f, 1.55f}, {0.5f, 0.08f, 0.5f}, Rgb(0xffc107));
    // A cylinder lies flat by default; the quarter turn stands the coin on its edge.
    coin.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The spin belongs to an untilted parent, so it stays separate from the coin's own quarter
    // turn. The parent is placed at the coin's centre before the coin is attached, which makes the
    // coin turn on the spot and not circle around a distant point.
    GameObject& spinner = o.CreateChild("CoinSpinner");
    spinner.transform().setLocalPosition({0, 2.05f, 1.55f});
    coin.SetParent(&spinner, true);
    auto& spin = spinner.AddComponent<Rotate>();
    spin.speed = 90.0f;
}

}  // namespace

// Kinds without a case share the default colour; hotDogs, corn and cottonCandy are among them,
// although each has a machine.
unsigned AccentOf(PickupGameTyps kind) {
    switch (kind) {
        case PickupGameTyps::burgers:
            return 0xe53935;
        case PickupGameTyps::fries:
            return 0xfbc02d;
        case PickupGameTyps::coke:
            return 0xc62828;
        case PickupGameTyps::fanta:
            return 0xfb8c00;
        case PickupGameTyps::lemonade:
            return 0xfdd835;
        case PickupGameTyps::milkSahke:
            return 0xf48fb1;
        case PickupGameTyps::taco:
            return 0xff7043;
        case PickupGameTyps::borritto:
            return 0x8d6e63;
        case PickupGameTyps::natchos:
            return 0xffb300;
        case PickupGameTyps::dogFood:
            return 0x7e57c2;
        case PickupGameTyps::toilets:
            return 0x29b6f6;
        case PickupGameTyps::money:
            return 0x43a047;
        default:
            return 0x5c6bc0;
    }
}

void AddMachineLook(GameObject& o, PickupGameTyps kind) {
    Cabinet(o, AccentOf(kind));
    // The machine is chosen apart from the colour: hotDogs gets the same grill as burgers over a
    // cabinet in the default accent. A kind with no case here keeps the bare cabinet.
    switch (kind) {
        case PickupGameTyps::burgers:
        case PickupGameTyps::hotDogs:
        case PickupGameTyps::corn:
            Grill(o);
            break;
        case PickupGameTyps::fries:
            Fryer(o);
            break;
        case PickupGameTyps::coke:
        case PickupGameTyps::fanta:
        case PickupGameTyps::lemonade:
        case PickupGameTyps::milkSahke:
            Dispenser(o, AccentOf(kind));
            break;
        case PickupGameTyps::taco:
        case PickupGameTyps::borritto:
        case PickupGameTyps::natchos:
        case PickupGameTyps::cottonCandy:
            Cart(o, AccentOf(kind));
            break;
        case PickupGameTyps::dogFood:
            Bowls(o);
            break;
        case PickupGameTyps::toilets:
            Cabin(o);
            break;
        case PickupGameTyps::money:
            Safe(o);
            break;
    }
}

}  // namespace sy
