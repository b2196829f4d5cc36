#pragma once

#include "platform/haptics/RumbleSink.h"

namespace sy {

// Haptic pulses as rumble of the first connected gamepad that can rumble. Owns nothing: it
// uses the controllers the window's input has opened, so it stays harmless after SDL shuts down.
class GamepadRumble : public RumbleSink {
  public:
    bool Connected() const override;
    void Rumble(const RumblePulse& pulse) override;
};

}  // namespace sy
