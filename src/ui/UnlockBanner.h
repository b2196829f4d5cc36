#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;
class Text;

// The banner that says what was just bought ("Unlocked: Burger station" with its icon), shown
// for kShowSeconds of real time. Fields are set in the scene; the banner's object stays active
// and `panel` is what shows.
class UnlockBanner : public Component {
  public:
    static inline UnlockBanner* Instance = nullptr;
    static constexpr float kShowSeconds = 2.5f;

    Ref<GameObject> panel;
    Ref<Text> title;
    Ref<Image> icon;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Announces the spot on `spot` (its SpotCaption names it), with the unlock sound.
    static void Announce(const GameObject& spot);
    void Show(const std::string& text, const std::string& sprite);
    bool showing() const { return secondsLeft_ > 0.0f; }

  private:
    float secondsLeft_ = 0.0f;
};

}  // namespace sy
