/*
 * Shows one message at a time: Show sets the countdown and Update hides the panel when it runs
 * out.
 */
#include "ui/ToastMessage.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sy {

void ToastMessage::Awake() {
    BindSingleton(Instance);
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void ToastMessage::Update() {
    if (secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ > 0.0f) return;
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void ToastMessage::Show(const std::string& text, float seconds) {
    if (Text* t = label.get()) t->text = text;
    if (GameObject* p = panel.get()) p->SetActive(true);
    secondsLeft_ = seconds;
}

const std::string& ToastMessage::text() const {
    // Static because a reference is returned, which must outlive the call when there is no label.
    static const std::string kNone;
    Text* t = label.get();
    return t ? t->text : kNone;
}

}  // namespace sy
