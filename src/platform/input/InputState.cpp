/*
 * Keeps one frame's input and derives press and release edges from the held state it is fed. The
 * edges pile up until EndFrame clears them, while held states, positions and the stick last until
 * written again. Capture and Apply carry all of it except the development key switch.
 */
#include "platform/input/InputState.h"

#include "platform/core/World.h"

namespace sy {

void InputState::SetPointer(bool held, glm::vec2 position) {
    if (held && !held_) {
        pressed_ = true;
        downPosition_ = position;
    }
    // A press and a release fed within one frame leave both flags set, so a quick tap is not lost.
    if (!held && held_) released_ = true;
    held_ = held;
    position_ = position;
}

void InputState::PressKey(Key k) {
    // keysHeld_ is left alone, so a key fed only this way does not read as held.
    keysDown_.set(size_t(k));
}

void InputState::SetKeyHeld(Key k, bool held) {
    // A key fed as held frame after frame counts as pressed only on the first.
    if (held && !keysHeld_.test(size_t(k))) keysDown_.set(size_t(k));
    keysHeld_.set(size_t(k), held);
}

void InputState::EndFrame() {
    pressed_ = false;
    released_ = false;
    keysDown_.reset();
}

InputFrame InputState::Capture() const {
    return InputFrame{held_,
                      pressed_,
                      released_,
                      position_,
                      downPosition_,
                      stick_,
                      screenSize_,
                      keysDown_.to_ulong(),
                      keysHeld_.to_ulong()};
}

void InputState::Apply(const InputFrame& f) {
    held_ = f.held;
    pressed_ = f.pressed;
    released_ = f.released;
    position_ = f.position;
    downPosition_ = f.downPosition;
    stick_ = f.stick;
    screenSize_ = f.screenSize;
    keysDown_ = decltype(keysDown_)(f.keysDown);
    keysHeld_ = decltype(keysHeld_)(f.keysHeld);
}

bool Input::GetMouseButton(int button) {
    return button == 0 && World::Current().input().pointerHeld();
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && World::Current().input().pointerPressed();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && World::Current().input().pointerReleased();
}
glm::vec2 Input::mousePosition() {
    return World::Current().input().pointerPosition();
}
bool Input::GetKeyDown(Key k) {
    return World::Current().input().keyPressed(k);
}
bool Input::GetKey(Key k) {
    return World::Current().input().keyHeld(k);
}

}  // namespace sy
