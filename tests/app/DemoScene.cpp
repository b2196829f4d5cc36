/*
 * Builds a fixed restaurant scene out of simple shapes, labels and interface images, with no game
 * rules behind it. BuildDemoScene calls one function per part of the scene; these rest on a few
 * helpers that create an object, place it and give it a mesh, an image or a text. World positions
 * share one convention: the floor's surface is y = 0, and z grows from the open front, where the
 * camera is, towards the back wall. The one thing that reports back is the free button, through
 * the returned DemoScene.
 */
#include "app/DemoScene.h"

#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sy {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xf1e3c8 gives 241, 227 and 200 over 255, about
// 0.945, 0.890 and 0.784. Alpha is passed separately.
glm::vec4 Rgb(int hex, float a = 1.0f) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
            float(hex & 0xff) / 255.0f, a};
}

// The position is relative to the parent and marks the centre of the shape. A colour with alpha
// below 1 also needs the transparent flag; the two are not linked here.
GameObject& Shape(World& w, GameObject* parent, const char* name, MeshShape shape, glm::vec3 pos,
                  glm::vec3 size, glm::vec4 color, bool transparent = false) {
    GameObject& o = w.CreateObject(name, parent);
    o.transform().setLocalPosition(pos);
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    // The size goes to the renderer and not into the transform's scale, so children of a shape,
    // such as the food on the tray, are not stretched by it.
    r.size = size;
    // Each shape gets a material of its own, so recolouring one leaves the others alone.
    r.materials.push_back(std::make_shared<Material>(Material{name, color, transparent}));
    return o;
}

// The anchor is a point in the parent as a fraction of its size, the pivot the same in the object
// itself, and pos the offset between them. With anchor and pivot (0, 1) and offset (40, -60), the
// top left corner sits 40 right of and 60 below the parent's top left corner.
RectTransform& Rect(GameObject& o, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                    glm::vec2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchor = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

// The sprite name also becomes the object name. The pivot is the centre, so pos places the middle
// of the image.
Image& AddImage(World& w, GameObject& parent, const char* sprite, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color = glm::vec4(1.0f)) {
    GameObject& o = w.CreateObject(sprite, &parent);
    Rect(o, anchor, {0.5f, 0.5f}, pos, size);
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    return img;
}

Text& AddText(World& w, GameObject& parent, const char* text, glm::vec2 anchor, glm::vec2 pos,
              glm::vec2 size, float fontSize, glm::vec4 color = glm::vec4(1.0f),
              Text::Align align = Text::Align::Center) {
    GameObject& o = w.CreateObject("Label", &parent);
    Rect(o, anchor, {0.5f, 0.5f}, pos, size);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    return t;
}

// Adds no RectTransform. A caller whose children use anchors other than the centre has to give the
// canvas a size, as OrderBoard does.
GameObject& WorldCanvas(World& w, GameObject* parent, const char* name, glm::vec3 pos) {
    GameObject& o = w.CreateObject(name, parent);
    o.transform().setLocalPosition(pos);
    o.AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
    return o;
}

void Room(World& w) {
    GameObject& room = w.CreateObject("Restaurant");
    // The box is 0.2 thick and centred at -0.1, which puts its upper face at y = 0.
    Shape(w, &room, "Floor", MeshShape::Box, {0, -0.1f, 1}, {14, 0.2f, 18}, Rgb(0xf1e3c8));
    // Seven stripes, 1 wide and 2 apart, from x = -6 to 6. Their tops are at 0.007, just above the
    // floor, so the two faces do not flicker; flat markings elsewhere lie at 0.01 or higher to
    // clear the stripes.
    for (int i = 0; i < 7; ++i)
        Shape(w, &room, "FloorStripe", MeshShape::Box, {-6.0f + 2.0f * float(i), 0.002f, 1},
              {1.0f, 0.01f, 18}, Rgb(0xe6d2b0));
    Shape(w, &room, "BackWall", MeshShape::Box, {0, 1.5f, 10}, {14, 3, 0.4f}, Rgb(0xf4a582));
    Shape(w, &room, "LeftWall", MeshShape::Box, {-7, 1.5f, 1}, {0.4f, 3, 18}, Rgb(0xf7c59f));
    // Shorter than the left wall: it covers z from -1 to 10 and leaves the front part of this side
    // for the window.
    Shape(w, &room, "RightWall", MeshShape::Box, {7, 1.5f, 4.5f}, {0.4f, 3, 11}, Rgb(0xf7c59f));
    Shape(w, &room, "Window", MeshShape::Box, {7, 1.7f, -4.5f}, {0.3f, 1.8f, 5},
          Rgb(0x9fd8f5, 0.45f), true);
    for (float x : {-5.5f, 5.5f}) {
        Shape(w, &room, "PlanterPot", MeshShape::Cylinder, {x, 0.35f, -6.8f}, {0.8f, 0.7f, 0.8f},
              Rgb(0x8d6e63));
        Shape(w, &room, "Plant", MeshShape::Sphere, {x, 1.1f, -6.8f}, {1.1f, 1.1f, 1.1f},
              Rgb(0x66bb6a));
    }
    Shape(w, &room, "Counter", MeshShape::Box, {2.0f, 0.55f, 0.5f}, {1.0f, 1.1f, 4.0f},
          Rgb(0xa1673f));
    // Sinks 0.01 into the counter, from 1.09 against a counter height of 1.1, so no gap shows.
    Shape(w, &room, "CounterTop", MeshShape::Box, {2.0f, 1.13f, 0.5f}, {1.15f, 0.08f, 4.2f},
          Rgb(0xd7a86e));
    for (float z : {-4.5f, -2.0f}) {
        Shape(w, &room, "Table", MeshShape::Cylinder, {-4.3f, 0.45f, z}, {1.3f, 0.9f, 1.3f},
              Rgb(0xffffff));
        for (float dx : {-1.0f, 1.0f})
            Shape(w, &room, "Chair", MeshShape::Cylinder, {-4.3f + dx, 0.25f, z},
                  {0.55f, 0.5f, 0.55f}, Rgb(0xef5350));
    }
}

// A station: a machine with a coloured top and its items stacked in two columns beside it.
void Station(World& w, const char* name, glm::vec3 pos, glm::vec4 body, glm::vec4 top,
             void (*item)(World&, GameObject&, glm::vec3), int items) {
    GameObject& s = w.CreateObject(name);
    s.transform().setPosition(pos);
    Shape(w, &s, "Machine", MeshShape::Box, {0, 0.6f, 0}, {1.6f, 1.2f, 1.3f}, body);
    Shape(w, &s, "MachineTop", MeshShape::Box, {0, 1.25f, 0}, {1.7f, 0.1f, 1.4f}, top);
    // Lies on the floor at the machine's front side, towards the camera.
    Shape(w, &s, "Zone", MeshShape::Quad, {0, 0.01f, -1.6f}, {2.2f, 1, 1.6f}, Rgb(0xffffff, 0.35f),
          true);
    Shape(w, &s, "Shelf", MeshShape::Box, {1.35f, 0.3f, 0}, {0.8f, 0.6f, 1.1f}, Rgb(0xb0bec5));
    // The column alternates and the row rises after every second item. Item 5 lands in column 1,
    // row 2: x = 1.55, y = 0.6 + 0.44 = 1.04. The base of 0.6 is the top of the shelf.
    for (int i = 0; i < items; ++i) {
        glm::vec3 slot{1.15f + 0.4f * float(i % 2), 0.6f, -0.25f + 0.0f};
        slot.y += 0.22f * float(i / 2);
        // The item function gets the station as parent, so the slot is relative to the station. It
        // must draw its item upwards from the slot, as the three food functions do.
        item(w, s, slot);
    }
}

// The origin is the underside of the bun and the top is at 0.20, so the shelf's rows of 0.22 leave
// a small gap and the tray's steps of 0.2 leave none.
void Burger(World& w, GameObject& parent, glm::vec3 at) {
    GameObject& b = w.CreateObject("burgers", &parent);
    b.transform().setLocalPosition(at);
    Shape(w, &b, "Bun", MeshShape::Cylinder, {0, 0.03f, 0}, {0.34f, 0.06f, 0.34f}, Rgb(0xe0a040));
    Shape(w, &b, "Patty", MeshShape::Cylinder, {0, 0.08f, 0}, {0.36f, 0.05f, 0.36f}, Rgb(0x6d3b1f));
    Shape(w, &b, "BunTop", MeshShape::Sphere, {0, 0.13f, 0}, {0.34f, 0.14f, 0.34f}, Rgb(0xf0b050));
}

void Cola(World& w, GameObject& parent, glm::vec3 at) {
    GameObject& c = w.CreateObject("coke", &parent);
    c.transform().setLocalPosition(at);
    Shape(w, &c, "Cup", MeshShape::Cylinder, {0, 0.1f, 0}, {0.24f, 0.2f, 0.24f}, Rgb(0xd8232a));
    Shape(w, &c, "Lid", MeshShape::Cylinder, {0, 0.21f, 0}, {0.26f, 0.03f, 0.26f}, Rgb(0xfafafa));
}

void Fries(World& w, GameObject& parent, glm::vec3 at) {
    GameObject& f = w.CreateObject("fries", &parent);
    f.transform().setLocalPosition(at);
    Shape(w, &f, "Box", MeshShape::Box, {0, 0.08f, 0}, {0.26f, 0.16f, 0.16f}, Rgb(0xe53935));
    Shape(w, &f, "Sticks", MeshShape::Box, {0, 0.19f, 0}, {0.22f, 0.07f, 0.12f}, Rgb(0xffd54f));
}

// Adds its parts to an existing object whose origin is between the feet: the body reaches from 0
// to 1.5, and the head overlaps it slightly.
void Person(World& w, GameObject& p, glm::vec4 body, glm::vec4 head) {
    Shape(w, &p, "Body", MeshShape::Capsule, {0, 0.75f, 0}, {0.7f, 1.5f, 0.7f}, body);
    Shape(w, &p, "Head", MeshShape::Sphere, {0, 1.75f, 0}, {0.55f, 0.55f, 0.55f}, head);
}

void OrderBoard(World& w, GameObject& customer) {
    GameObject& board = WorldCanvas(w, &customer, "OrderBoard", {0, 2.5f, 0});
    // The pivot at the bottom centre makes the board stand on its point above the head. Its width
    // of 300 puts the anchors 0.25 and 0.75 at 75 and 225, one for each ordered item.
    Rect(board, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {300, 150});
    auto& bg = AddImage(w, board, "panel", {0.5f, 0.5f}, {0, 0}, {300, 150});
    bg.color = Rgb(0xffffff, 0.95f);
    AddImage(w, board, "burgers", {0.25f, 0.5f}, {0, 14}, {100, 100});
    AddText(w, board, "2", {0.25f, 0.5f}, {36, -42}, {60, 50}, 44, Rgb(0x263238));
    AddImage(w, board, "coke", {0.75f, 0.5f}, {0, 14}, {100, 100});
    AddText(w, board, "1", {0.75f, 0.5f}, {36, -42}, {60, 50}, 44, Rgb(0x263238));
}

void Customers(World& w) {
    const glm::vec4 shirts[] = {Rgb(0xab47bc), Rgb(0x26a69a), Rgb(0xffa726), Rgb(0x8d6e63)};
    // The count must match the shirts array. The queue runs towards the camera at z = 1.6, 0.3,
    // -1.0 and -2.3, on the side of the counter away from the player, and only the first customer
    // has an order board.
    for (int i = 0; i < 4; ++i) {
        GameObject& c = w.CreateObject("Customer");
        c.transform().setPosition({3.1f, 0.0f, 1.6f - 1.3f * float(i)});
        Person(w, c, shirts[i], Rgb(0xffcc99));
        if (i == 0) OrderBoard(w, c);
    }
}

void Avatar(World& w) {
    GameObject& a = w.CreateObject("Player");
    a.transform().setPosition({0.4f, 0, 0.8f});
    Person(w, a, Rgb(0x1e88e5), Rgb(0xffd1a4));
    Shape(w, &a, "Cap", MeshShape::Cylinder, {0, 2.02f, 0}, {0.58f, 0.12f, 0.58f}, Rgb(0xe53935));
    GameObject& tray = Shape(w, &a, "Tray", MeshShape::Box, {0, 1.05f, 0.55f}, {0.75f, 0.05f, 0.5f},
                             Rgb(0x90a4ae));
    // Burgers and cups form two separate stacks, left and right of the tray's middle. They are
    // children of the tray, so they move with it.
    for (int i = 0; i < 5; ++i)
        Burger(w, tray, {-0.18f, 0.03f + 0.2f * float(i), 0});
    for (int i = 0; i < 3; ++i)
        Cola(w, tray, {0.2f, 0.03f + 0.24f * float(i), 0});
    GameObject& label = WorldCanvas(w, &a, "PickupCounter", {0, 3.0f, 0});
    AddText(w, label, "3/10", {0.5f, 0.5f}, {0, 0}, {200, 60}, 48);
}

void MoneySpot(World& w) {
    GameObject& spot = w.CreateObject("MoneySpot");
    spot.transform().setPosition({0.3f, 0, -2.2f});
    Shape(w, &spot, "Mat", MeshShape::Quad, {0, 0.01f, 0}, {2.0f, 1, 1.6f}, Rgb(0x2e7d32, 0.35f),
          true);
    // Three notes per layer, with layers 0.16 apart for notes 0.15 thick. The tenth note starts a
    // fourth layer alone, at y = 0.08 + 0.48 = 0.56.
    for (int i = 0; i < 10; ++i)
        Shape(w, &spot, "Money", MeshShape::Box,
              {-0.45f + 0.45f * float(i % 3), 0.08f + 0.16f * float(i / 3), 0.0f},
              {0.4f, 0.15f, 0.25f}, Rgb(0x43a047));
}

void PurchaseSpot(World& w) {
    GameObject& spot = w.CreateObject("PurchaseSpot");
    spot.transform().setPosition({-1.9f, 0, -2.4f});
    Shape(w, &spot, "Edge", MeshShape::Box, {0, 0.01f, 0}, {2.2f, 0.02f, 2.2f}, Rgb(0xffca28));
    // Smaller than the edge and raised above its top at 0.02, so a yellow border 0.15 wide stays
    // visible all round.
    Shape(w, &spot, "Pad", MeshShape::Quad, {0, 0.03f, 0}, {1.9f, 1, 1.9f}, Rgb(0xffffff, 0.6f),
          true);
    GameObject& effect = w.CreateObject("Sparkle", &spot);
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.duration = 1.5f;
    particles.loop = true;
    particles.playOnAwake = true;
    particles.Play();
    GameObject& canvas = WorldCanvas(w, &spot, "PriceLabel", {0, 0.1f, 0});
    AddImage(w, canvas, "circle", {0.5f, 0.5f}, {0, 30}, {190, 190}, Rgb(0x000000, 0.35f));
    // Smaller than the dark circle before it, which remains as a rim of 10. The fill of 0.65 draws
    // 234 of 360 degrees.
    auto& fill = AddImage(w, canvas, "circle", {0.5f, 0.5f}, {0, 30}, {170, 170}, Rgb(0x66bb6a));
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillAmount = 0.65f;
    AddImage(w, canvas, "coin", {0.5f, 0.5f}, {-50, 30}, {64, 64});
    AddText(w, canvas, "150", {0.5f, 0.5f}, {26, 30}, {120, 60}, 46);
}

// Texts and fill amounts are constants and are not tied to any game state. Panels in a corner use
// the same value for anchor and pivot, so their offsets are margins from that corner.
void Hud(World& w, DemoScene& demo) {
    GameObject& hud = w.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    hud.AddComponent<FloatingJoystick>();
    GameObject& money = w.CreateObject("Money", &hud);
    Rect(money, {0.0f, 1.0f}, {0.0f, 1.0f}, {40, -60}, {330, 100});
    money.AddComponent<Image>().sprite = "bar";
    money.GetComponent<Image>()->color = Rgb(0x000000, 0.45f);
    AddImage(w, money, "coin", {0.0f, 0.5f}, {50, 0}, {80, 80});
    AddText(w, money, "1.5K", {0.0f, 0.5f}, {200, 0}, {200, 80}, 60, Rgb(0xffffff),
            Text::Align::Left);
    GameObject& level = w.CreateObject("Level", &hud);
    Rect(level, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40, -60}, {300, 100});
    level.AddComponent<Image>().sprite = "bar";
    level.GetComponent<Image>()->color = Rgb(0x5e35b1, 0.85f);
    // This label and the one on the free button contain Chinese characters, so the font in use has
    // to cover them.
    AddText(w, level, "等级 3", {0.5f, 0.5f}, {0, 0}, {280, 80}, 56);
    // Hangs below the badge: anchored to its bottom edge and shifted down by 18. A fill of 0.6
    // shows 156 of the 260 units.
    auto& progress = AddImage(w, level, "bar", {0.5f, 0.0f}, {0, -18}, {260, 22}, Rgb(0xffd54f));
    progress.fillMethod = Image::FillMethod::Horizontal;
    progress.fillAmount = 0.6f;

    GameObject& free = w.CreateObject("FreeButton", &hud);
    Rect(free, {1.0f, 0.0f}, {1.0f, 0.0f}, {-40, 380}, {260, 120});
    auto& freeImage = free.AddComponent<Image>();
    freeImage.sprite = "button";
    freeImage.color = Rgb(0x43a047);
    auto& button = free.AddComponent<Button>();
    // The listener holds its own shared pointer, so the counter lives as long as the button needs
    // it. A reference to demo would dangle, since demo is a local of BuildDemoScene. The pointer
    // must be set already, because a click dereferences it.
    std::shared_ptr<int> clicks = demo.freeClicks;
    button.AddListener([clicks] { ++*clicks; });
    demo.freeButton = Ref<Button>(button);
    AddImage(w, free, "ad", {0.0f, 0.5f}, {60, 0}, {80, 80});
    AddText(w, free, "免费", {0.5f, 0.5f}, {40, 0}, {150, 90}, 58);

    GameObject& start = w.CreateObject("StartScreen", &hud);
    // Ends at 160 + 150 = 310 above the bottom edge, which keeps it below the free button at 380.
    Rect(start, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 160}, {760, 150});
    start.AddComponent<Image>().sprite = "panel";
    start.GetComponent<Image>()->color = Rgb(0x000000, 0.35f);
    AddText(w, start, "Tap to start", {0.5f, 0.5f}, {0, 0}, {740, 130}, 80);
}

// Sets one fixed pose; nothing here moves the camera later. From a height of 13, a pitch of 52
// degrees meets the floor about 10.2 further on, at z = 0.66, close to the player at z = 0.8. Both
// share x = 0.4, so the player is in the middle of the view.
void FollowCamera(World& w) {
    GameObject& cam = w.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 50.0f;
    // High behind the avatar, looking down at about 50 degrees.
    cam.transform().setPosition({0.4f, 13.0f, -9.5f});
    cam.transform().setEulerAngles({52.0f, 0.0f, 0.0f});
}

}  // namespace

DemoScene BuildDemoScene(World& world) {
    DemoScene demo;
    Room(world);
    // The stations are 3.1 apart and each takes 2.6 from machine to shelf, which leaves 0.5
    // between neighbours. Six items fill three rows; the five fries leave the top row half empty.
    Station(world, "BurgerStation", {-3.6f, 0, 6.0f}, Rgb(0xc62828), Rgb(0x37474f), Burger, 6);
    Station(world, "ColaStation", {-0.5f, 0, 6.0f}, Rgb(0xeeeeee), Rgb(0xd8232a), Cola, 6);
    Station(world, "FriesStation", {2.6f, 0, 6.0f}, Rgb(0xfbc02d), Rgb(0xe53935), Fries, 5);
    Customers(world);
    Avatar(world);
    MoneySpot(world);
    PurchaseSpot(world);
    // Fills in demo's button handle, so it has to run before demo is returned.
    Hud(world, demo);
    FollowCamera(world);
    return demo;
}

}  // namespace sy
