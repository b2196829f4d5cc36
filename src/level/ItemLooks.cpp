/*
 * Gives an item object its appearance by adding a few coloured primitive shapes chosen by its
 * kind. The shapes are placed upwards from the item's origin, so the origin is the point that
 * rests on a surface. The drinks share one cup model and differ only in body and lid colours.
 */
#include "level/ItemLooks.h"

#include "platform/core/GameObject.h"

namespace sy {

namespace {

using S = MeshShape;

// The cup fills heights 0 to 0.22 and the lid 0.215 to 0.245, a slight overlap that leaves no gap.
// The straw runs from 0.23 to 0.37, so it seems to come out of the lid.
void Cup(GameObject& o, unsigned body, unsigned lid) {
    AddShape(o, "Cup", S::Cylinder, {0, 0.11f, 0}, {0.24f, 0.22f, 0.24f}, Rgb(body));
    AddShape(o, "Lid", S::Cylinder, {0, 0.23f, 0}, {0.26f, 0.03f, 0.26f}, Rgb(lid));
    AddShape(o, "Straw", S::Cylinder, {0.04f, 0.3f, 0}, {0.03f, 0.14f, 0.03f}, Rgb(0xffffff));
}

}  // namespace

// Only adds shapes and removes none, so call it once per object; a second call would put another
// look on top of the first. There is no default case: a new kind stays without shapes until it
// gets a case here.
void AddItemLook(GameObject& item, PickupGameTyps kind) {
    switch (kind) {
        case PickupGameTyps::burgers:
            // The layers overlap slightly from bottom to top: bun 0 to 0.08, patty 0.075 to 0.125,
            // lettuce 0.12 to 0.14. The patty and lettuce are wider than the bun, so their edges
            // show from the side.
            AddShape(item, "Bun", S::Cylinder, {0, 0.04f, 0}, {0.34f, 0.08f, 0.34f}, Rgb(0xe0a040));
            AddShape(item, "Patty", S::Cylinder, {0, 0.1f, 0}, {0.36f, 0.05f, 0.36f},
                     Rgb(0x6d3b1f));
            AddShape(item, "Lettuce", S::Cylinder, {0, 0.13f, 0}, {0.37f, 0.02f, 0.37f},
                     Rgb(0x66bb44));
            AddShape(item, "Top", S::Sphere, {0, 0.17f, 0}, {0.34f, 0.14f, 0.34f}, Rgb(0xf0b050));
            break;
        case PickupGameTyps::coke:
            Cup(item, 0xd8232a, 0xfafafa);
            break;
        case PickupGameTyps::fanta:
            Cup(item, 0xff8f00, 0xfafafa);
            break;
        case PickupGameTyps::lemonade:
            Cup(item, 0xfff176, 0x8bc34a);
            break;
        case PickupGameTyps::milkSahke:
            Cup(item, 0xf8bbd0, 0xffffff);
            break;
        case PickupGameTyps::fries:
            AddShape(item, "Box", S::Box, {0, 0.1f, 0}, {0.26f, 0.2f, 0.14f}, Rgb(0xd32f2f));
            // Puts the fries at x = -0.09, -0.03, 0.03 and 0.09, with gaps of 0.02 between them.
            // The outermost edge is at 0.11, inside the box's half width of 0.13, and their lower
            // ends at 0.18 are hidden below the box's rim at 0.2.
            for (int i = 0; i < 4; ++i)
                AddShape(item, "Fry", S::Box, {-0.09f + 0.06f * float(i), 0.25f, 0},
                         {0.04f, 0.14f, 0.04f}, Rgb(0xffd54f));
            break;
        case PickupGameTyps::money:
            AddShape(item, "Bills", S::Box, {0, 0.06f, 0}, {0.42f, 0.12f, 0.24f}, Rgb(0x43a047));
            // Is 0.01 higher and deeper than the bills, so its faces stand 0.005 outside theirs
            // instead of coinciding and flickering.
            AddShape(item, "Band", S::Box, {0, 0.06f, 0}, {0.1f, 0.13f, 0.25f}, Rgb(0xc8e6c9));
            break;
        case PickupGameTyps::taco:
            AddShape(item, "Shell", S::Capsule, {0, 0.1f, 0}, {0.36f, 0.2f, 0.16f}, Rgb(0xf9c74f));
            AddShape(item, "Filling", S::Box, {0, 0.17f, 0}, {0.28f, 0.05f, 0.1f}, Rgb(0x7cb342));
            break;
        case PickupGameTyps::borritto:
            AddShape(item, "Wrap", S::Capsule, {0, 0.1f, 0}, {0.2f, 0.2f, 0.4f}, Rgb(0xe8d5a9));
            AddShape(item, "Foil", S::Cylinder, {0, 0.1f, -0.12f}, {0.21f, 0.21f, 0.12f},
                     Rgb(0xb0bec5));
            break;
        case PickupGameTyps::natchos:
            AddShape(item, "Tray", S::Box, {0, 0.04f, 0}, {0.34f, 0.08f, 0.26f}, Rgb(0x1e88e5));
            // The cone's base is at 0.15 - 0.07 = 0.08, exactly the tray's top.
            AddShape(item, "Chips", S::Cone, {0, 0.15f, 0}, {0.3f, 0.14f, 0.22f}, Rgb(0xffb300));
            break;
        case PickupGameTyps::cottonCandy:
            AddShape(item, "Stick", S::Cylinder, {0, 0.08f, 0}, {0.03f, 0.16f, 0.03f},
                     Rgb(0xffffff));
            AddShape(item, "Candy", S::Sphere, {0, 0.22f, 0}, {0.3f, 0.26f, 0.3f}, Rgb(0xf48fb1));
            break;
        case PickupGameTyps::corn:
            AddShape(item, "Cob", S::Capsule, {0, 0.1f, 0}, {0.16f, 0.16f, 0.4f}, Rgb(0xfdd835));
            AddShape(item, "Husk", S::Cone, {0, 0.1f, -0.2f}, {0.18f, 0.18f, 0.14f}, Rgb(0x7cb342));
            break;
        case PickupGameTyps::hotDogs:
            AddShape(item, "Bun", S::Capsule, {0, 0.07f, 0}, {0.2f, 0.12f, 0.42f}, Rgb(0xe0a040));
            // At 0.46 the sausage is longer than the 0.42 bun and sticks out 0.02 at each end.
            AddShape(item, "Sausage", S::Capsule, {0, 0.13f, 0}, {0.1f, 0.1f, 0.46f},
                     Rgb(0xa1452a));
            break;
        case PickupGameTyps::dogFood:
            AddShape(item, "Bowl", S::Cylinder, {0, 0.06f, 0}, {0.34f, 0.12f, 0.34f},
                     Rgb(0x5e35b1));
            // Centred on the bowl's rim at 0.12, so only the upper half of the flattened sphere
            // shows, as a heap.
            AddShape(item, "Food", S::Sphere, {0, 0.12f, 0}, {0.28f, 0.1f, 0.28f}, Rgb(0x8d6e63));
            break;
        case PickupGameTyps::toilets:
            AddShape(item, "Roll", S::Cylinder, {0, 0.12f, 0}, {0.24f, 0.24f, 0.24f},
                     Rgb(0xfafafa));
            break;
    }
}

}  // namespace sy
