/*
 * Runs whole game sessions inside the test process and checks the pause panel, its keys, the
 * settings it stores and starting over. Launch replaces the session and hands out its world; a
 * test then presses keys or calls the menu directly and steps frames by hand, so time passes only
 * as it asks. The menu, the UI controller, the preferences and the audio are reached through
 * global access points, so they speak for the session launched last. Launching again without the
 * fresh flag keeps the save folder, which is how a test sees what was stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "core/GamePreferences.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "render/UiLayout.h"
#include "ui/GameSettings.h"
#include "ui/PauseMenu.h"
#include "ui/UIController.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

// The default level in a session of its own, with its store and its XDG folders in a folder
// of the test's.
class PauseAndSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = fs::temp_directory_path() /
               ("snackyard-pause-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
        // The game runs in this process, so its folders are set in the test's own environment,
        // before a session is made. The store needs no variable, as Launch names its folder.
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    }
    void TearDown() override {
        // The session goes first, while the folder it keeps its store in still exists.
        session.reset();
        fs::remove_all(home);
    }

    // Ends the running session before making the next one on the same save folder, so worlds,
    // players and menus obtained earlier must not be used after this call.
    World& Launch(bool fresh, bool dev = false) {
        session.reset();
        CommandLine options;
        options.saveDir = (home / "save").string();
        options.fresh = fresh;
        options.dev = dev;
        options.seed = 1;
        session = std::make_unique<GameSession>(options);
        EXPECT_EQ(session->Start(true), 0) << session->error();
        World& world = session->world();
        world.StepFrames(2);
        return world;
    }
    // One step follows the press, so the game has handled the key by the time this returns.
    void Press(World& world, Key key) {
        world.input().PressKey(key);
        world.Step();
    }
    PlayerController& Player(World& world) {
        return *world.Find("Player")->GetComponent<PlayerController>();
    }

    fs::path home;
    std::unique_ptr<GameSession> session;
};

TEST_F(PauseAndSettingsTest, WhilePausedGameTimeStandsStillAndNothingMoves) {
    World& world = Launch(true);
    PauseMenu& menu = *PauseMenu::Instance;
    world.input().SetStick({0.0f, 1.0f});  // steering ahead the whole time
    world.StepFrames(10);
    glm::vec3 before = Player(world).transform().position();
    double gameTime = world.time().time;
    double realTime = world.time().unscaledTime;

    menu.Open();
    world.StepFrames(120);
    EXPECT_TRUE(world.paused());
    // Compared exactly: 120 paused frames may not add even a rounding error. Real time gains about
    // 2 seconds meanwhile, and the 1.9 below leaves a little room.
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_GT(world.time().unscaledTime, realTime + 1.9);
    EXPECT_EQ(Player(world).transform().position(), before);

    menu.Close();
    world.StepFrames(30);
    // 30 frames are half a second. The stick is still held from before the pause, so the player
    // walks on without new input.
    EXPECT_GT(world.time().time, gameTime + 0.4);
    EXPECT_GT(glm::distance(Player(world).transform().position(), before), 0.5f);
}

TEST_F(PauseAndSettingsTest, EscAndPOpenAndCloseThePanelButEscThatClosesTheShopDoesNot) {
    World& world = Launch(true);
    PauseMenu& menu = *PauseMenu::Instance;
    Press(world, Key::Escape);
    EXPECT_TRUE(menu.isOpen());
    EXPECT_TRUE(world.paused());
    Press(world, Key::Escape);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_FALSE(world.paused());
    Press(world, Key::P);
    EXPECT_TRUE(menu.isOpen());
    Press(world, Key::P);
    EXPECT_FALSE(menu.isOpen());

    // The shop is open: this Esc is the shop's.
    UIController::Instance->upgradeUI->SetActive(true);
    // One frame passes with the shop open. It is then closed just before the key is handled, as if
    // the same Esc had closed it, and the menu must still leave that key alone.
    world.Step();
    UIController::Instance->upgradeUI->SetActive(false);
    Press(world, Key::Escape);
    EXPECT_FALSE(menu.isOpen());
}

TEST_F(PauseAndSettingsTest, DevelopmentKeysWorkOnlyInADevelopmentRun) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "no --dev");
        // Each pass gets a fresh session, so neither the bike nor an open panel carries over to
        // the other.
        World& world = Launch(true, dev);
        Press(world, Key::B);
        EXPECT_EQ(Player(world).currentTransporation == TransportationMethod::bike, dev);
        // The press lasted for the one step inside Press and must not be seen as new again.
        EXPECT_EQ(Input::GetKeyDown(Key::B), false);
        // In a development run P is a shortcut, so only Esc pauses there.
        Press(world, Key::P);
        EXPECT_EQ(PauseMenu::Instance->isOpen(), !dev);
    }
}

TEST_F(PauseAndSettingsTest, SettingsAreKeptInTheStoreAndAppliedOnTheNextLaunch) {
    {
        // The inner block ends this world's reference before the second launch destroys the world.
        World& world = Launch(true);
        PauseMenu& menu = *PauseMenu::Instance;
        EXPECT_TRUE(GamePreferences::IsSoundOn());
        EXPECT_EQ(world.settings().textScale, 1.0f);
        menu.Open();
        menu.ToggleSound();
        menu.ToggleMusic();
        menu.ToggleVibration();
        // Two turns lead from the first size to index 2, labelled "Largest", which the next launch
        // must apply as a text scale of 1.5.
        menu.CycleTextSize();
        menu.CycleTextSize();
        menu.ToggleFullscreen();
        EXPECT_EQ(menu.textSizeValue->text, "Largest");
        EXPECT_EQ(menu.soundValue->text, "Off");
        world.Step();
    }
    World& world = Launch(false);
    EXPECT_FALSE(GamePreferences::IsSoundOn());
    EXPECT_FALSE(GameSettings::IsMusicOn());
    EXPECT_FALSE(GamePreferences::IsVibrationOn());
    EXPECT_EQ(GameSettings::GetTextSize(), 2);
    EXPECT_FLOAT_EQ(world.settings().textScale, 1.5f);
    EXPECT_TRUE(world.settings().fullscreen);
    EXPECT_FALSE(Audio::Instance().soundOn());
    EXPECT_FALSE(Audio::Instance().musicOn());
    // Switched off, an effect is asked for but not heard.
    Audio::Play(Sound::Coin);
    EXPECT_EQ(Audio::Instance().heardCount(Sound::Coin), 0);
    // F11 flips fullscreen back, and it is kept.
    Press(world, Key::F11);
    EXPECT_FALSE(world.settings().fullscreen);
    EXPECT_FALSE(GameSettings::IsFullscreen());
}

TEST_F(PauseAndSettingsTest, StartingOverAsksFirstThenWipesProgressButKeepsSettings) {
    World& world = Launch(true);
    // Lifts the wallet well above a new game's, so that the wipe at the end shows as a lower
    // number.
    GamePreferences::AddGameCoins(5000);
    int coins = GamePreferences::GetGameCoins();
    PauseMenu* menu = PauseMenu::Instance;
    menu->Open();
    menu->ToggleSound();
    menu->AskStartOver();
    EXPECT_TRUE(menu->confirmPanel->activeSelf());
    menu->CancelStartOver();
    world.Step();
    EXPECT_EQ(GamePreferences::GetGameCoins(), coins);

    menu->AskStartOver();
    // While the question is open the panel's own buttons (Quit) take no taps.
    UiLayout layout;
    layout.Build(world, nullptr, {540, 960});
    Button* quit = world.Find("Quit")->GetComponent<Button>();
    // Counts the hit targets found for Quit; without the count the loop would also pass if the
    // button were not laid out at all.
    int shown = 0;
    for (const UiHitTarget& hit : layout.hitTargets())
        if (hit.button.get() == quit) {
            ++shown;
            // The tap goes to the centre of Quit's own area, where something lying above it has to
            // take it.
            EXPECT_NE(layout.ButtonAt(hit.quad.center()), quit);
        }
    EXPECT_GT(shown, 0);
    menu->ConfirmStartOver();
    world.StepFrames(3);
    EXPECT_FALSE(world.paused());
    EXPECT_LT(GamePreferences::GetGameCoins(), coins);
    EXPECT_FALSE(GamePreferences::IsSoundOn());
    // The instance is read anew instead of through the earlier pointer, which may not outlive the
    // restart.
    ASSERT_NE(PauseMenu::Instance, nullptr);
    EXPECT_FALSE(PauseMenu::Instance->isOpen());
}

}  // namespace
}  // namespace sy
