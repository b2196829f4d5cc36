#pragma once

#include <functional>

namespace sy {

class Button;
class GameObject;

// The bot's taps on buttons. Each is told first to whoever listens, as a player's tap in the
// window is, so that a recording of the bot's run keeps the taps and replays.
class AutopilotTaps {
  public:
    // Told of each tap before the button runs it (the tap may remove the button).
    std::function<void(const Button&)> listener;

    // Taps the button; true when it was there to take the tap (shown and interactable).
    bool Press(Button* button) const;
    // Taps the object's button, if it has one.
    bool Press(GameObject* object) const;
};

}  // namespace sy
