/*
 * Turns the world part of a level's data into live objects under one "World" root, with small
 * builders that each take one kind of record. Grounds and props come first, because they enter the
 * props by name in `objects`, where the reveals later look up their targets and fences. Floor
 * links work on restaurants that are already built and lower them to a parked height. Solid pieces
 * are blocks marked as walkable or as obstacles, while zones are triggers that carry the component
 * reacting to them. The view ray is separate: it equips the avatar and takes nothing from the
 * level data.
 */
#include "level/WorldBuilder.h"

#include <string>

#include "core/LevelInfo.h"
#include "core/PlayerLevelManager.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Text.h"
#include "player/CycleOffsetStart.h"
#include "player/Rotate.h"
#include "player/TransparentController.h"
#include "player/UILookatCamera.h"
#include "production/ItemGenerator.h"
#include "staff/WanderBot.h"
#include "staff/WanderDog.h"
#include "world/AnimateCamOnUnlock.h"
#include "world/FloorActivator.h"
#include "world/FromTheSky.h"
#include "world/LevelLocker.h"
#include "world/SkyDropTrigger.h"
#include "world/StairsActivator.h"

namespace sy {
namespace {

constexpr float kStepLook = 0.06f;  // thickness of a step's tread

// Matching is exact, case included, and any other name gives a box instead of an error.
MeshShape ShapeNamed(const std::string& name) {
    if (name == "cylinder") return MeshShape::Cylinder;
    if (name == "sphere") return MeshShape::Sphere;
    if (name == "cone") return MeshShape::Cone;
    if (name == "capsule") return MeshShape::Capsule;
    return MeshShape::Box;
}

// Collider and mesh get the same size, so what is seen is what is hit. A block is either walkable
// or a navigation obstacle, never both and never neither. `center` is a world position, even under
// a parent that has been moved.
GameObject& Block(GameObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size,
                  glm::vec4 color, bool walkable) {
    GameObject& o = parent.CreateChild(name);
    o.transform().setPosition(center);
    auto& box = o.AddComponent<BoxCollider>();
    box.setSize(size);
    box.walkable = walkable;
    box.navObstacle = !walkable;
    auto& look = o.AddComponent<MeshRenderer>();
    look.size = size;
    look.setColor(color);
    return o;
}

GameObject& Zone(GameObject& parent, const ZoneData& z) {
    GameObject& o = parent.CreateChild(z.tag + "Zone");
    o.setTag(z.tag);
    o.transform().setPosition(z.center);
    auto& box = o.AddComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize(z.size);
    // `z.center` lies on the floor, so the box is lifted by half its height plus a centimetre. A
    // zone 2.0 high gets its centre at 1.01 and spans 0.01 to 2.01 above the floor.
    box.setCenter({0.0f, z.size.y * 0.5f + 0.01f, 0.0f});
    return o;
}

void BuildGrounds(GameObject& root, const WorldData& w, LevelObjects& objects) {
    for (size_t i = 0; i < w.grounds.size(); ++i) {
        const FloorData& g = w.grounds[i];
        if (g.walkable)
            Block(root, "Ground" + std::to_string(i), g.center, g.size, g.color, true);
        else  // scenery only: it must neither hold nor block anyone
            AddShape(root, "Ground" + std::to_string(i), MeshShape::Box, g.center, g.size, g.color);
    }
    for (const PropData& p : w.props) {
        GameObject* o = nullptr;
        if (p.solid) {
            o = &Block(root, p.name, p.center, p.size, p.color, false);
            // Only the look changes here. The collider stays a box of the full size, so a solid
            // cone or sphere blocks out to its corners.
            o->GetComponent<MeshRenderer>()->shape = ShapeNamed(p.shape);
        } else {
            o = &AddShape(root, p.name, ShapeNamed(p.shape), p.center, p.size, p.color);
        }
        // Props are entered by name and grounds are not, so a reveal cannot name a ground. A
        // repeated name replaces the earlier entry, though both objects stay in the world.
        objects[p.name] = o;
    }
}

// Axis-aligned steps: `along` is the size along the stairs, `across` beside them.
glm::vec3 StepSize(glm::vec3 direction, float along, float across, float height) {
    // The longer horizontal part of the direction decides the axis, and its sign does not matter.
    // For direction (-1, 0, 0), along 0.3 and across 2.0 give x 0.3 and z 2.0. A tie counts as
    // along z.
    bool alongX = std::abs(direction.x) > std::abs(direction.z);
    return alongX ? glm::vec3(along, height, across) : glm::vec3(across, height, along);
}

// Builds the stairs from `bottom` upwards along `direction`, which has to be a unit vector along x
// or z: it scales every distance, and the boxes are never turned.
void BuildStairs(GameObject& root, const StairsData& s) {
    GameObject& o = root.CreateChild("Stairs_" + s.id);
    glm::vec3 d = s.direction;
    std::vector<Ref<GameObject>> treads;
    for (int i = 0; i < s.steps; ++i) {
        // A step is a full block from the ground to its own top, so nothing is open underneath.
        // With rise 0.2 and run 0.3, the third step (i = 2) is 0.6 high, and its centre is 0.75
        // along and 0.3 up.
        float top = s.rise * float(i + 1);
        glm::vec3 center = s.bottom + d * (s.run * (float(i) + 0.5f)) + glm::vec3(0, top * 0.5f, 0);
        GameObject& step =
            Block(o, "Stair_floor", center, StepSize(d, s.run, s.width, top), Rgb(0xb0bec5), true);
        // The tread that folds out under the avatar.
        GameObject& tread = step.CreateChild("Tread");
        // Relative to the step's centre, so half the step's height puts the tread on its top face.
        tread.transform().setLocalPosition({0.0f, top * 0.5f, 0.0f});
        // The look sits half its thickness above the tread's origin. Scaling the tread in y
        // therefore makes it grow upwards from the step, not in both directions.
        AddShape(tread, "Look", MeshShape::Box, {0, kStepLook * 0.5f, 0},
                 StepSize(d, s.run * 0.96f, s.width, kStepLook), Rgb(0xffb74d));
        // Starts folded flat and switched off; the activator gets these objects below.
        tread.transform().setLocalScale({1.0f, 0.0f, 1.0f});
        tread.SetActive(false);
        treads.emplace_back(tread);
    }
    float height = s.rise * float(s.steps);
    // The landing begins where the last step ends and is just as high. Five steps of run 0.3 and a
    // landing of 1.0 put its centre 2.0 along.
    glm::vec3 landing =
        s.bottom + d * (s.run * float(s.steps) + s.landing * 0.5f) + glm::vec3(0, height * 0.5f, 0);
    Block(o, "Stair_floor", landing, StepSize(d, s.landing, s.width, height), Rgb(0x90a4ae), true);
    // Rails keep anyone from walking off the side. The low side runs above the wall the stairs
    // lean on; the far side and the end of the landing are closed to the top.
    glm::vec3 side(d.z, 0.0f, -d.x);  // to the right going up
    float length = s.run * float(s.steps) + s.landing;
    glm::vec3 middle = s.bottom + d * (length * 0.5f);
    // The rails are upright boxes, not sloped ones: they reach from the ground to 1.1 above the
    // landing along their whole length.
    float railTop = height + 1.1f;
    Block(o, "Rail", middle + side * (s.width * 0.5f + 0.05f) + glm::vec3(0, railTop * 0.5f, 0),
          StepSize(d, length, 0.1f, railTop), Rgb(0x607d8b), false);
    Block(o, "Rail", s.bottom + d * (length + 0.05f) + glm::vec3(0, railTop * 0.5f, 0),
          StepSize(d, 0.1f, s.width, railTop), Rgb(0x607d8b), false);
    // Leaving this zone onto the first step opens the stairs; leaving it onto the ground shuts.
    ZoneData z;
    z.tag = "StairTrigger";
    // The zone is 1.2 long and centred 0.7 before the stairs, so it covers 0.1 to 1.3 in front of
    // the first step. It is also 0.3 wider than the stairs on either side, to catch someone who
    // comes at an angle.
    z.center = s.bottom - d * 0.7f;
    z.size = StepSize(d, 1.2f, s.width + 0.6f, 2.0f);
    // The treads go over in order from the bottom step up. The list is moved, so `treads` must not
    // be used after this.
    Zone(o, z).AddComponent<StairsActivator>().stairs = std::move(treads);
}

void BuildFloorLink(GameObject& root, const FloorLinkData& f, GameObject& shop) {
    // Has to be read before the shop is lowered at the end, or the active and parked heights would
    // be the same. For the same reason a restaurant takes one link: a second would read the parked
    // height as the active one.
    float activeY = shop.transform().localPosition().y;
    // Entrance and exit get identical settings, so either zone can refer to both heights.
    for (const ZoneData* z : {&f.entrance, &f.exit}) {
        auto& floor = Zone(root, *z).AddComponent<FloorActivator>();
        floor.shopToActivate = shop;
        floor.shopActiveY = activeY;
        floor.shopInActiveY = f.parkedHeight;
    }
    // Only the height changes. The shop keeps its x and z and begins the level parked.
    glm::vec3 at = shop.transform().localPosition();
    shop.transform().setLocalPosition({at.x, f.parkedHeight, at.z});
}

void BuildLock(GameObject& root, const LockData& l) {
    GameObject& o = root.CreateChild("Lock_" + l.id);
    o.transform().setPosition(l.barrier.center);
    auto& lock = o.AddComponent<LevelLocker>();
    lock.levelToUnlock = l.levelToUnlock;
    // The lock is built with or without a level manager, but it is listed only when one exists by
    // now.
    if (PlayerLevelManager* levels = PlayerLevelManager::instance)
        levels->LevelLockers.emplace_back(lock);
    GameObject& barrier =
        Block(o, "Barrier", l.barrier.center, l.barrier.size, l.barrier.color, false);
    // Barrier and sign go into the same list, so the lock can treat them as one.
    lock.locksToHide.emplace_back(barrier);
    // The offset is from the barrier's centre, where the lock stands. Half the height plus 1.2
    // puts the sign 1.2 above the barrier's top: 2.7 up for a barrier 3.0 high.
    GameObject& sign = WorldCanvas(o, "Sign", {0.0f, l.barrier.size.y * 0.5f + 1.2f, 0.0f});
    sign.AddComponent<UILookatCamera>();
    AddImage(Widget(sign, "Plate", {0.5f, 0.5f}, {0, 0}, {200, 120}), Rgb(0x37474f, 0.9f));
    AddImage(Widget(sign, "Lock", {0.5f, 0.5f}, {-50, 0}, {70, 70}), glm::vec4(1.0f), "lock");
    AddText(Widget(sign, "Label", {0.5f, 0.5f}, {40, 0}, {110, 90}), "", 64, Rgb(0xffd54f));
    // The lookup is by name and its result is not checked, so "Label" must match the widget made
    // just above.
    lock.levellockUIText = sign.FindDescendant("Label")->GetComponent<Text>();
    lock.locksToHide.emplace_back(sign);
    if (l.help) {
        // The arrow hangs under the root, not under the lock, so it does not depend on the lock
        // object being active.
        GameObject& help = root.CreateChild("Help_" + l.id);
        help.transform().setPosition(*l.help + glm::vec3(0, 2.2f, 0));
        // The negative height mirrors the cone, so its tip points down at the spot.
        AddShape(help, "Arrow", MeshShape::Cone, {0, 0, 0}, {0.6f, -0.8f, 0.6f}, Rgb(0xffeb3b));
        help.AddComponent<Rotate>().speed = 120.0f;
        help.SetActive(false);
        lock.activateHelpTarget = help;
    }
}

void BuildReveal(const RevealData& r, LevelObjects& objects) {
    // The target must be in `objects` by now, either as a prop or as something entered before
    // BuildWorld was called.
    GameObject& target = *objects.at(r.target);
    auto& reveal = target.AddComponent<AnimateCamOnUnlock>();
    reveal.fisrtOpenLockId = r.id;
    reveal.waitForAnimation = r.waitForAnimation;
    reveal.waitForReset = r.waitForReset;
    auto& sparkle = target.CreateChild("RevealSparkle").AddComponent<ParticleSystem>();
    reveal.particlesToShow.emplace_back(sparkle);
    GameObject& label = WorldCanvas(target, "RevealLabel", {0.0f, 2.6f, 0.0f});
    label.AddComponent<UILookatCamera>();
    AddText(Widget(label, "Label", {0.5f, 0.5f}, {0, 0}, {320, 70}), "New!", 54, Rgb(0xffeb3b));
    // The label starts hidden and is handed to the reveal in `uiToShow`. As a child of the target
    // it follows wherever the target moves.
    label.SetActive(false);
    reveal.uiToShow.emplace_back(label);
    // A reveal without a fence name leaves `isFence` and `fenceObje` alone; the two are set
    // together or not at all.
    if (!r.fence.empty()) {
        reveal.isFence = true;
        reveal.fenceObje = objects.at(r.fence);
    }
}

void AddPersonLook(GameObject& body, WanderBot& bot) {
    GameObject& torso = AddShape(body, "Torso", MeshShape::Capsule, {0, 0.85f, 0},
                                 {0.55f, 1.1f, 0.45f}, Rgb(0x78909c));
    // The bot gets the torso's renderer and five shirt materials. None is applied here, so the
    // torso keeps its grey until a material is swapped in.
    bot.mainRenderer = torso.GetComponent<MeshRenderer>();
    for (unsigned shirt : {0xe57373u, 0x64b5f6u, 0x81c784u, 0xffb74du, 0xba68c8u}) {
        auto m = std::make_shared<Material>();
        m->color = Rgb(shirt);
        bot.customerMaterial.push_back(m);
    }
    AddShape(body, "Head", MeshShape::Sphere, {0, 1.6f, 0}, {0.45f, 0.45f, 0.45f}, Rgb(0xf1c27d));
    GameObject& cap = AddShape(body, "Cap", MeshShape::Cylinder, {0, 1.86f, 0},
                               {0.42f, 0.14f, 0.42f}, Rgb(0x3949ab));
    GameObject& hair = AddShape(body, "Hair", MeshShape::Sphere, {0, 1.72f, -0.04f},
                                {0.48f, 0.3f, 0.48f}, Rgb(0x5d4037));
    // Cap and hair take up the same space on the head, so both start hidden and the bot holds them
    // as choices.
    for (GameObject* look : {&cap, &hair}) {
        look->SetActive(false);
        bot.skinElements.emplace_back(*look);
    }
}

// The dog faces +z, with its head at 0.42 and its tail at -0.45. Legs 0.24 high are centred at
// 0.12, so the feet touch the body's origin height.
void AddDogLook(GameObject& body) {
    AddShape(body, "Body", MeshShape::Capsule, {0, 0.4f, 0}, {0.35f, 0.35f, 0.8f}, Rgb(0xa1887f));
    AddShape(body, "Head", MeshShape::Sphere, {0, 0.6f, 0.42f}, {0.3f, 0.3f, 0.3f}, Rgb(0x8d6e63));
    AddShape(body, "Snout", MeshShape::Box, {0, 0.55f, 0.6f}, {0.14f, 0.12f, 0.14f}, Rgb(0x4e342e));
    for (float x : {-0.12f, 0.12f})
        for (float z : {-0.25f, 0.25f})
            AddShape(body, "Leg", MeshShape::Cylinder, {x, 0.12f, z}, {0.1f, 0.24f, 0.1f},
                     Rgb(0x8d6e63));
    AddShape(body, "Tail", MeshShape::Cylinder, {0, 0.55f, -0.45f}, {0.06f, 0.3f, 0.06f},
             Rgb(0x8d6e63));
}

void BuildWanderer(GameObject& root, const WandererData& w, int index) {
    GameObject& o = root.CreateChild((w.dog ? "Dog" : "Passerby") + std::to_string(index));
    // Stays inactive until its components and their fields are in place, so that nothing that
    // starts on activation meets a half-built wanderer.
    o.SetActive(false);
    o.transform().setPosition(w.position);
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = w.speed;
    agent.radius = w.dog ? 0.35f : 0.4f;
    GameObject& body = o.CreateChild("Body");
    auto& animator = body.AddComponent<Animator>();
    // Has to come before the Play at the end, since Play runs only the hooks registered by then.
    CycleOffsetStart::AttachTo(animator, "Walk");
    if (w.dog) {
        AddDogLook(body);
        auto& dog = o.AddComponent<WanderDog>();
        dog.Eating = w.eating;
        dog._characterAnimator = animator;
    } else {
        auto& bot = o.AddComponent<WanderBot>();
        bot._characterAnimator = animator;
        AddPersonLook(body, bot);
    }
    o.SetActive(true);
    animator.Play("Walk");
}

void BuildSkyDrop(World& world, GameObject& root, const SkyDropData& d) {
    GameObject& o = root.CreateChild("FromTheSky");
    auto& sky = o.AddComponent<FromTheSky>();
    GameObject& start = o.CreateChild("Start");
    start.transform().setPosition(d.start);
    GameObject& end = o.CreateChild("End");
    end.transform().setPosition(d.end);
    sky.startPos = start;
    sky.endPos = end;
    StationData pile;
    pile.id = "skyPile";
    pile.kind = PickupGameTyps::money;
    pile.pileOfMoney = true;
    // One slot for each unit of stock, so the pile starts full.
    pile.slots = d.stock;
    pile.pileStock = d.stock;
    // The lambda keeps its own copy of `pile`, so it stays valid however long after this function
    // the template is filled.
    sky.pileOfMoney = Template("SkyPileOfMoney", [pile](GameObject& at) {
        BuildStation(at.world(), at, pile).gameObject().SetActive(true);
    });
    Zone(o, d.trigger).AddComponent<SkyDropTrigger>();
    (void)world;
}

}  // namespace

void BuildViewRay(GameObject& avatar) {
    GameObject& ray = avatar.CreateChild("ViewRay");
    // Covers the walls between the avatar and a camera that looks over its shoulder from -z.
    auto& box = ray.AddComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({1.2f, 3.0f, 4.4f});
    // From the avatar's origin the box reaches from 0.1 to 4.5 behind along z, and from the floor
    // to 3.0 up.
    box.setCenter({0.0f, 1.5f, -2.3f});
    // The box keeps its world orientation while the avatar turns.
    auto& still = ray.AddComponent<Rotate>();
    still.speed = 0.0f;
    still.lockChildRotation = true;
    auto& seeThrough = ray.AddComponent<TransparentController>();
    auto glass = std::make_shared<Material>();
    glass->color = Rgb(0xeeaa80, 0.25f);
    glass->transparent = true;
    auto wall = std::make_shared<Material>();
    wall->color = glm::vec4(0.93f, 0.62f, 0.45f, 1.0f);
    // Ties "Wall" to a pair of materials, the see-through one at a quarter opacity and the opaque
    // one.
    seeThrough.itemsToMakeTransparent.push_back({"Wall", glass, wall});
}

void BuildWorld(World& world, GameObject& restaurants, const LevelData& level,
                LevelObjects& objects) {
    GameObject& root = world.CreateObject("World");
    const WorldData& w = level.world;
    BuildGrounds(root, w, objects);
    for (const StairsData& s : w.stairs)
        BuildStairs(root, s);
    // A link finds its restaurant by id, and the index in the level data is then used as the child
    // index, so the two orders must agree. An id that matches nothing builds nothing.
    for (const FloorLinkData& f : w.floors)
        for (size_t r = 0; r < level.restaurants.size(); ++r)
            if (level.restaurants[r].id == f.restaurant)
                BuildFloorLink(root, f, restaurants.child(int(r)));
    for (const LockData& l : w.locks)
        BuildLock(root, l);
    for (const RevealData& r : w.reveals)
        BuildReveal(r, objects);
    // Dogs and passers-by share one numbering, so the names may run Dog0, Passerby1, Dog2.
    for (size_t i = 0; i < w.wanderers.size(); ++i)
        BuildWanderer(root, w.wanderers[i], int(i));
    if (w.skyDrop) BuildSkyDrop(world, root, *w.skyDrop);
}

}  // namespace sy
