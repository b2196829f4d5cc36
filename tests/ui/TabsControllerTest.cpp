/*
 * Covers two separate tab components. TabsController hands its list of sprites to the tabs' images
 * a short delay after start, shifted by one place. UpgradeTabsController switches between a chef
 * and a waiter page, repaints the two buttons and closes the whole menu. Both are built on
 * inactive objects that are activated last, so the components start with their fields already
 * filled in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "ui/TabInfo.h"
#include "ui/TabsController.h"
#include "ui/UpgradeTabsController.h"

namespace sy {
namespace {

// A tab bar of `tabs` buttons, each with its two images.
std::vector<TabInfo*> TabBar(World& world, int tabs, std::vector<std::string> sprites) {
    GameObject& bar = world.CreateObject("Tabs");
    // Kept inactive until the images and sprites are set, so that nothing starts on a half-built
    // bar.
    bar.SetActive(false);
    std::vector<TabInfo*> infos;
    for (int i = 0; i < tabs; ++i) {
        GameObject& tab = bar.CreateChild("Tab" + std::to_string(i));
        auto& info = tab.AddComponent<TabInfo>();
        info.image_Nomral = tab.CreateChild("Normal").AddComponent<Image>();
        info.image_Selected = tab.CreateChild("Selected").AddComponent<Image>();
        infos.push_back(&info);
    }
    bar.AddComponent<TabsController>().images = std::move(sprites);
    bar.SetActive(true);
    return infos;
}

TEST(TabsController, IconsAreRotatedByOneShortlyAfterTheFirstFrame) {
    World world;
    std::vector<TabInfo*> three = TabBar(world, 3, {"s0", "s1", "s2"});
    std::vector<TabInfo*> one = TabBar(world, 1, {"s0"});
    // Three frames are 0.05 s at 60 frames a second, half of the delay.
    world.StepFrames(3);
    EXPECT_EQ(three[0]->image_Nomral->sprite, "") << "not before 0.1 s";
    world.StepSeconds(0.1);
    // Tab i gets sprite (i + 1) % count: tab 0 shows "s1" and tab 2 wraps round to "s0". With a
    // single tab the shift leads back to its own sprite.
    const char* expected[] = {"s1", "s2", "s0"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three[size_t(i)]->image_Nomral->sprite, expected[i]);
        EXPECT_EQ(three[size_t(i)]->image_Selected->sprite, expected[i]);
    }
    EXPECT_EQ(one[0]->image_Nomral->sprite, "s0");
}

class UpgradeTabsTest : public ::testing::Test {
  protected:
    // Builds a menu with one page inside. The menu is the main_panel that closing shrinks, while
    // the component sits on the page below it. Both contents start active, so a test can tell
    // whether the controller has switched one off.
    UpgradeTabsController& Page(bool noTabs) {
        GameObject& menu = world.CreateObject("Menu");
        GameObject& page = menu.CreateChild("Page");
        page.SetActive(false);
        auto& tabs = page.AddComponent<UpgradeTabsController>();
        tabs.noTabs = noTabs;
        tabs.main_panel = menu;
        tabs.tab_Chef = page.CreateChild("Chef");
        tabs.tab_Waiter = page.CreateChild("Waiter");
        tabs.button_chef = page.CreateChild("ChefButton").AddComponent<Image>();
        tabs.button_waiter = page.CreateChild("WaiterButton").AddComponent<Image>();
        tabs.button_Selected = "on";
        tabs.button_Normal = "off";
        page.SetActive(true);
        return tabs;
    }
    World world;
};

TEST_F(UpgradeTabsTest, ChefTabFirstThenEitherOnTap) {
    UpgradeTabsController& tabs = Page(false);
    world.Step();
    EXPECT_TRUE(tabs.tab_Chef->activeSelf());
    EXPECT_FALSE(tabs.tab_Waiter->activeSelf());
    EXPECT_EQ(tabs.button_chef->sprite, "on");
    EXPECT_EQ(tabs.button_waiter->sprite, "off");
    // False selects the waiter tab; there is no separate method for it here.
    tabs.SelectChefTab(false);
    EXPECT_FALSE(tabs.tab_Chef->activeSelf());
    EXPECT_TRUE(tabs.tab_Waiter->activeSelf());
    EXPECT_EQ(tabs.button_chef->sprite, "off");
    EXPECT_EQ(tabs.button_waiter->sprite, "on");
    // The unselected button is also fainter than the selected one, besides having the other
    // sprite.
    EXPECT_LT(tabs.button_chef->alpha(), tabs.button_waiter->alpha());
}

TEST_F(UpgradeTabsTest, PageWithoutTabsLeavesBothContentsAsTheyWere) {
    UpgradeTabsController& tabs = Page(true);
    world.Step();
    EXPECT_TRUE(tabs.tab_Chef->activeSelf());
    EXPECT_TRUE(tabs.tab_Waiter->activeSelf());
    // Still empty rather than "off": without tabs the buttons are not painted at all.
    EXPECT_EQ(tabs.button_chef->sprite, "");
}

TEST_F(UpgradeTabsTest, CloseShrinksThePanelAwayAndEscDoesTheSame) {
    UpgradeTabsController& tabs = Page(false);
    world.Step();
    tabs.ClosePanel();
    world.StepSeconds(0.4);
    // At 0.4 s the panel is visibly smaller yet still active; by 0.55 s it is off.
    EXPECT_TRUE(tabs.main_panel->activeSelf());
    EXPECT_LT(tabs.main_panel->transform().localScale().x, 0.9f);
    world.StepSeconds(0.15);
    EXPECT_FALSE(tabs.main_panel->activeSelf());
    // Ready to open at full size again.
    EXPECT_EQ(tabs.main_panel->transform().localScale(), glm::vec3(1.0f));

    // Activating the menu directly, without an opening call, is enough here because closing has
    // already put its scale back to 1.
    tabs.main_panel->SetActive(true);
    world.input().PressKey(Key::Escape);
    world.StepSeconds(0.6);
    EXPECT_FALSE(tabs.main_panel->activeSelf());
}

}  // namespace
}  // namespace sy
