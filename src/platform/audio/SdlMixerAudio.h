#pragma once

#include <memory>

#include "platform/audio/AudioSystem.h"

namespace sy {

// Opens the default sound device through SDL_mixer and makes the game's sounds for it. Null,
// after one log line saying why, when there is no device: the game then runs silent.
std::unique_ptr<AudioBackend> OpenSdlMixerAudio();

// Gives the world its audio: on the sound device when `device` is set (and one opens),
// silent otherwise. Haptic pulses are doubled as a soft tick.
AudioSystem& InstallAudio(World& world, bool device);

}  // namespace sy
