#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Text;

// A short line of text over the HUD that goes away by itself: tells the player why a tap did
// nothing (no advertisement to show). Sits on an object that stays active; `panel` is what shows.
class ToastMessage : public Component {
  public:
    static inline ToastMessage* Instance = nullptr;

    Ref<GameObject> panel;
    Ref<Text> label;

    void Awake() override;
    void Update() override;

    // Shows `text` for `seconds` of real time (it stays readable while the game is frozen); a
    // new message replaces the one showing.
    void Show(const std::string& text, float seconds);
    bool showing() const { return secondsLeft_ > 0.0f; }
    const std::string& text() const;

  private:
    float secondsLeft_ = 0.0f;
};

}  // namespace sy
