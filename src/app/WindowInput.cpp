/*
 * Turns SDL events into calls on the world's InputState and keeps what has to be remembered
 * between events. Handle sorts each event to a helper; mouse positions pass through ToScreen
 * first, so they depend on the sizes last given to SetSizes. A press picks an owner in capture_,
 * and moves and the release are then treated according to that owner. Steering keys and pad axes
 * are only recorded as they arrive; UpdateStick later combines them into one stick value. Losing
 * focus clears all held state in one go.
 */
#include "app/WindowInput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "render/UiLayout.h"

namespace sy {

namespace {

constexpr float kPadDeadZone = 0.25f;

// Sint16 reaches one step further below zero than above: -32768 / 32767 is just under -1, so the
// clamp keeps both ends at exactly one.
float Axis(Sint16 value) {
    return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

WindowInput::WindowInput(World& world) : world_(world) {}
WindowInput::~WindowInput() = default;

void WindowInput::SetSizes(glm::ivec2 points, glm::ivec2 pixels) {
    // A zero size would divide by zero below; returning early keeps the last usable scale and
    // height.
    if (points.x <= 0 || points.y <= 0) return;
    pointsToPixels_ = glm::vec2(pixels) / glm::vec2(points);
    framebufferHeight_ = float(pixels.y);
    world_.input().SetScreenSize(glm::vec2(pixels));
}

// Scales points to pixels and flips y. With 400x800 points on 800x1600 pixels, the window position
// (100, 200) becomes (200, 1600 - 400) = (200, 1200).
glm::vec2 WindowInput::ToScreen(int x, int y) const {
    return {float(x) * pointsToPixels_.x, framebufferHeight_ - float(y) * pointsToPixels_.y};
}

// A key not listed gives nullopt, and Handle then passes nothing on. W and A are listed here and
// also steer through SteeringKey; S and D only steer.
std::optional<Key> WindowInput::MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
            return Key::W;
        case SDLK_b:
            return Key::B;
        case SDLK_h:
            return Key::H;
        case SDLK_r:
            return Key::R;
        case SDLK_f:
            return Key::F;
        case SDLK_p:
            return Key::P;
        case SDLK_a:
            return Key::A;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F11:
            return Key::F11;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

void WindowInput::Handle(const SDL_Event& e, const UiLayout& ui, bool overlayHasPointer) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            WindowEvent(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                PointerDown(ToScreen(e.button.x, e.button.y), ui, overlayHasPointer);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) PointerUp(ToScreen(e.button.x, e.button.y), ui);
            break;
        case SDL_MOUSEMOTION:
            PointerMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat carries no change of state, so only the real press and release get
            // through.
            if (e.key.repeat) break;
            SteeringKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            if (auto k = MapKey(e.key.keysym.sym))
                world_.input().SetKeyHeld(*k, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // An axis event carries one axis, so the other component keeps its last value.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = Axis(e.caxis.value);
            // The pad's y grows downwards; the game's stick points up for forward.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -Axis(e.caxis.value);
            break;
        default:
            break;
    }
}

// Records the letter even when it may not steer; UpdateStick decides that. The bit numbers must
// match the ones passed to held() there.
void WindowInput::SteeringKey(SDL_Keycode key, bool down) {
    int bit = key == SDLK_w ? 0 : key == SDLK_a ? 1 : key == SDLK_s ? 2 : key == SDLK_d ? 3 : -1;
    if (bit >= 0) wasd_.set(size_t(bit), down);
}

void WindowInput::PointerDown(glm::vec2 at, const UiLayout& ui, bool overlayHasPointer) {
    // The first press keeps the pointer until PointerUp or ReleaseEverything; a second press
    // meanwhile must not change its owner.
    if (capture_ != Capture::None) return;
    // The order is the priority: the overlay hides the buttons, and a button hides the game. Only
    // the last case reports a finger down.
    if (overlayHasPointer) {
        capture_ = Capture::Overlay;
    } else if (Button* b = ui.ButtonAt(at)) {
        capture_ = Capture::Button;
        pressedButton_ = Ref<Button>(b);
    } else {
        capture_ = Capture::Game;
        world_.input().SetPointer(true, at);
    }
}

void WindowInput::PointerUp(glm::vec2 at, const UiLayout& ui) {
    Capture was = capture_;
    // Cleared before the callbacks below run, so a click handler already finds the pointer free.
    capture_ = Capture::None;
    if (was == Capture::Game) world_.input().SetPointer(false, at);
    if (was == Capture::Button) {
        Button* pressed = pressedButton_.get();
        pressedButton_.reset();
        // A click needs the release over the same button as the press; sliding off cancels it. The
        // null check covers a reference that no longer yields a button.
        if (pressed && ui.ButtonAt(at) == pressed) {
            // The listener hears of the click before the button acts on it, and whatever Click()
            // returns; the sound plays only when Click() returns true.
            if (onButtonClicked) onButtonClicked(*pressed);
            if (pressed->Click()) Audio::Play(Sound::Button);
        }
    }
}

// While a button or the overlay owns the pointer, neither branch runs and the game's pointer stays
// where it was.
void WindowInput::PointerMove(glm::vec2 at) {
    InputState& in = world_.input();
    if (capture_ == Capture::Game) in.SetPointer(true, at);
    if (capture_ == Capture::None) in.SetPointer(false, at);
}

void WindowInput::WindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onFocusChanged) onFocusChanged(true);
            world_.SetApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Whatever was held when the window lost focus will not report its release.
            ReleaseEverything();
            if (onFocusChanged) onFocusChanged(false);
            world_.SetApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
    }
}

void WindowInput::ReleaseEverything() {
    InputState& in = world_.input();
    // No release event supplies a position here, so the finger is lifted where the game last saw
    // it.
    if (capture_ == Capture::Game) in.SetPointer(false, in.pointerPosition());
    capture_ = Capture::None;
    pressedButton_.reset();
    for (int k = 0; k < int(Key::Count); ++k)
        in.SetKeyHeld(Key(k), false);
    padStick_ = glm::vec2(0.0f);
    wasd_.reset();
}

void WindowInput::UpdateStick() {
    const InputState& in = world_.input();
    // In a development run W and A are shortcuts, so only the arrows steer there.
    bool letters = !in.devKeysEnabled();
    // An arrow and its letter held together count once, because the result is a bool.
    auto held = [&](Key arrow, int letter) {
        return in.keyHeld(arrow) || (letters && wasd_.test(size_t(letter)));
    };
    glm::vec2 keys(float(held(Key::Right, 3)) - float(held(Key::Left, 1)),
                   float(held(Key::Up, 0)) - float(held(Key::Down, 2)));
    glm::vec2 stick(0.0f);
    // Opposite keys cancel to zero, which would make normalize divide by zero and lets the pad
    // steer instead. Right and Up give (1, 1), shortened to about (0.71, 0.71), so diagonals are
    // no stronger.
    if (keys != glm::vec2(0.0f)) {
        stick = glm::normalize(keys);
    } else if (float len = glm::length(padStick_); len > kPadDeadZone) {
        // Past the dead zone the stick's travel is stretched to the full 0..1 again.
        stick = padStick_ / len * std::min(1.0f, (len - kPadDeadZone) / (1.0f - kPadDeadZone));
    }
    world_.input().SetStick(stick);
}

void WindowInput::ControllerAdded(int deviceIndex) {
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.emplace_back(c);
}

// The id is SDL's instance id, unlike the device index ControllerAdded gets, so it is compared
// with each open pad's own. Erasing the entry closes the pad through its deleter.
void WindowInput::ControllerRemoved(SDL_JoystickID id) {
    std::erase_if(controllers_, [id](const auto& c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id;
    });
    // With no pad left, no axis event would come to centre the stick, so it is cleared here.
    if (controllers_.empty()) padStick_ = glm::vec2(0.0f);
}

}  // namespace sy
