/*
 * Sends rumble pulses to a gamepad through SDL, looking the pad up again for each call instead of
 * keeping a pointer that could go stale.
 */
#include "app/WindowRumble.h"

#include <SDL.h>

#include <algorithm>

namespace sy {

namespace {

SDL_GameController* RumblingPad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Yields null for a pad nobody has opened, so such pads are skipped.
        SDL_GameController* pad =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad && SDL_GameControllerHasRumble(pad)) return pad;
    }
    return nullptr;
}

Uint16 Motor(float strength) {
    // Clamped before the cast, as a value outside Uint16 would be undefined; 0.5 gives 32767.
    return Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

bool GamepadRumble::Connected() const {
    return RumblingPad() != nullptr;
}

void GamepadRumble::Rumble(const RumblePulse& pulse) {
    if (SDL_GameController* pad = RumblingPad())
        SDL_GameControllerRumble(pad, Motor(pulse.lowFrequency), Motor(pulse.highFrequency),
                                 Uint32(std::max(0, pulse.milliseconds)));
}

}  // namespace sy
