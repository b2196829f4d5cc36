/*
 * Feeds hand-made SDL events to WindowInput and checks what reaches the world's input, the
 * joystick and the buttons. A press that lands on a button belongs to that button until the
 * release and is kept from the game, while a press elsewhere steers. Keys and gamepad axes are
 * stored as they arrive and turn into a stick direction when UpdateStick is called. Press and
 * release flags last until the world steps, so the place of each Step in a test matters.
 */
#include <gtest/gtest.h>

#include "app/WindowInput.h"
#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "render/UiLayout.h"

namespace sy {
namespace {

// SDL_Event is a union, and motion and button events keep their position in different members, so
// the fields filled have to match the type.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL axis values run from -32768 to 32767, and a stick pushed away from the player gives a
// negative y.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}

// Keeps the focus calls in the order they came, so a test can check their sequence as well as
// their number.
struct FocusProbe : Component {
    std::vector<bool> calls;
    void OnApplicationFocus(bool focused) override { calls.push_back(focused); }
};

// A 540 x 960 window with a HUD button at the bottom right and the floating joystick.
class WindowInputTest : public ::testing::Test {
  protected:
    // Canvas units are half a pixel here, so the button covers x 440 to 540 and window y 860 to
    // 960. The layout is built once, after the widgets exist, and serves the whole test.
    WindowInputTest() : input(world) {
        GameObject& hud = world.CreateObject("HUD");
        hud.AddComponent<Canvas>();
        joystick = &hud.AddComponent<FloatingJoystick>();
        GameObject& b = world.CreateObject("Free", &hud);
        auto& rt = b.AddComponent<RectTransform>();
        rt.anchor = rt.pivot = {1, 0};
        rt.sizeDelta = {200, 200};  // canvas units: 100 x 100 pixels at the bottom right
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        input.SetSizes({540, 960}, {540, 960});
        layout.Build(world, nullptr, {540, 960});
    }
    void Send(const SDL_Event& e) { input.Handle(e, layout, false); }

    // Declared before input, which is constructed from it.
    World world;
    WindowInput input;
    UiLayout layout;
    FloatingJoystick* joystick = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WindowInputTest, ATapOnAButtonClicksItAndLeavesTheJoystickAlone) {
    // Window y 920 is 40 pixels above the bottom, inside the button. The move to (470, 900) stays
    // inside it as well, so the release there still counts as a click.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 920));
    Send(Mouse(SDL_MOUSEMOTION, 470, 900));
    EXPECT_FALSE(world.input().pointerHeld());
    EXPECT_FALSE(joystick->visible());
    world.Step();
    EXPECT_EQ(clicks, 0) << "the click comes with the release";
    Send(Mouse(SDL_MOUSEBUTTONUP, 470, 900));
    EXPECT_EQ(clicks, 1);
    // The game is not told of the release either, since it never got the press.
    EXPECT_FALSE(world.input().pointerReleased());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST_F(WindowInputTest, SlidingOffAButtonBeforeLettingGoDoesNotClickIt) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 920));
    // (200, 500) is far outside the button, and a click needs press and release on the same one.
    Send(Mouse(SDL_MOUSEBUTTONUP, 200, 500));
    EXPECT_EQ(clicks, 0);
    button->interactable = false;
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 920));
    Send(Mouse(SDL_MOUSEBUTTONUP, 500, 920));
    EXPECT_EQ(clicks, 0) << "a button that is not interactable takes the tap and does nothing";
    // A disabled button still keeps the press from the game, so tapping it does not start to
    // steer.
    EXPECT_FALSE(world.input().pointerPressed());
}

TEST_F(WindowInputTest, ThePointerElsewhereIsTheFingerThatSteers) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 600));  // 360 px from the bottom
    EXPECT_TRUE(world.input().pointerHeld());
    EXPECT_TRUE(world.input().pointerPressed());
    EXPECT_TRUE(joystick->visible());
    // The joystick appears under the finger, in screen pixels counted from the bottom: 960 - 600 =
    // 360.
    EXPECT_EQ(joystick->center(), glm::vec2(270, 360));
    Send(Mouse(SDL_MOUSEMOTION, 270, 555));  // 45 px up: half a deflection forward
    EXPECT_NEAR(joystick->Direction().y, 0.5f, 1e-5f);
    world.Step();
    Send(Mouse(SDL_MOUSEBUTTONUP, 270, 555));
    EXPECT_FALSE(joystick->visible());
    EXPECT_TRUE(world.input().pointerReleased());
    EXPECT_EQ(clicks, 0);
}

// No step lies between press and release, so both flags have to survive side by side although the
// pointer is already up.
TEST_F(WindowInputTest, AQuickTapBetweenTwoFramesIsStillSeen) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_TRUE(world.input().pointerPressed());
    EXPECT_TRUE(world.input().pointerReleased());
    EXPECT_FALSE(world.input().pointerHeld());
}

TEST_F(WindowInputTest, HighDensityScreensGetPixelPositions) {
    input.SetSizes({540, 960}, {1080, 1920});
    // Two pixels to a window point: x is 100 * 2 = 200, and y is 1920 - 100 * 2 = 1720 after
    // turning it over.
    EXPECT_EQ(input.ToScreen(100, 100), glm::vec2(200, 1720));
    EXPECT_EQ(world.input().screenSize(), glm::vec2(1080, 1920));
}

TEST_F(WindowInputTest, ShortcutKeysAndSteering) {
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_w, Key::W},   {SDLK_b, Key::B},         {SDLK_h, Key::H},
        {SDLK_r, Key::R},   {SDLK_f, Key::F},         {SDLK_p, Key::P},
        {SDLK_a, Key::A},   {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape},
        {SDLK_UP, Key::Up}, {SDLK_LEFT, Key::Left}};
    for (auto [sdl, key] : keys) {
        Send(KeyEvent(SDL_KEYDOWN, sdl));
        EXPECT_TRUE(world.input().keyPressed(key)) << int(key);
        EXPECT_TRUE(world.input().keyHeld(key)) << int(key);
    }
    // A key without a meaning in the game maps to nothing instead of to some default key.
    EXPECT_FALSE(WindowInput::MapKey(SDLK_q));
    input.UpdateStick();
    // Left and up give (-1, 1), which is scaled to length 1, so a diagonal is no faster than a
    // straight line. W and A are held too, but point the same way.
    EXPECT_NEAR(world.input().stick().x, -0.7071f, 1e-3f) << "up and left together";
    EXPECT_NEAR(world.input().stick().y, 0.7071f, 1e-3f);
    world.Step();
    Send(KeyEvent(SDL_KEYUP, SDLK_UP));
    Send(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    EXPECT_FALSE(world.input().keyHeld(Key::Up));
    // W and A have not been let go, so the zero stick also relies on letters not steering here:
    // the test leaves development keys at the world's default.
    input.UpdateStick();
    EXPECT_EQ(world.input().stick(), glm::vec2(0.0f));
}

TEST_F(WindowInputTest, WasdSteersLikeTheArrowsExceptInADevelopmentRun) {
    const std::pair<SDL_Keycode, glm::vec2> keys[] = {
        {SDLK_w, {0, 1}}, {SDLK_a, {-1, 0}}, {SDLK_s, {0, -1}}, {SDLK_d, {1, 0}}};
    for (bool dev : {false, true}) {
        world.input().SetDevKeysEnabled(dev);
        for (auto [sdl, direction] : keys) {
            Send(KeyEvent(SDL_KEYDOWN, sdl));
            input.UpdateStick();
            EXPECT_EQ(world.input().stick(), dev ? glm::vec2(0.0f) : direction) << sdl;
            // Let go before the next key, otherwise the directions would add up.
            Send(KeyEvent(SDL_KEYUP, sdl));
            input.UpdateStick();
            EXPECT_EQ(world.input().stick(), glm::vec2(0.0f));
        }
    }
    // Development keys are still on from the last pass of the loop.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(world.input().keyPressed(Key::F11));
}

TEST_F(WindowInputTest, TheGamepadStickSteersPastItsDeadZone) {
    // 5000 of 32767 is about 15 percent of full travel, which the dead zone swallows.
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000));
    input.UpdateStick();
    EXPECT_EQ(world.input().stick(), glm::vec2(0.0f)) << "resting stick drift";
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed away: forward
    input.UpdateStick();
    EXPECT_NEAR(world.input().stick().y, 1.0f, 1e-4f);
    // The pad is still pushed fully forward, so a result of -1 means that the key replaces the
    // pad's direction; adding the two would give 0.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_DOWN));
    input.UpdateStick();
    EXPECT_NEAR(world.input().stick().y, -1.0f, 1e-4f) << "the keys win over the pad";
}

TEST_F(WindowInputTest, FocusReachesTheGameAndLetsGoOfWhatWasHeld) {
    auto& probe = world.CreateObject("Probe").AddComponent<FocusProbe>();
    world.Step();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    // No release events are sent for the finger or the key, as a window without focus may never
    // receive them. Losing focus has to let go of both, or the avatar would walk on.
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(world.input().pointerHeld());
    EXPECT_FALSE(world.input().keyHeld(Key::Right));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe.calls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(input.closeRequested());
    Send(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(input.closeRequested());
}

// SDL_QUIT carries no window event, so it has to raise the same request by a path of its own.
TEST_F(WindowInputTest, QuittingTheApplicationAsksToClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(input.closeRequested());
}

}  // namespace
}  // namespace sy
