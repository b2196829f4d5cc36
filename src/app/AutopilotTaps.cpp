/*
 * Passes the bot's taps to the listener first, then to the button or advertisement card.
 */
#include "app/AutopilotTaps.h"

#include "platform/core/GameObject.h"
#include "platform/sdk/ZelvoBridge.h"
#include "platform/ui/Button.h"

namespace sy {

bool AutopilotTaps::Press(Button* button) const {
    if (!button) return false;
    // The listener hears of the tap even when Click then returns false.
    if (onButton) onButton(*button);
    return button->Click();
}

bool AutopilotTaps::Press(GameObject* object) const {
    return Press(object ? object->GetComponent<Button>() : nullptr);
}

void AutopilotTaps::CloseAdCard(ZelvoBridge& ads) const {
    if (onAdCardClose) onAdCardClose();
    ads.Close();
}

}  // namespace sy
