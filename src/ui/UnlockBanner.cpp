/*
 * Shows a popup driven by one countdown, secondsLeft_. Announce looks up the spot's caption and
 * calls Show, which refills the countdown; Update then scales the panel and hides it at zero.
 */
#include "ui/UnlockBanner.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/SpotCaption.h"

namespace sy {

void UnlockBanner::Awake() {
    BindSingleton(Instance);
}

void UnlockBanner::Start() {
    // A banner announced before Start ran must stay visible, so a running countdown prevents the
    // hiding.
    if (!showing())
        if (GameObject* p = panel.get()) p->SetActive(false);
}

void UnlockBanner::Update() {
    if (secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= Time::unscaledDeltaTime();
    GameObject* p = panel.get();
    if (!p) return;
    // A quick grow at the start, then it stands until it goes.
    float shown = kShowSeconds - secondsLeft_;
    // The scale starts at 0.6 and gains 2.0 per second: 0.8 after 0.1 s, then held at 1.0 from 0.2
    // s on.
    p->transform().setLocalScale(glm::vec3(std::min(1.0f, 0.6f + shown * 2.0f)));
    if (secondsLeft_ <= 0.0f) p->SetActive(false);
}

void UnlockBanner::Announce(const GameObject& spot) {
    Audio::Play(Sound::Unlock);
    const SpotCaption* caption = spot.GetComponent<SpotCaption>();
    if (!Instance || !caption) return;
    Instance->Show("Unlocked: " + caption->title, caption->sprite);
}

void UnlockBanner::Show(const std::string& text, const std::string& sprite) {
    secondsLeft_ = kShowSeconds;
    if (Text* t = title.get()) t->text = text;
    if (Image* i = icon.get()) i->sprite = sprite;
    if (GameObject* p = panel.get()) {
        p->transform().setLocalScale(glm::vec3(0.6f));
        p->SetActive(true);
    }
}

}  // namespace sy
