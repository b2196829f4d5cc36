#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace sy {

// The game's sounds are made here at start, not loaded: short tones and chords with soft
// attacks and decays, and a gentle eight-bar music loop. Mono 16-bit samples at `sampleRate`.
std::vector<std::int16_t> SynthesizeSound(Sound sound, int sampleRate);
// Loops without a click: it starts and ends at silence on a bar line.
std::vector<std::int16_t> SynthesizeMusicLoop(int sampleRate);

}  // namespace sy
