#pragma once

#include <array>
#include <memory>

#include "platform/core/World.h"

namespace sy {

// The game's sound effects. `Pulse` is the soft tick that doubles a haptic pulse.
enum class Sound { PickUp, Serve, Coin, Pay, Unlock, Button, Pulse, Count };
inline constexpr int kSoundCount = int(Sound::Count);

// Where sounds are heard: a sound device, or nothing.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(Sound sound) = 0;
    // Starts (looping) or stops the background music.
    virtual void SetMusicPlaying(bool playing) = 0;
};

// Plays the game's effects and its music loop on the backend, when there is one, and counts
// what was asked for either way (for tests and reports). Sound and music are switched apart;
// both start on, and the game sets them from the player's settings. The same effect asked for
// again within kRepeatGap seconds of real time is heard once: coins come fifteen a second.
class AudioSystem : public WorldSystem {
  public:
    static constexpr double kRepeatGap = 0.06;

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

    void Play(Sound sound);
    void SetSoundOn(bool on) { soundOn_ = on; }
    void SetMusicOn(bool on);

    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }
    bool hasDevice() const { return backend_ != nullptr; }
    int requestCount(Sound sound) const { return requested_[size_t(sound)]; }
    int heardCount(Sound sound) const { return heard_[size_t(sound)]; }

    void OnApplicationFocus(bool focused) override;

  private:
    void UpdateMusic();

    std::unique_ptr<AudioBackend> backend_;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool focused_ = true;
    bool musicPlaying_ = false;
    std::array<int, kSoundCount> requested_{};
    std::array<int, kSoundCount> heard_{};
    std::array<double, kSoundCount> lastHeard_{};
};

// Gives the world its audio: on `device` when there is one, silent otherwise. Haptic pulses
// are doubled as a soft tick.
AudioSystem& InstallAudio(World& world, std::unique_ptr<AudioBackend> device);

// The audio as game code calls it; the current world's system (silent when none was
// installed), created on first use.
struct Audio {
    static AudioSystem& Instance();
    static void Play(Sound sound) { Instance().Play(sound); }
};

}  // namespace sy
