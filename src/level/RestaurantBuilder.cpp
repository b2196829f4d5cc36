/*
 * Builds a whole restaurant from its data: floors, walls and props first, then stations, lines and
 * the optional extras. Parts are placed relative to the restaurant's root, and what the game needs
 * later is recorded twice: in the LevelInfo component on the root, and in a map from ids to
 * objects shared with the caller. Stations and lines are returned inactive, as something else
 * decides when they open. The root is moved to its origin before the rest is built, because lines
 * compute world positions from it.
 */
#include <glm/gtc/quaternion.hpp>

#include "core/EnumText.h"
#include "core/LevelInfo.h"
#include "customers/QueManager.h"
#include "level/ItemLooks.h"
#include "level/StationLooks.h"
#include "level/LevelBuilder.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"
#include "production/PickUps.h"
#include "ui/PopOpener.h"
#include "ui/UpgradeCorner.h"
#include "world/DoorOperator.h"

namespace sy {
namespace {

// Names are matched exactly, in lower case; "box", an empty name and an unknown one all give a
// box.
MeshShape ShapeOf(const std::string& name) {
    if (name == "cylinder") return MeshShape::Cylinder;
    if (name == "sphere") return MeshShape::Sphere;
    if (name == "cone") return MeshShape::Cone;
    if (name == "capsule") return MeshShape::Capsule;
    return MeshShape::Box;
}

// A solid box with a look; walkable floors feed the navigation mesh, the rest block it.
GameObject& SolidBox(GameObject& parent, const std::string& name, const BoxData& box, bool walkable,
                     MeshShape shape = MeshShape::Box) {
    // Collider and mesh take the same size, but `shape` changes the look alone: a solid cylinder
    // still blocks its full bounding box, corners included.
    GameObject& o = parent.CreateChild(name);
    o.transform().setLocalPosition(box.center);
    auto& collider = o.AddComponent<BoxCollider>();
    collider.setSize(box.size);
    collider.walkable = walkable;
    collider.navObstacle = !walkable;
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    r.size = box.size;
    r.setColor(box.color);
    return o;
}

// A trigger box whose base sits at `base` (zones stand 1 cm off the floor so that they do not
// pair with it every frame).
BoxCollider& AddZoneBox(GameObject& o, glm::vec3 size) {
    auto& box = o.AddComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize(size);
    // The box is centred on its own middle, so a height of 2 puts the centre at 1.01 and the base
    // at 0.01.
    box.setCenter({0.0f, size.y * 0.5f + 0.01f, 0.0f});
    return box;
}

void AddWorker(GameObject& station, ItemGenerator& gen) {
    GameObject& worker = station.CreateChild("Worker");
    // Beside the machine on the side away from the shelf, turned to it: in view of a camera
    // that looks over the avatar's shoulder.
    worker.transform().setLocalPosition({-1.15f, 0.0f, 1.5f});
    // A quarter turn points the worker's front along +x, towards the machine at x = 0.
    worker.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& rig = worker.CreateChild("Rig");
    GameObject& body = rig.CreateChild("Body");
    body.AddComponent<Animator>();
    AddShape(body, "Torso", MeshShape::Capsule, {0, 0.8f, 0}, {0.6f, 1.2f, 0.6f}, Rgb(0xfafafa));
    AddShape(body, "Head", MeshShape::Sphere, {0, 1.65f, 0}, {0.5f, 0.5f, 0.5f}, Rgb(0xffcc99));
    AddShape(body, "Hat", MeshShape::Cylinder, {0, 1.98f, 0}, {0.4f, 0.3f, 0.4f}, Rgb(0xffffff));
    // Hidden at first; the generator gets the reference and can show the worker.
    worker.SetActive(false);
    gen.characterWorker = worker;
}

void AddProgressBar(GameObject& station, ItemGenerator& gen) {
    GameObject& bar = WorldCanvas(station, "FillCanvas", {0.0f, 2.3f, 1.5f});
    gen.fillProgressCanvas = bar;
    gen.fillProgressImage = AddFillBar(bar, {110, 16}, Rgb(0xffca28));
    // Stands at the same point as the progress bar, so showing both at once would make them
    // overlap. It starts hidden for that reason.
    GameObject& full = WorldCanvas(station, "FullCanvas", {0.0f, 2.3f, 1.5f});
    AddText(Widget(full, "Label", {0.5f, 0.5f}, {0, 0}, {120, 40}), "MAX", 30, Rgb(0xff5252));
    full.SetActive(false);
    gen.fullCanvas = full;
}

Template ItemTemplate(PickupGameTyps kind) {
    // The kind is captured by value, so the builder stays valid after this function returns. The
    // PickUps component is needed by the pile code in BuildStation, which looks it up on new
    // items.
    return Template(NameOf(kind), [kind](GameObject& root) {
        root.AddComponent<PickUps>().pickupType = kind;
        AddItemLook(root, kind);
    });
}

}  // namespace

// One of the marks is enough: a passive station counts as a money station even when its kind is
// something to eat or drink. BuildRestaurant uses this to keep such stations out of the orders.
bool IsMoneyStation(const StationData& data) {
    return data.moneyGenerator || data.pileOfMoney || data.passive ||
           data.kind == PickupGameTyps::money;
}

// The world is needed just to create the starting stock of a pile; the other parts are made as
// children of the station.
ItemGenerator& BuildStation(World& world, GameObject& parent, const StationData& data) {
    GameObject& o = parent.CreateChild("Station_" + data.id);
    o.SetActive(false);
    o.setTag("FactoryFiller");
    o.transform().setLocalPosition(data.position);
    o.transform().setLocalEulerAngles({0.0f, data.facing, 0.0f});
    // The avatar stands at the station's origin; the machine and its shelf are behind it.
    AddZoneBox(o, {3.4f, 2.0f, 2.6f});
    auto& gen = o.AddComponent<ItemGenerator>();
    gen.genertorType = data.kind;
    gen.pickUpObject = ItemTemplate(data.kind);
    gen.moneyGenerator = data.moneyGenerator;
    gen.isPassiveGenerator = data.passive;
    gen.pileOfMoney = data.pileOfMoney;

    // A pile has no machine, so it gets neither the blocking cabinet nor the machine look. Its
    // other parts are the same as for other stations.
    if (!data.pileOfMoney) {
        // The solid cabinet blocks; its look is the kind's machine.
        GameObject& machine = o.CreateChild("Machine");
        machine.transform().setLocalPosition({0.0f, 0.5f, 1.5f});
        auto& box = machine.AddComponent<BoxCollider>();
        box.setSize({1.4f, 1.0f, 0.9f});
        box.navObstacle = true;
        // The look goes on the station and not on the cabinet, so its shapes are placed from the
        // station's origin.
        AddMachineLook(o, data.kind);
    }
    // Slots in two columns on a shelf beside the machine, stacked upwards.
    GameObject& shelf = o.CreateChild("Shelf");
    shelf.transform().setLocalPosition({1.2f, 0.0f, 1.3f});
    AddShape(shelf, "Board", MeshShape::Box, {0, 0.45f, 0}, {0.8f, 0.9f, 0.6f}, Rgb(0x90a4ae));
    // Slots are filled from the bottom, starting just above the board's top at 0.9. A normal
    // station alternates two columns: slot 3 is column 1, layer 1, at x = 0.18 and y = 1.22. A
    // passive one fills a column with 15 half-height layers before the next: slot 17 is column 1,
    // layer 2, at x = -0.1 and y = 1.22. Four such columns give 60 separate places, and slot 60
    // falls on slot 0 again.
    for (int i = 0; i < data.slots; ++i) {
        GameObject& slot = shelf.CreateChild("Slot" + std::to_string(i));
        int column = data.passive ? (i / 15) % 4 : i % 2;
        int layer = data.passive ? i % 15 : i / 2;
        float x = data.passive ? -0.3f + 0.2f * float(column) : (column == 0 ? -0.18f : 0.18f);
        slot.transform().setLocalPosition(
            {x, 0.92f + 0.3f * float(layer) * (data.passive ? 0.5f : 1.0f), 0.0f});
        gen.positions.emplace_back(slot);
    }
    GameObject& point = o.CreateChild("GeneratedPoint");
    point.transform().setLocalPosition({0.0f, 1.2f, 1.5f});
    gen.generatedPoint = point;
    GameObject& botPoint = o.CreateChild("BotPosition");
    botPoint.transform().setLocalPosition({-0.8f, 0.0f, 0.0f});
    gen.botPsitions.emplace_back(botPoint);

    AddProgressBar(o, gen);
    // The test looks at the flags and not at the kind, so it is not the same as IsMoneyStation.
    if (!data.passive && !data.pileOfMoney && !data.moneyGenerator) AddWorker(o, gen);
    if (data.passive)
        for (int level = 0; level < 4; ++level) {
            // One look for each level from 0 to 3, added in order so that the index in
            // skinLevelUnlock is the level. The sign climbs from 1.3 to 1.75.
            GameObject& look = o.CreateChild("Look" + std::to_string(level));
            AddShape(look, "Sign", MeshShape::Box, {-0.8f, 1.3f + 0.15f * float(level), -0.3f},
                     {0.3f, 0.3f, 0.1f}, Rgb(0x43a047));
            gen.skinLevelUnlock.emplace_back(look);
        }
    auto& arrows = o.CreateChild("SpeedArrows").AddComponent<ParticleSystem>();
    arrows.loop = true;
    gen.speedArrows = arrows;
    if (data.pileOfMoney) {
        gen.isAutomaticGenerator = true;
        // Needs slots to be at least pileStock, since item i is placed in slot i: a stock of 5
        // needs 5 slots. This is also why it runs after the shelf is built.
        for (int i = 0; i < data.pileStock; ++i) {
            GameObject& item = world.Instantiate(gen.pickUpObject, gen.positions[size_t(i)].get());
            gen.geneartedPickups.emplace_back(item.GetComponent<PickUps>());
        }
    }
    return gen;
}

namespace {

void BuildGeometry(GameObject& root, const RestaurantData& data, LevelObjects& objects) {
    // A floor that is not marked walkable becomes an obstacle for navigation, like a wall.
    for (size_t i = 0; i < data.floors.size(); ++i)
        SolidBox(root, "Floor" + std::to_string(i), data.floors[i], data.floors[i].walkable);
    for (size_t i = 0; i < data.walls.size(); ++i)
        SolidBox(root, "Wall" + std::to_string(i), data.walls[i], false).setTag("Wall");
    for (const PropData& p : data.props) {
        // A solid prop gets a collider and blocks navigation; the other kind is a shape to look
        // at. Both are recorded under their name, so a repeated name leaves the last prop in the
        // map.
        GameObject& o = p.solid
                            ? SolidBox(root, p.name, p, false, ShapeOf(p.shape))
                            : AddShape(root, p.name, ShapeOf(p.shape), p.center, p.size, p.color);
        objects[p.name] = &o;
    }
    for (const ZoneData& z : data.zones) {
        // Named after the tag, so zones with the same tag share a name; they are not entered in
        // the map.
        GameObject& o = root.CreateChild(z.tag + "Zone");
        o.setTag(z.tag);
        o.transform().setLocalPosition(z.center);
        AddZoneBox(o, z.size);
        // The popup is optional, and without one the zone is a plain tagged trigger.
        if (z.popup) o.AddComponent<PopOpener>().popupType = *z.popup;
    }
}

// A doorway zone with one leaf hinged at its left post; the leaf is a look, never a wall.
void BuildDoor(GameObject& root, const DoorData& data) {
    GameObject& o = root.CreateChild("Door");
    o.setTag("Door");
    o.transform().setLocalPosition(data.position);
    AddZoneBox(o, {data.width, 2.5f, 3.0f});
    auto& door = o.AddComponent<DoorOperator>();
    GameObject& hinge = o.CreateChild("Hinge");
    // The hinge sits on the left post and the leaf hangs half a width to its right, so turning the
    // hinge swings the leaf around the post. For a width of 2 the hinge is at -1 and the closed
    // leaf is centred at 0.
    hinge.transform().setLocalPosition({-data.width * 0.5f, 0.0f, 0.0f});
    AddShape(hinge, "Leaf", MeshShape::Box, {data.width * 0.5f, 1.1f, 0.0f},
             {data.width, 2.2f, 0.08f}, Rgb(0x90caf9, 0.6f));
    door.doorToOpen = hinge;
    door.closedDoorAngle = 0.0f;
    door.openDoorAngle = data.openAngle;
}

GameObject& BuildTrash(GameObject& root, glm::vec3 at) {
    GameObject& o = root.CreateChild("Trash");
    o.setTag("Trash");
    o.transform().setLocalPosition(at);
    AddZoneBox(o, {2.0f, 2.0f, 2.0f});
    AddShape(o, "Can", MeshShape::Cylinder, {0, 0.5f, 0}, {0.8f, 1.0f, 0.8f}, Rgb(0x546e7a));
    // The lid is 0.08 thick and centred at 1.04, so it rests on the can's top at 1.0.
    AddShape(o, "Lid", MeshShape::Cylinder, {0, 1.04f, 0}, {0.86f, 0.08f, 0.86f}, Rgb(0x37474f));
    return o;
}

GameObject& BuildUpgradeCorner(GameObject& root, glm::vec3 at, int restaurant) {
    GameObject& o = root.CreateChild("UpgradeCorner");
    o.setTag("Upgrades");
    o.transform().setLocalPosition(at);
    AddZoneBox(o, {2.0f, 2.0f, 2.0f});
    // The tab number is the level id that BuildRestaurant passes in, so shop tabs and level ids
    // have to keep the same numbering.
    o.AddComponent<UpgradeCorner>().tabToOpen = restaurant;
    // Raised by 0.02 so that it does not lie in the same plane as a floor at height zero.
    AddShape(o, "Pad", MeshShape::Quad, {0, 0.02f, 0}, {1.8f, 1.0f, 1.8f}, Rgb(0x7e57c2, 0.8f));
    AddShape(o, "Arrow", MeshShape::Cone, {0, 0.6f, 0}, {0.5f, 0.6f, 0.5f}, Rgb(0xb39ddb));
    return o;
}

// The suitcase of money: a popup zone that the game manager shows for a while after the start.
GameObject& BuildSuitCase(GameObject& root, glm::vec3 at) {
    GameObject& o = root.CreateChild("SuitCase");
    o.setTag("PopupOpener");
    o.transform().setLocalPosition(at);
    AddZoneBox(o, {2.0f, 2.0f, 2.0f});
    o.AddComponent<PopOpener>().popupType = popupOpener::suitCase;
    AddShape(o, "Case", MeshShape::Box, {0, 0.35f, 0}, {0.9f, 0.6f, 0.3f}, Rgb(0x8d6e63));
    AddShape(o, "Handle", MeshShape::Box, {0, 0.72f, 0}, {0.36f, 0.12f, 0.1f}, Rgb(0x3e2723));
    AddShape(o, "Pad", MeshShape::Quad, {0, 0.02f, 0}, {1.8f, 1.0f, 1.8f}, Rgb(0xffca28, 0.7f));
    // Built hidden; BuildRestaurant stores the reference in LevelInfo so that it can be found and
    // shown.
    o.SetActive(false);
    return o;
}

}  // namespace

GameObject& BuildRestaurant(World& world, GameObject& parent, const RestaurantData& data,
                            int levelID, LevelObjects& objects) {
    GameObject& root = parent.CreateChild("Restaurant_" + data.id);
    // Must come before BuildLine, which adds this position to its spawn, exit and bot points.
    root.transform().setLocalPosition(data.origin);
    auto& info = root.AddComponent<LevelInfo>();
    BuildGeometry(root, data, objects);
    for (const StationData& s : data.stations) {
        ItemGenerator& station = BuildStation(world, root, s);
        // Orders are drawn from the restaurant's stations: money is never a dish.
        if (!IsMoneyStation(s)) info.foodGenerators.emplace_back(station);
        // Money stations are recorded here too, although they are left out of the food list.
        // Props, stations and lines share one map, so an id used twice would point to the object
        // built last.
        objects[s.id] = &station.gameObject();
    }
    for (const LineData& l : data.lines) {
        QueManager& line = BuildLine(root, l, levelID);
        line.queOutside = data.outdoor;
        info.queManagersInLevel.emplace_back(line);
        objects[l.id] = &line.gameObject();
    }
    // The optional parts are built when the data has them; otherwise their LevelInfo fields are
    // left untouched.
    if (data.moneySpot) info.moneyDrop = BuildMoneySpot(root, *data.moneySpot);
    for (const DoorData& d : data.doors)
        BuildDoor(root, d);
    // The key is made from the restaurant's id, so "cafe" gives "cafe_trash". This keeps the
    // entries of several restaurants apart in the shared map.
    if (data.trash) objects[data.id + "_trash"] = &BuildTrash(root, *data.trash);
    if (data.upgradeCorner)
        objects[data.id + "_upgradeCorner"] = &BuildUpgradeCorner(root, *data.upgradeCorner, levelID);
    if (data.suitcase) info.levelSuitCase = BuildSuitCase(root, *data.suitcase);
    if (data.phoneBooth) BuildPhoneBooth(root, *data.phoneBooth);
    info.kidPartyAvailability = data.partyChance;
    GameObject& spawn = root.CreateChild("BotSpawnPoint");
    spawn.transform().setLocalPosition(data.botSpawn);
    info.botSpawnPoint = spawn;
    return root;
}

}  // namespace sy
