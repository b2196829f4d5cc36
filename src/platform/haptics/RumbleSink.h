#pragma once

namespace sy {

// One rumble of a gamepad's two motors.
struct RumblePulse {
    float lowFrequency = 0.0f;   // [0, 1] the heavy motor
    float highFrequency = 0.0f;  // [0, 1] the light motor
    int milliseconds = 0;
};

// Where haptic pulses go: the window plugs in its gamepad rumble.
class RumbleSink {
  public:
    virtual ~RumbleSink() = default;
    // False while no gamepad is connected; pulses are then only counted.
    virtual bool Connected() const = 0;
    virtual void Rumble(const RumblePulse& pulse) = 0;
};

}  // namespace sy
