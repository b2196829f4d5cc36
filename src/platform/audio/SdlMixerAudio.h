#pragma once

#include <memory>

#include "platform/audio/AudioSystem.h"

namespace sy {

// Opens the default sound device through SDL_mixer and makes the game's sounds for it. Null,
// after one log line saying why, when there is no device: the game then runs silent.
// Built into the window module with the rest of what needs SDL; headless runs never load it.
std::unique_ptr<AudioBackend> OpenSdlMixerAudio();

}  // namespace sy
