/*
 * Reads and writes the settings in PlayerPrefs and copies them to the engine on request. The
 * setters only store, so a change takes effect once Apply has run.
 */
#include "ui/GameSettings.h"

#include "core/GamePreferences.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sy {

bool GameSettings::IsMusicOn() {
    // On when nothing is stored yet; a stored value other than 1 reads as off.
    return PlayerPrefs::GetInt(kMusicKey, 1) == 1;
}
void GameSettings::SetMusic(bool on) {
    PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
}

int GameSettings::GetTextSize() {
    int size = PlayerPrefs::GetInt(kTextSizeKey, 0);
    return size >= 0 && size < kTextSizeCount ? size : 0;
}
void GameSettings::SetTextSize(int size) {
    PlayerPrefs::SetInt(kTextSizeKey, size >= 0 && size < kTextSizeCount ? size : 0);
}
float GameSettings::TextScale(int size) {
    static constexpr float scales[kTextSizeCount] = {1.0f, 1.25f, 1.5f};
    // Checked here too, since the caller may pass any number: 2 gives 1.5, while 3 or -1 gives
    // 1.0.
    return scales[size >= 0 && size < kTextSizeCount ? size : 0];
}
const char* GameSettings::TextSizeName(int size) {
    static constexpr const char* names[kTextSizeCount] = {"Normal", "Large", "Largest"};
    return names[size >= 0 && size < kTextSizeCount ? size : 0];
}

bool GameSettings::IsFullscreen() {
    return PlayerPrefs::GetInt(kFullscreenKey, 0) == 1;
}
void GameSettings::SetFullscreen(bool on) {
    PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
}

void GameSettings::Apply(World& world) {
    AudioSystem& audio = Audio::Instance();
    // The sound switch comes from GamePreferences, the rest from this struct.
    audio.SetSoundOn(GamePreferences::IsSoundOn());
    audio.SetMusicOn(IsMusicOn());
    world.settings().textScale = TextScale(GetTextSize());
    world.settings().fullscreen = IsFullscreen();
}

}  // namespace sy
