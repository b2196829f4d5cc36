/*
 * Builds the customer and its order line widget in code and registers both as templates under the
 * names "Customer" and "OrderItem". The customer's builder adds the components to the root first,
 * then hands the root and the Customer to the Build functions, each of which creates a group of
 * children and stores references to them in the Customer's fields. Parts that Customer switches on
 * during play start inactive, so a new customer shows just its body and head until Customer
 * changes that.
 */
#include "customers/CustomerTemplates.h"

#include "platform/render/ShapeBuilder.h"

#include <memory>
#include <string>

#include "customers/Customer.h"
#include "customers/UIOrderItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sy {

namespace {

// Each colour becomes one material to choose from, so adding an entry here adds a clothing choice.
// The first one also colours the body until Customer::Awake draws.
constexpr glm::vec4 kClothes[] = {
    {0.90f, 0.30f, 0.25f, 1.0f}, {0.25f, 0.55f, 0.90f, 1.0f}, {0.35f, 0.75f, 0.35f, 1.0f},
    {0.95f, 0.75f, 0.20f, 1.0f}, {0.60f, 0.40f, 0.80f, 1.0f},
};
constexpr glm::vec4 kSkin{1.0f, 0.85f, 0.70f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.10f, 1.0f};

// Takes the size before the position, while AddShape takes the position first. Both are vec3, so
// swapped arguments still compile.
MeshRenderer& Shape(GameObject& parent, const std::string& name, MeshShape shape, glm::vec3 size,
                    glm::vec3 at, glm::vec4 colour) {
    return *AddShape(parent, name, shape, at, size, colour).GetComponent<MeshRenderer>();
}

GameObject& HiddenShape(GameObject& parent, const std::string& name, MeshShape shape,
                        glm::vec3 size, glm::vec3 at, glm::vec4 colour) {
    GameObject& o = Shape(parent, name, shape, size, at, colour).gameObject();
    o.SetActive(false);
    return o;
}

RectTransform& Rect(GameObject& o, glm::vec2 size, glm::vec2 at = {0.0f, 0.0f}) {
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return rect;
}

Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
               glm::vec2 size, glm::vec2 at = {0.0f, 0.0f}) {
    GameObject& o = parent.CreateChild(name);
    Rect(o, size, at);
    auto& image = o.AddComponent<Image>();
    image.sprite = sprite;
    // These pictures only display something and are not meant to catch pointer input.
    image.raycastTarget = false;
    return image;
}

GameObject& WorldCanvas(GameObject& parent, const std::string& name, float height) {
    GameObject& o = parent.CreateChild(name);
    // The height is a local offset from the parent, so the canvas moves along with the customer.
    o.transform().setLocalPosition({0.0f, height, 0.0f});
    o.AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
    Rect(o, {240.0f, 120.0f});
    return o;
}

void BuildBody(GameObject& root, Customer& customer) {
    // Body, head and all looks hang under this holder, so the party code can resize them together
    // by scaling one object, leaving tray and board as they are.
    GameObject& holder = root.CreateChild("SkinHolder");
    customer.skinHolder = holder;
    customer.mainRenderer =
        Shape(holder, "Body", MeshShape::Capsule, {0.6f, 1.1f, 0.6f}, {0, 0.55f, 0}, kClothes[0]);
    Shape(holder, "Head", MeshShape::Sphere, glm::vec3(0.45f), {0, 1.35f, 0}, kSkin);
    for (const glm::vec4& colour : kClothes) {
        // Created on every run of the builder, so customers do not share material objects.
        auto material = std::make_shared<Material>();
        material->color = colour;
        customer.customerMaterial.push_back(material);
    }
    // All start hidden; Customer::Awake shows one of them.
    customer.skinElements = {HiddenShape(holder, "Cap", MeshShape::Cylinder, {0.5f, 0.15f, 0.5f},
                                         {0, 1.6f, 0}, {0.2f, 0.2f, 0.25f, 1.0f}),
                             HiddenShape(holder, "Hair", MeshShape::Sphere, {0.5f, 0.3f, 0.5f},
                                         {0, 1.5f, -0.05f}, {0.35f, 0.22f, 0.1f, 1.0f}),
                             HiddenShape(holder, "Bandana", MeshShape::Box, {0.48f, 0.1f, 0.48f},
                                         {0, 1.5f, 0}, {0.8f, 0.1f, 0.1f, 1.0f})};
    // SetVIPCharacter shows every entry of this list, so further pieces added here would be worn
    // together and must fit each other.
    customer.VIP_skinElements = {
        HiddenShape(holder, "VIPCrown", MeshShape::Cone, {0.4f, 0.3f, 0.4f}, {0, 1.7f, 0}, kGold)};
    // Both hats sit at the same point, because one draw shows just one of them.
    customer.birthDaySkinElements = {
        HiddenShape(holder, "PartyHat", MeshShape::Cone, {0.3f, 0.4f, 0.3f}, {0, 1.75f, 0},
                    {0.95f, 0.3f, 0.7f, 1.0f}),
        HiddenShape(holder, "PartyHatBlue", MeshShape::Cone, {0.3f, 0.4f, 0.3f}, {0, 1.75f, 0},
                    {0.3f, 0.6f, 1.0f, 1.0f})};
    customer.balloonsSkinElements = {
        HiddenShape(holder, "BalloonRed", MeshShape::Sphere, glm::vec3(0.35f), {0.45f, 2.1f, 0},
                    {0.95f, 0.2f, 0.2f, 1.0f}),
        HiddenShape(holder, "BalloonYellow", MeshShape::Sphere, glm::vec3(0.35f), {0.45f, 2.1f, 0},
                    {1.0f, 0.9f, 0.2f, 1.0f})};
}

void BuildTray(GameObject& root, Customer& customer) {
    GameObject& tray = HiddenShape(root, "Tray", MeshShape::Box, {0.6f, 0.04f, 0.4f},
                                   {0, 0.9f, 0.45f}, {0.55f, 0.35f, 0.2f, 1.0f});
    customer.tray = tray;
    // The two columns match the size of gatherPoints and the count % 2 in PickUpObject; a
    // different number needs changes there too.
    for (int i = 0; i < 2; ++i) {
        // As children of the tray, the columns and the items stacked on them appear and vanish
        // with it.
        GameObject& column = tray.CreateChild("Column" + std::to_string(i));
        column.transform().setLocalPosition({i == 0 ? -0.15f : 0.15f, 0.05f, 0.0f});
        customer.gatherPoints[size_t(i)] = column;
    }
    // Stays hidden unless withBike is set when Customer::Start runs.
    customer.bikeActivate = HiddenShape(root, "Bike", MeshShape::Box, {0.2f, 0.5f, 1.2f},
                                        {0, 0.25f, 0}, {0.2f, 0.2f, 0.2f, 1.0f});
}

void BuildEffects(GameObject& root, Customer& customer) {
    GameObject& sparkle = root.CreateChild("Sparkle");
    auto& sparkleEffect = sparkle.AddComponent<ParticleSystem>();
    sparkleEffect.loop = true;
    // Customer just switches this object on and off, so the effect has to start by itself. The
    // party effect below is started by an explicit Play instead.
    sparkleEffect.playOnAwake = true;
    sparkle.SetActive(false);
    customer.particle_Sparkle = sparkle;
    customer.partyEvolveParticles = root.CreateChild("PartyEvolve").AddComponent<ParticleSystem>();
}

void BuildBoard(GameObject& root, Customer& customer) {
    GameObject& board = WorldCanvas(root, "OrderBoard", 2.4f);
    board.SetActive(false);
    customer.customerMainCanvas = board;
    Image& background = Picture(board, "Background", "panel", {240.0f, 120.0f});
    customer.cutomerMainCanvasBg = background;
    // Must be created before the logo: Customer::LineContainer takes the background's first child
    // as the place for the line widgets.
    Rect(background.gameObject().CreateChild("Lines"), {240.0f, 100.0f});
    GameObject& logo =
        Picture(background.gameObject(), "VIPLogo", "vip", {50, 50}, {-120, 60}).gameObject();
    logo.SetActive(false);
    customer.vip_Logo = logo;
}

void BuildSigns(GameObject& root, Customer& customer) {
    // This canvas stays active, and Customer switches the pictures on it one by one. It is
    // separate from the order board because a request sign shows while the board is still hidden.
    GameObject& signs = WorldCanvas(root, "Signs", 2.6f);
    GameObject& crown = Picture(signs, "VIPRequest", "vip", {120, 120}).gameObject();
    crown.SetActive(false);
    customer.VIP_Crown = crown;
    GameObject& party = Picture(signs, "PartyRequest", "star", {120, 120}).gameObject();
    party.SetActive(false);
    customer.partyTime_Icon = party;
    GameObject& bar = Picture(signs, "VIPBar", "bar", {200, 24}, {0, -80}).gameObject();
    bar.SetActive(false);
    customer.VIP_Bar = bar;
    // A child of the bar, so hiding VIP_Bar hides the fill as well.
    Image& fill = Picture(bar, "Fill", "bar", {200, 24});
    fill.color = kGold;
    // VIPTimer lowers the fill amount from 1 to 0, which shortens the bar sideways.
    fill.fillMethod = Image::FillMethod::Horizontal;
    customer.VIP_Fill_Bar = fill;
}

}  // namespace

Template CustomerTemplate() {
    return Template("Customer", [](GameObject& root) {
        auto& mover = root.AddComponent<CharacterController>();
        mover.setRadius(0.3f);
        mover.setHeight(1.6f);
        // Half of the height, so the controller reaches from the root's own level up to 1.6.
        mover.setCenter({0.0f, 0.8f, 0.0f});
        auto& animator = root.AddComponent<Animator>();
        auto& customer = root.AddComponent<Customer>();
        // Together 4.5 units per second, or 0.09 units in a frame of 0.02 seconds. The
        // acceleration also scales the walking animation's input, so trading one value against the
        // other keeps the speed but changes the animation.
        customer.movementSpeed = 3.0f;
        customer.acceleration = 1.5f;
        customer._characterAnimator = animator;
        BuildBody(root, customer);
        BuildTray(root, customer);
        BuildEffects(root, customer);
        BuildBoard(root, customer);
        BuildSigns(root, customer);
    });
}

Template OrderItemTemplate() {
    return Template("OrderItem", [](GameObject& root) {
        Rect(root, {76.0f, 100.0f});
        auto& item = root.AddComponent<UIOrderItem>();
        // The icon is moved up by 12 and the count below it down by 36. Measured from their
        // centres, the icon ends at -20 and the count begins at -21, so they do not overlap.
        item.orderImage = Picture(root, "Icon", "", {64.0f, 64.0f}, {0.0f, 12.0f});
        GameObject& count = root.CreateChild("Count");
        Rect(count, {76.0f, 30.0f}, {0.0f, -36.0f});
        auto& text = count.AddComponent<Text>();
        text.fontSize = 28.0f;
        text.color = {0.1f, 0.1f, 0.1f, 1.0f};
        item.itemCount = text;
    });
}

void RegisterCustomerTemplates(World& world) {
    // Registration belongs to the given world, so each world needs its own call before either
    // template is loaded by name.
    world.resources().Register(CustomerTemplate());
    world.resources().Register(OrderItemTemplate());
}

}  // namespace sy
