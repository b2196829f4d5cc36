#pragma once

namespace sy {

class World;

// The player's settings, kept in the store next to the progress store's own "sound" and
// "vibration" keys, and pushed to the engine: the audio switches, the text scale, fullscreen.
struct GameSettings {
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kTextSizeKey = "textSize";
    static constexpr const char* kFullscreenKey = "fullscreen";
    static constexpr int kTextSizeCount = 3;  // normal, large, largest

    static bool IsMusicOn();
    static void SetMusic(bool on);
    // 0 .. kTextSizeCount - 1; a stored value out of range reads as normal.
    static int GetTextSize();
    static void SetTextSize(int size);
    static float TextScale(int size);
    static const char* TextSizeName(int size);
    static bool IsFullscreen();
    static void SetFullscreen(bool on);

    // The stored settings into the world's audio and window settings.
    static void Apply(World& world);
};

}  // namespace sy
