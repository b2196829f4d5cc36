#pragma once

#include <functional>

namespace sy {

class Button;
class GameObject;
class ZelvoBridge;

// The bot's taps on buttons and on the advertisement card's close button. Each is told first to
// whoever listens, as a player's tap in the window is, so that a recording of the bot's run
// keeps the taps and replays.
class AutopilotTaps {
  public:
    // Told of each tap before the button runs it (the tap may remove the button).
    std::function<void(const Button&)> onButton;
    std::function<void()> onAdCardClose;

    // Taps the button; true when it was there to take the tap (shown and interactable).
    bool Press(Button* button) const;
    // Taps the object's button, if it has one.
    bool Press(GameObject* object) const;
    // Closes the advertisement card that is up.
    void CloseAdCard(ZelvoBridge& ads) const;
};

}  // namespace sy
