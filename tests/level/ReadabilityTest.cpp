#include <gtest/gtest.h>

#include <string>

#include "level/LevelParser.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "render/Contrast.h"
#include "render/SpriteLooks.h"
#include "render/UiPainter.h"
#include "support/LevelPlay.h"

namespace sy {
namespace {

std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// The panel a text is drawn on: the nearest image of its own or an ancestor's that paints a
// shape (icons paint no panel).
const Image* PanelUnder(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent())
        if (const Image* image = at->GetComponent<Image>())
            if (LookUpSprite(image->sprite).icon == SpriteIcon::None && image->color.a > 0.3f)
                return image;
    return nullptr;
}

std::string Hex(glm::vec4 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x/%.2f", int(c.r * 255 + 0.5f),
                  int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), c.a);
    return buf;
}

std::string Colors(glm::vec3 ink, const Image* panel) {
    return " (text " + Hex(glm::vec4(ink, 1.0f)) + " on " +
           (panel ? Hex(panel->color) + " " + PathOf(panel->gameObject()) : "its outline") + ")";
}

TEST(ContrastTest, TheRatioMatchesKnownPairs) {
    EXPECT_NEAR(ContrastRatio(glm::vec3(0.0f), glm::vec3(1.0f)), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(glm::vec3(1.0f), glm::vec3(1.0f)), 1.0f, 0.001f);
    // White on the spots' old yellow: far too faint.
    EXPECT_LT(ContrastRatio(glm::vec3(1.0f), glm::vec3(1.0f, 0.835f, 0.31f)), 1.5f);
    EXPECT_NEAR(ContrastRatio(glm::vec3(0.467f), glm::vec3(1.0f)), 4.5f, 0.05f);
}

// Every label of the default level's HUD, panels, spots and signs, against what it is drawn on:
// its panel laid over the lightest and the darkest floor (a see-through panel shows the floor),
// or, with no panel, the dark outline that light text gets. Dark text needs a panel.
TEST(ContrastTest, EveryLabelOfTheDefaultLevelReadsOnWhatItIsDrawnOn) {
    auto parsed = ParseLevelFile(test::DefaultLevelPath());
    ASSERT_TRUE(parsed.level) << parsed.error;
    test::LevelPlay play(*parsed.level);
    const glm::vec3 floors[] = {glm::vec3(1.0f), glm::vec3(0.1f)};
    int checked = 0;
    std::string failures;
    for (int r = 0; r < play.world->rootCount(); ++r) {
        for (const Text* text : play.world->root(r).GetComponentsInChildren<Text>(true)) {
            ++checked;
            glm::vec3 ink(text->color);
            float worst = 99.0f;
            const Image* panel = PanelUnder(text->gameObject());
            if (panel) {
                glm::vec4 paint = panel->color * LookUpSprite(panel->sprite).fill;
                for (glm::vec3 floor : floors)
                    worst = std::min(worst, ContrastRatio(ink, Over(paint, floor)));
            } else if (TextGetsOutline(text->color)) {
                worst = ContrastRatio(ink, Over(kTextOutline, floors[0]));
            } else {
                worst = 0.0f;
            }
            if (worst < kMinTextContrast)
                failures += PathOf(text->gameObject()) + " \"" + text->text +
                            "\": " + std::to_string(worst) + Colors(ink, panel) + "\n";
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(ContrastTest, TextIsDrawnAtLeastSixteenPixelsAndScalesWithTheSetting) {
    EXPECT_FLOAT_EQ(TextPixelSize(24, 0.5f, 1.0f), kMinTextPixels);
    EXPECT_FLOAT_EQ(TextPixelSize(60, 0.5f, 1.0f), 30.0f);
    EXPECT_FLOAT_EQ(TextPixelSize(24, 0.5f, 1.5f), kMinTextPixels * 1.5f);
    EXPECT_FLOAT_EQ(TextPixelSize(60, 0.5f, 1.25f), 37.5f);
}

}  // namespace
}  // namespace sy
