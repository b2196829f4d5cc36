/*
 * Builds the pause overlay: a button that opens it, a panel of settings and actions, and a
 * question that confirms starting over. Taps go straight to methods of the menu component, and the
 * menu gets references to the value labels and panels it has to change. The root stays inactive
 * until the last step, so that the component's fields are filled before the overlay is switched
 * on. The callbacks hold a plain reference to the menu, which therefore has to live as long as the
 * buttons under its root.
 */
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/World.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PauseMenu.h"

namespace sy {
namespace {

constexpr unsigned kPanel = 0x263238;
constexpr unsigned kValue = 0x455a64;

GameObject& AddButton(GameObject& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, glm::vec4 color, const std::string& label,
                      glm::vec4 textColor, std::function<void()> onClick,
                      Text** labelOut = nullptr) {
    GameObject& b = Widget(parent, name, anchor, position, size);
    AddImage(b, color, "button");
    // The label is kept 10 inside the left and right edges and 5 inside the top and bottom: a 300
    // by 110 button gets a 280 by 100 label.
    Text& t = AddText(Widget(b, "Label", {0.5f, 0.5f}, {0, 0}, size - glm::vec2(20, 10)), label, 46,
                      textColor);
    b.AddComponent<Button>().AddListener(std::move(onClick));
    // Callers that need to change the text later pass labelOut; the others leave it null.
    if (labelOut) *labelOut = &t;
    return b;
}

// A setting: its name on the left, its value on a button on the right.
Ref<Text> SettingRow(GameObject& panel, int row, const std::string& name,
                     std::function<void()> onClick) {
    // Rows are 140 apart and 110 high, which leaves a gap of 30. Row 0 is at -220 and row 4 at
    // -780, so a further row would need space above the Resume button.
    float y = -220.0f - float(row) * 140.0f;
    Text& label = AddText(Widget(panel, name, {0.0f, 1.0f}, {60, y}, {440, 110}), name, 50);
    label.alignment = Text::Align::Left;
    Text* value = nullptr;
    // "On" is just the starting text, even for rows that are not switches; the menu can replace it
    // through the returned reference.
    AddButton(panel, name + "Value", {1.0f, 1.0f}, {-60, y}, {300, 110}, Rgb(kValue), "On",
              glm::vec4(1.0f), std::move(onClick), &value);
    return Ref<Text>(value);
}

void BuildConfirm(GameObject& canvas, PauseMenu& menu) {
    // The parent passed in is the pause panel, not the root canvas, so the question belongs to the
    // panel and shares its centre.
    GameObject& c = Widget(canvas, "StartOverConfirm", {0.5f, 0.5f}, {0, 0}, {900, 640});
    // A shade over the whole pause panel: while the question is open, only its answers work.
    AddImage(Widget(c, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}), Rgb(0x000000, 0.6f));
    AddImage(Widget(c, "Back", {0.5f, 0.5f}, {0, 0}, {900, 640}), Rgb(0x101820), "panel");
    AddText(Widget(c, "Question", {0.5f, 1.0f}, {0, -70}, {840, 110}), "Start over?", 64);
    AddText(Widget(c, "Warning", {0.5f, 1.0f}, {0, -200}, {840, 180}),
            "Your restaurants, coins and\nupgrades will be lost.", 44);
    AddButton(c, "Yes", {0.0f, 0.0f}, {50, 60}, {380, 120}, Rgb(0xc62828), "Start over",
              glm::vec4(1.0f), [&menu] { menu.ConfirmStartOver(); });
    AddButton(c, "No", {1.0f, 0.0f}, {-50, 60}, {380, 120}, Rgb(0x2e7d32), "Keep playing",
              glm::vec4(1.0f), [&menu] { menu.CancelStartOver(); });
    menu.confirmPanel = c;
}

}  // namespace

PauseMenu& BuildPauseMenu(World& world) {
    GameObject& root = world.CreateObject("PauseMenu");
    root.SetActive(false);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = Canvas::Mode::ScreenOverlay;
    // A canvas meant to appear above the pause menu needs a higher order than this.
    canvas.sortingOrder = 50;  // over the HUD and its popups
    auto& menu = root.AddComponent<PauseMenu>();

    GameObject& open =
        AddButton(root, "PauseButton", {1.0f, 1.0f}, {-40, -60}, {120, 120}, Rgb(0x000000, 0.7f),
                  "", glm::vec4(1.0f), [&menu] { menu.Open(); });
    // The button was made with an empty label, and this icon takes the label's place.
    AddImage(Widget(open, "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80}), glm::vec4(1.0f), "pause");

    GameObject& panel = Widget(root, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 1400});
    // A full-screen shade under the panel: the paused game stays visible but takes no taps.
    AddImage(Widget(panel, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}), Rgb(0x000000, 0.45f));
    AddImage(Widget(panel, "Back", {0.5f, 0.5f}, {0, 0}, {920, 1400}), Rgb(kPanel, 0.97f), "panel");
    AddText(Widget(panel, "Title", {0.5f, 1.0f}, {0, -60}, {800, 110}), "Paused", 72);
    menu.soundValue = SettingRow(panel, 0, "Sound", [&menu] { menu.ToggleSound(); });
    menu.musicValue = SettingRow(panel, 1, "Music", [&menu] { menu.ToggleMusic(); });
    menu.vibrationValue = SettingRow(panel, 2, "Vibration", [&menu] { menu.ToggleVibration(); });
    menu.textSizeValue = SettingRow(panel, 3, "Text size", [&menu] { menu.CycleTextSize(); });
    menu.fullscreenValue = SettingRow(panel, 4, "Fullscreen", [&menu] { menu.ToggleFullscreen(); });
    AddButton(panel, "Resume", {0.5f, 0.0f}, {0, 330}, {800, 120}, Rgb(0x2e7d32), "Resume",
              glm::vec4(1.0f), [&menu] { menu.Close(); });
    AddButton(panel, "StartOver", {0.0f, 0.0f}, {60, 160}, {380, 120}, Rgb(0xffb300), "Start over",
              Rgb(0x1a1a1a), [&menu] { menu.AskStartOver(); });
    AddButton(panel, "Quit", {1.0f, 0.0f}, {-60, 160}, {380, 120}, Rgb(0xc62828), "Quit",
              glm::vec4(1.0f), [&menu] { menu.QuitGame(); });
    menu.panel = panel;
    // Comes after the panel's own widgets because its shade has to cover them.
    BuildConfirm(panel, menu);
    root.SetActive(true);
    return menu;
}

}  // namespace sy
