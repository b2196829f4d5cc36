#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"

namespace sy {

class World;
class UiLayout;

// Turns the window's events into the world's input. The mouse (or a touch, which SDL reports
// as the mouse) is the finger: pressed on a Button widget it belongs to that button until it is
// released, which clicks the button when it is still over it, and the game sees no finger at
// all meanwhile (the joystick stays put). Arrow keys, WASD (except in a development run, where
// W and A are shortcuts) and a gamepad's left stick steer; the game's keys are passed on.
// Focus changes reach the world at once.
class WindowInput {
  public:
    explicit WindowInput(World& world);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // The window's size in points and its framebuffer's in pixels; they differ on HiDPI
    // screens. Screen positions given to the game are framebuffer pixels with y up.
    void SetSizes(glm::ivec2 windowPoints, glm::ivec2 framebufferPixels);

    // One event. `ui` is what the player sees now; `overlayHasPointer` is true when an ImGui
    // window (the advertisement card) is under the pointer and takes presses.
    void Handle(const SDL_Event& event, const UiLayout& ui, bool overlayHasPointer);
    // Once a frame, before the world steps: the stick from the arrows or the gamepad.
    void UpdateStick();

    bool closeRequested() const { return closeRequested_; }

    // Told of every click it gives a button and every focus change it passes on.
    std::function<void(const Button&)> onButtonClicked;
    std::function<void(bool focused)> onFocusChanged;
    glm::vec2 ToScreen(int windowX, int windowY) const;

    static std::optional<Key> MapKey(SDL_Keycode key);

  private:
    enum class Capture { None, Game, Button, Overlay };

    void SteeringKey(SDL_Keycode key, bool down);
    void PointerDown(glm::vec2 at, const UiLayout& ui, bool overlayHasPointer);
    void PointerUp(glm::vec2 at, const UiLayout& ui);
    void PointerMove(glm::vec2 at);
    void WindowEvent(const SDL_WindowEvent& e);
    void ReleaseEverything();
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID id);

    World& world_;
    glm::vec2 pointsToPixels_{1.0f};
    float framebufferHeight_ = 960.0f;
    Capture capture_ = Capture::None;
    Ref<Button> pressedButton_;
    glm::vec2 padStick_{0.0f};
    std::bitset<4> wasd_;  // W, A, S, D held
    bool closeRequested_ = false;
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    std::vector<std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
};

}  // namespace sy
