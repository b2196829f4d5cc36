/*
 * Filters what the game asks for before it reaches the sound device. An effect passes the sound
 * switch and then the repeat gap, and is counted before and after them. Music plays only while it
 * is switched on and the game has focus, and the backend hears of changes only.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/haptics/HapticsSystem.h"

namespace sy {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Far in the past, so the first request passes the gap even at time zero.
    lastHeard_.fill(-1e9);
    UpdateMusic();
}

void AudioSystem::Play(Sound sound) {
    auto i = size_t(sound);
    ++requested_[i];
    if (!soundOn_) return;
    World* world = World::CurrentOrNull();
    double now = world ? world->time().unscaledTime : 0.0;
    // A dropped repeat does not renew the time, so a steady stream is still heard at intervals.
    if (now - lastHeard_[i] < kRepeatGap) return;
    lastHeard_[i] = now;
    ++heard_[i];
    if (backend_) backend_->Play(sound);
}

void AudioSystem::SetMusicOn(bool on) {
    musicOn_ = on;
    UpdateMusic();
}

// Music stops while the game is in the background, like the rest of it.
void AudioSystem::OnApplicationFocus(bool focused) {
    focused_ = focused;
    UpdateMusic();
}

void AudioSystem::UpdateMusic() {
    bool wanted = musicOn_ && focused_;
    if (wanted == musicPlaying_) return;
    musicPlaying_ = wanted;
    if (backend_) backend_->SetMusicPlaying(wanted);
}

AudioSystem& InstallAudio(World& world, std::unique_ptr<AudioBackend> device) {
    AudioSystem& audio = world.AddSystem<AudioSystem>(std::move(device));
    HapticsSystem* haptics = world.GetSystem<HapticsSystem>();
    if (!haptics) haptics = &world.AddSystem<HapticsSystem>();
    // The hook holds a reference to the audio system, which must outlive its use.
    haptics->onPlay = [&audio](HapticPattern) { audio.Play(Sound::Pulse); };
    return audio;
}

AudioSystem& Audio::Instance() {
    World& world = World::Current();
    if (auto* s = world.GetSystem<AudioSystem>()) return *s;
    return world.AddSystem<AudioSystem>();
}

}  // namespace sy
