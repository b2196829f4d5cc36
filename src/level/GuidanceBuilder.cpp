/*
 * Builds the player's guidance and feedback: a floor arrow, a goal marker and a hint line for
 * Guidance, plus money texts and an unlock banner. The parts are handed over as references in the
 * fields of Guidance, PlayerController and UnlockBanner. Two root objects hold them, and the
 * player's controller must exist beforehand because the money texts are linked into it.
 */
#include <glm/gtc/quaternion.hpp>

#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/World.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/Guidance.h"
#include "ui/UnlockBanner.h"

namespace sy {
namespace {

constexpr unsigned kArrowYellow = 0xffca28;
constexpr unsigned kArrowRim = 0x3e2723;

// A flat arrow on the floor pointing along +Z: a dark rim under a yellow body.
void BuildFloorArrow(GameObject& root, Guidance& guide) {
    GameObject& arrow = root.CreateChild("FloorArrow");
    for (int layer = 0; layer < 2; ++layer) {
        bool rim = layer == 0;
        // The rim is 0.08 larger in width and length, so 0.04 of it shows on each side of the
        // yellow: the shaft is 0.26 wide over a rim of 0.34.
        float grow = rim ? 0.08f : 0.0f;
        glm::vec4 color = rim ? Rgb(kArrowRim, 0.9f) : Rgb(kArrowYellow, 0.95f);
        // Raising the yellow layer by 0.01 keeps the two top faces out of the same plane, where
        // they would flicker.
        float y = rim ? 0.0f : 0.01f;
        AddShape(arrow, rim ? "ShaftRim" : "Shaft", MeshShape::Box, {0, y, -0.25f},
                 {0.26f + grow, 0.02f, 0.7f + grow}, color);
        for (int side = -1; side <= 1; side += 2) {
            GameObject& wing = arrow.CreateChild(rim ? "WingRim" : "Wing");
            wing.transform().setLocalPosition({float(side) * 0.17f, y, 0.22f});
            wing.transform().setLocalRotation(
                glm::angleAxis(glm::radians(float(side) * 45.0f), glm::vec3(0, 1, 0)));
            AddShape(wing, "Bar", MeshShape::Box, {0, 0, 0}, {0.2f + grow, 0.02f, 0.62f + grow},
                     color);
        }
    }
    arrow.SetActive(false);
    guide.floorArrow = arrow;
}

void BuildMarker(GameObject& root, Guidance& guide) {
    GameObject& marker = WorldCanvas(root, "GoalMarker", {0.0f, 0.0f, 0.0f});
    AddImage(Widget(marker, "Pointer", {0.5f, 0.5f}, {0, 0}, {130, 130}), glm::vec4(1.0f),
             "pointer");
    marker.SetActive(false);
    guide.marker = marker;
}

void BuildHint(GameObject& root, Guidance& guide) {
    GameObject& hud = root.CreateChild("GuidanceHud");
    auto& canvas = hud.AddComponent<Canvas>();
    canvas.renderMode = Canvas::Mode::ScreenOverlay;
    canvas.sortingOrder = 5;
    // Hangs 200 below the middle of the top edge. The label inside is 40 narrower and 10 lower
    // than the panel, which leaves margins of 20 and 5.
    GameObject& panel = Widget(hud, "Hint", {0.5f, 1.0f}, {0, -200}, {1000, 110});
    AddImage(panel, Rgb(0x000000, 0.72f), "panel");
    guide.hintText = AddText(Widget(panel, "Label", {0.5f, 0.5f}, {0, 0}, {960, 100}), "", 42);
    guide.hintPanel = panel;
}

// The floating "$N" texts rise over the avatar, which the camera keeps at the screen's middle.
void BuildMoneyTexts(GameObject& root, PlayerController& player) {
    // This canvas also carries the banner, which BuildBanner puts on the same root without adding
    // a canvas.
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = Canvas::Mode::ScreenOverlay;
    canvas.sortingOrder = 8;
    GameObject& holder = Widget(root, "MoneyTexts", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    player.canvasUIText = holder;
    player.moneyTextTemplate = Template("moneyText", [](GameObject& label) {
        auto& rect = label.AddComponent<RectTransform>();
        rect.anchoredPosition = {0, 90};
        rect.sizeDelta = {520, 110};
        Text& t = label.AddComponent<Text>();
        t.fontSize = 72;
        t.color = Rgb(0xffe082);
        // Keeps the floating texts from catching taps meant for what lies beneath them.
        t.raycastTarget = false;
    });
}

void BuildBanner(GameObject& root) {
    auto& banner = root.AddComponent<UnlockBanner>();
    GameObject& panel = Widget(root, "UnlockBanner", {0.5f, 1.0f}, {0, -340}, {940, 150});
    AddImage(panel, Rgb(0x1b5e20, 0.96f), "panel");
    // Measured from the panel's left edge, the icon covers 24 to 134 and the title 150 to 920,
    // which leaves 20 free on the right of the 940 wide panel.
    banner.icon =
        AddImage(Widget(panel, "Icon", {0.0f, 0.5f}, {24, 0}, {110, 110}), glm::vec4(1.0f), "star");
    Text& title = AddText(Widget(panel, "Title", {0.0f, 0.5f}, {150, 0}, {770, 120}), "", 52);
    title.alignment = Text::Align::Left;
    banner.title = title;
    // Hides only the panel; the UnlockBanner component sits on the root, which stays active.
    panel.SetActive(false);
    banner.panel = panel;
}

}  // namespace

Guidance& BuildGuidance(World& world, PlayerController& player) {
    GameObject& root = world.CreateObject("Guidance");
    // Guidance stays inactive until the arrow, marker and hint are linked, so it does not start
    // with empty references.
    root.SetActive(false);
    auto& guide = root.AddComponent<Guidance>();
    BuildFloorArrow(root, guide);
    BuildMarker(root, guide);
    BuildHint(root, guide);
    GameObject& feedback = world.CreateObject("Feedback");
    BuildMoneyTexts(feedback, player);
    BuildBanner(feedback);
    root.SetActive(true);
    return guide;
}

}  // namespace sy
