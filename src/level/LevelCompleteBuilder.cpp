/*
 * Builds the panel for a completed level, hidden at first: a bonus caption, a dial with a needle
 * and two claim buttons. One table of multipliers drives both the tiles drawn and the angle list
 * given to UIController, so picture and data agree. Nothing moves here: the builder hands the
 * controller its widgets and the needle's limits and speed, and the button listeners call back
 * into UIController and UpgradeBtns.
 */
#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <string>

#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"

namespace sy {

namespace {

// The dial: the needle sweeps from -75 to 75 degrees (positive turns it to the left); the best
// multiplier sits straight up. Sectors are listed by increasing angle, each from its angle to the
// next one's.
constexpr float kSweep = 75.0f;
// The sectors must fill the sweep exactly: 5 sectors of 30 degrees make 150, which is -75 to 75.
// Changing the width, the sweep or the number of multipliers means adjusting the others.
constexpr float kSectorWidth = 30.0f;
constexpr int kSectorMultipliers[] = {2, 3, 5, 3, 2};
constexpr int kBonusCoins = 50;
constexpr float kNeedleSpeed = 90.0f;  // degrees per second
constexpr float kDialRadius = 250.0f;

// Indexed in step with kSectorMultipliers, so a multiplier added there needs a colour here, or
// SectorTile reads past the end.
const glm::vec4 kSectorColors[] = {Rgb(0x1565c0), Rgb(0x2e7d32), Rgb(0xbf360c), Rgb(0x2e7d32),
                                   Rgb(0x1565c0)};

Text& Caption(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
              const std::string& text, float fontSize) {
    Text& label = AddText(Widget(parent, name, {0.5f, 0.5f}, position, size), text, fontSize);
    label.raycastTarget = false;
    return label;
}

// One sector's tile on the arc, turned to face out from the needle's pivot.
void SectorTile(GameObject& dial, int index, float fromDegrees, int multiplier) {
    const float middle = fromDegrees + kSectorWidth * 0.5f;
    const float radians = middle * std::numbers::pi_v<float> / 180.0f;
    // Angles count from straight up and grow to the left, hence the minus on x. The first sector's
    // middle is -75 + 15 = -60 degrees, which gives about (217, 125), right of the pivot; the
    // third's is 0, which gives (0, 250), the top.
    const glm::vec2 at(-std::sin(radians) * kDialRadius, std::cos(radians) * kDialRadius);
    GameObject& tile = Widget(dial, "Sector" + std::to_string(index), {0.5f, 0.0f}, at, {120, 110});
    tile.transform().setLocalEulerAngles({0.0f, 0.0f, middle});
    AddImage(tile, kSectorColors[index], "panel").raycastTarget = false;
    Caption(tile, "Label", {0, 0}, {110, 90}, fmt::format("X{}", multiplier), 52);
}

}  // namespace

void BuildLevelCompletePanel(GameObject& hud, UIController& ui) {
    GameObject& panel = Widget(hud, "LevelComplete", {0.5f, 0.5f}, {0, 60}, {900, 1100});
    AddImage(panel, Rgb(0x263238, 0.97f), "panel");
    Caption(panel, "Title", {0, 470}, {840, 90}, "Level complete!", 68);
    Caption(panel, "BonusCaption", {0, 380}, {840, 60}, "Your bonus", 44);
    ui.completeLevelBonusValue = Caption(panel, "Bonus", {0, 310}, {600, 90}, "", 76);
    ui.completeLevelBonus = kBonusCoins;

    GameObject& dial = Widget(panel, "Dial", {0.5f, 0.5f}, {0, 20}, {700, 340});
    float from = -kSweep;
    // Each entry holds just the angle where its sector begins: -75, -45, -15, 15, 45. The last
    // sector has no next entry and ends at maxNeedleAngle. Entries are appended, so building twice
    // into one controller would double the list.
    for (int i = 0; i < int(std::size(kSectorMultipliers)); ++i, from += kSectorWidth) {
        SectorTile(dial, i, from, kSectorMultipliers[i]);
        ui.angleMultiplier.push_back({from, kSectorMultipliers[i]});
    }
    // Pivot at the needle's foot, so that turning it sweeps its tip over the tiles.
    GameObject& needle = Widget(dial, "Needle", {0.5f, 0.0f}, {0, 0}, {16, 200});
    needle.GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    AddImage(needle, Rgb(0xe53935), "panel").raycastTarget = false;
    AddImage(Widget(dial, "Hub", {0.5f, 0.0f}, {0, 0}, {50, 50}), Rgb(0xfafafa), "coin")
        .raycastTarget = false;
    ui.needle = needle;
    ui.minNeedleAngle = -kSweep;
    ui.maxNeedleAngle = kSweep;
    ui.needleSpeed = kNeedleSpeed;
    ui.multiplierValue = Caption(panel, "Multiplier", {0, -215}, {300, 100}, "X1", 80);

    GameObject& claimAds = Widget(panel, "ClaimAds", {0.5f, 0.0f}, {0, 190}, {560, 120});
    AddImage(claimAds, Rgb(0x7b1fa2), "button");
    AddImage(Widget(claimAds, "Icon", {0.0f, 0.5f}, {50, 0}, {80, 80}), glm::vec4(1.0f), "ad")
        .raycastTarget = false;
    Caption(claimAds, "Label", {40, 0}, {440, 90}, "Claim with a video", 46);
    Button& adButton = claimAds.AddComponent<Button>();
    auto& offer = claimAds.AddComponent<UpgradeBtns>();
    offer.buttonType = ButtonUpgradeType::levelCompleteMultiplier;
    offer.adBtnName = "LevelComplete";
    offer.adBtn = claimAds;
    Ref<UpgradeBtns> offerRef(offer);
    adButton.AddListener([offerRef] {
        if (offerRef) offerRef->ShowAd();
    });
    ui.levelBonus_ClaimAds = claimAds;
    ui.scoreMultiplierAds = offer;

    GameObject& claim = Widget(panel, "Claim", {0.5f, 0.0f}, {0, 60}, {360, 100});
    AddImage(claim, Rgb(0x2e7d32), "button");
    Caption(claim, "Label", {0, 0}, {340, 80}, "Claim", 44);
    Ref<UIController> uiRef(ui);
    claim.AddComponent<Button>().AddListener([uiRef] {
        if (uiRef) uiRef->ClaimLevelBonus();
    });
    // The video button starts active and this one does not; the controller keeps its handle so
    // that it can be switched on later.
    claim.SetActive(false);
    ui.levelBonus_Claim = claim;

    // Hidden in two ways: to show the panel, it must be made active and its scale must also grow
    // from zero.
    panel.transform().setLocalScale(glm::vec3(0.0f));
    panel.SetActive(false);
    ui.levelComplete_Panel = panel;
}

}  // namespace sy
