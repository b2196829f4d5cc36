/*
 * Plays through the upgrade menu of the default level with synthetic SDL events, from the tap on a
 * widget to the coins, levels and assistants it changes. The fixture loads the level and opens the
 * menu. Click then builds a fresh layout, finds the button's hit target and sends press and
 * release through WindowInput, followed by one world step. The results are read from
 * GamePreferences and from the live objects, so the coins and levels have to be set before they
 * are relied on.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/WindowInput.h"
#include "core/GamePreferences.h"
#include "platform/ui/Button.h"
#include "render/UiLayout.h"
#include "staff/Waiter.h"
#include "support/LevelPlay.h"
#include "ui/UIController.h"

namespace sy::test {
namespace {

using GP = GamePreferences;

// Used as both window size and pixel size, so a window position differs from a screen position
// only in the direction of y.
constexpr glm::ivec2 kScreen{540, 960};

SDL_Event Mouse(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x);
    e.button.y = int(at.y);
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The object at a path of names ("Row/Buy"), shown or not; its first name may be anywhere.
GameObject* FindPath(GameObject& from, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    if (from.name() == first) {
        if (slash == std::string::npos) return &from;
        const std::string rest = path.substr(slash + 1);
        const std::string next = rest.substr(0, rest.find('/'));
        for (int i = 0; i < from.childCount(); ++i)
            if (from.child(i).name() == next)
                if (GameObject* found = FindPath(from.child(i), rest)) return found;
    }
    for (int i = 0; i < from.childCount(); ++i)
        if (GameObject* found = FindPath(from.child(i), path)) return found;
    return nullptr;
}

// The default level with its upgrade menu open, clicked through the window's own input.
class ShopClickTest : public ::testing::Test {
  protected:
    // The menu opens with an animation, and the 0.6 seconds let it finish. Clicking earlier would
    // aim at buttons that are still growing.
    ShopClickTest() : play(LoadLevelFile(DefaultLevelPath())), input(*play.world) {
        input.SetSizes(kScreen, kScreen);
        play.Tap();
        ui().OpenUpgradeMenu(0);
        play.world->StepSeconds(0.6);
    }

    UIController& ui() { return *UIController::Instance; }
    GameObject& Find(const std::string& path) {
        for (int i = 0; i < play.world->rootCount(); ++i)
            if (GameObject* o = FindPath(play.world->root(i), path)) return *o;
        // The function returns a reference and has nothing to return here, so it records the
        // failure with the path and then throws to leave the test.
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error(path);
    }

    // Taps the middle of a button's widget as the player would; false when something else
    // covers the button there (or it is not shown at all).
    bool Click(const std::string& widget) {
        // Built anew for each click, because the click before may have opened a tab, lifted a lock
        // or closed the menu.
        layout.Build(*play.world, nullptr, glm::vec2(kScreen));
        GameObject& o = Find(widget);
        auto* button = o.GetComponent<Button>();
        for (const UiHitTarget& hit : layout.hitTargets()) {
            if (hit.button.get() != button) continue;
            glm::vec2 at = hit.quad.center();
            glm::vec2 window(at.x, float(kScreen.y) - at.y);  // window y grows downwards
            // The events are sent even when another widget is on top. That lets a test check that
            // tapping a covered button buys nothing.
            const bool onTop = layout.ButtonAt(at) == button;
            input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, window), layout, false);
            input.Handle(Mouse(SDL_MOUSEBUTTONUP, window), layout, false);
            play.world->Step();
            return onTop;
        }
        return false;
    }

    // Declared before input, which is constructed from play's world; members are built in this
    // order.
    LevelPlay play;
    WindowInput input;
    UiLayout layout;
};

TEST_F(ShopClickTest, ClicksBuyUpgradesSwitchTabsAndEscCloses) {
    GP::SetCoins(1000);
    // The coins were set behind the menu's back, so the buttons have to be brought up to date
    // before the tap.
    ui().RefreshBtnsInShop();
    ASSERT_TRUE(Click("Row_PlayerSpeed/Buy"));
    EXPECT_EQ(GP::GetPlayerSpeedLevel(), 1);
    EXPECT_EQ(GP::GetGameCoins(), 1000 - play.manager().playerSpeedBasePrice);
    // Levels are stored from 0 and shown from 1, so the stored level 1 reads as 2 on the label.
    EXPECT_EQ(Find("Row_PlayerSpeed/Level").GetComponent<Text>()->text, "等级 2");

    // The assistants' tab: its upgrades are covered until somebody is hired.
    ASSERT_TRUE(Click("Restaurant0/Tabs/Waiter"));
    EXPECT_TRUE(Find("Restaurant0/WaiterTab").activeSelf());
    EXPECT_FALSE(Find("Restaurant0/ChefTab").activeSelf());
    EXPECT_FALSE(Click("Row_AssistantCapacity/Buy")) << "the lock shields it";
    EXPECT_EQ(GP::GetAssitantsCapInRest(0), 0);
    ASSERT_TRUE(Click("Row_AssistantHire/Buy"));
    EXPECT_EQ(GP::GetNumberOfAssitants(0), 1);
    ASSERT_EQ(play.manager().shopsInGame[0]->waiterInShop.size(), 1u);
    ASSERT_TRUE(Click("Row_AssistantCapacity/Buy"));
    EXPECT_EQ(GP::GetAssitantsCapInRest(0), 1);
    // The first capacity upgrade reaches the assistant already at work: stored level 1 lets it
    // carry 2.
    EXPECT_EQ(play.manager().shopsInGame[0]->waiterInShop[0]->maxWaiterPickUp, 2);

    // Too dear: greyed, and the tap does nothing.
    GP::SetCoins(0);
    ui().RefreshBtnsInShop();
    EXPECT_TRUE(Find("Row_AssistantSpeed/Disabler").activeSelf());
    // The returned value is left unused, since what matters is the level that stays at 0, not
    // which widget took the tap.
    Click("Row_AssistantSpeed/Buy");
    EXPECT_EQ(GP::GetAssitantsSpeedInRest(0), 0);

    input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE), layout, false);
    // The step lies between key down and key up so that the game sees the press in a frame of its
    // own.
    play.world->Step();
    input.Handle(Key(SDL_KEYUP, SDLK_ESCAPE), layout, false);
    play.world->StepSeconds(0.6);
    EXPECT_FALSE(ui().upgradeUI->activeSelf());
    // The corner opens it again, full size.
    ui().OpenUpgradeMenu(0);
    play.world->StepSeconds(0.6);
    EXPECT_TRUE(ui().upgradeUI->activeInHierarchy());
    EXPECT_EQ(ui().upgradeUI->transform().localScale(), glm::vec3(1.0f));
    ASSERT_TRUE(Click("Restaurant0/Close"));
    play.world->StepSeconds(0.6);
    EXPECT_FALSE(ui().upgradeUI->activeSelf());
}

}  // namespace
}  // namespace sy::test
