#pragma once

#include <bitset>
#include <glm/glm.hpp>

namespace sy {

// Keys the game and the window know. Letters for the game's shortcuts, arrows for steering.
enum class Key { A, B, F, H, P, R, W, Space, Escape, Up, Down, Left, Right, F11, Count };

// The development shortcuts (a free vehicle, money, ...): only a development run reads them.
constexpr bool IsDevKey(Key k) {
    return k == Key::W || k == Key::B || k == Key::H || k == Key::R || k == Key::F || k == Key::P ||
           k == Key::A || k == Key::Space;
}

// Everything InputState holds, as a recording keeps it: applying a captured frame gives the game
// exactly the input it had.
struct InputFrame {
    bool held = false, pressed = false, released = false;
    glm::vec2 position{0.0f}, downPosition{0.0f}, stick{0.0f}, screenSize{540.0f, 960.0f};
    unsigned long keysDown = 0, keysHeld = 0;  // bit i: Key(i)
    bool operator==(const InputFrame&) const = default;
};

// The input of one frame. The window (or the autopilot, or a test) writes it before the frame;
// game code reads it through `Input`. Screen positions are in pixels with y pointing up.
class InputState {
  public:
    // Called by the feeder once a frame, before World::Step.
    void SetPointer(bool held, glm::vec2 position);
    void PressKey(Key k);
    void SetKeyHeld(Key k, bool held);
    // A direction from the keyboard, a gamepad or the autopilot, components in -1..1.
    void SetStick(glm::vec2 direction) {
        stick_ = glm::clamp(direction, glm::vec2(-1), glm::vec2(1));
    }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    // Off: the development keys read as never pressed, so a player cannot trip them.
    void SetDevKeysEnabled(bool on) { devKeys_ = on; }
    bool devKeysEnabled() const { return devKeys_; }

    // Called by the world after each frame: "this frame" flags are cleared.
    void EndFrame();

    InputFrame Capture() const;
    void Apply(const InputFrame& frame);

    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; }
    bool pointerReleased() const { return released_; }
    glm::vec2 pointerPosition() const { return position_; }
    glm::vec2 pointerDownPosition() const { return downPosition_; }
    bool keyPressed(Key k) const { return Readable(k) && keysDown_.test(size_t(k)); }
    bool keyHeld(Key k) const { return Readable(k) && keysHeld_.test(size_t(k)); }
    // The key as typed, whether or not the development keys are on (P pauses a normal run).
    bool keyPressedUngated(Key k) const { return keysDown_.test(size_t(k)); }
    glm::vec2 stick() const { return stick_; }
    glm::vec2 screenSize() const { return screenSize_; }

  private:
    bool Readable(Key k) const { return devKeys_ || !IsDevKey(k); }

    bool devKeys_ = true;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 downPosition_{0.0f};
    glm::vec2 stick_{0.0f};
    glm::vec2 screenSize_{540.0f, 960.0f};
    std::bitset<size_t(Key::Count)> keysDown_;
    std::bitset<size_t(Key::Count)> keysHeld_;
};

// The primary pointer (touch or mouse button 0) and the keyboard, as game code reads them.
struct Input {
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
};

}  // namespace sy
