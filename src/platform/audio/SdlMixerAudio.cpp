/*
 * Plays the synthesized effects and music through SDL_mixer. Opening the device comes first; the
 * backend is made only if that succeeds, and from then on it owns the device and closes it. All
 * samples are made once in the constructor, so playing a sound later only starts a ready chunk.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "platform/audio/SoundSynth.h"
#include "platform/log/Log.h"

namespace sy {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: effects never take it
constexpr int kMusicVolume = MIX_MAX_VOLUME / 3;

// Mono samples doubled into the device's stereo frames.
std::vector<std::int16_t> Stereo(const std::vector<std::int16_t>& mono) {
    std::vector<std::int16_t> out(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i)
        out[2 * i] = out[2 * i + 1] = mono[i];
    return out;
}

class SdlMixerAudio : public AudioBackend {
  public:
    SdlMixerAudio() {
        Mix_AllocateChannels(kChannels);
        // Reserves the first channel, number 0, so the -1 used for effects picks among channels 1
        // to 15.
        Mix_ReserveChannels(1);
        for (int s = 0; s < kSoundCount; ++s)
            Load(samples_[size_t(s)], chunks_[size_t(s)], SynthesizeSound(Sound(s), kRate));
        Load(musicSamples_, music_, SynthesizeMusicLoop(kRate));
        Mix_Volume(kMusicChannel, kMusicVolume);
    }
    ~SdlMixerAudio() override {
        // All channels stop before the chunks are freed, because a playing channel still reads its
        // chunk.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : chunks_)
            if (c) Mix_FreeChunk(c);
        if (music_) Mix_FreeChunk(music_);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(Sound sound) override {
        // With every effect channel busy no channel is found, and the sound is dropped.
        if (Mix_Chunk* c = chunks_[size_t(sound)]) Mix_PlayChannel(-1, c, 0);
    }
    void SetMusicPlaying(bool playing) override {
        if (!music_) return;
        // Music that is already playing is not restarted. The -1 at the end loops it without
        // limit.
        if (playing && !Mix_Playing(kMusicChannel)) Mix_PlayChannel(kMusicChannel, music_, -1);
        if (!playing) Mix_HaltChannel(kMusicChannel);
    }

  private:
    // The chunk borrows the samples, which live as long as it does.
    static void Load(std::vector<std::int16_t>& samples, Mix_Chunk*& chunk,
                     const std::vector<std::int16_t>& mono) {
        samples = Stereo(mono);
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                  Uint32(samples.size() * sizeof(std::int16_t)));
    }

    // These buffers must not be resized after loading, since the chunks point into them.
    std::array<std::vector<std::int16_t>, kSoundCount> samples_;
    std::array<Mix_Chunk*, kSoundCount> chunks_{};
    std::vector<std::int16_t> musicSamples_;
    Mix_Chunk* music_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("no sound device ({}); the game plays silent", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts our 16-bit stereo to whatever the device wants.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Info("no sound device ({}); the game plays silent", Mix_GetError());
        // Undoes the start above, as no backend will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlMixerAudio>();
}

}  // namespace sy
