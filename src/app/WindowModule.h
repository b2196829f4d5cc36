#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Window.h"
#include "platform/audio/AudioSystem.h"

namespace sy {

// Everything that needs SDL, OpenGL, ImGui or the sound device lives in the window module
// (snackyard-window.so, next to the executable), which the game loads only to play in a
// window: a headless run maps none of those libraries. The module takes the game's own code
// from the executable, so there is one copy of the game and of its singletons.
struct WindowModule {
    // Raised whenever this table changes; a module of another build is refused.
    static constexpr int kVersion = 1;
    int version = kVersion;
    // True when a window can be opened here (see WindowAvailable).
    bool (*windowAvailable)() = nullptr;
    int (*runWindow)(World& world, const WindowOptions& options) = nullptr;
    // The sound device, or null (logged) when none opens.
    std::unique_ptr<AudioBackend> (*openAudio)() = nullptr;
    // The warning drawn over the game while progress cannot be saved.
    void (*drawSaveWarning)(World& world) = nullptr;
};

inline constexpr const char* kWindowModuleFile = "snackyard-window.so";
inline constexpr const char* kWindowModuleEntry = "snackyard_window_module";

// Loads the window module from the executable's own folder, by absolute path: never from the
// working folder or a library search path. Null, with the reason in `error`, when the file is
// missing, a library it needs is not installed, or it belongs to another build.
const WindowModule* LoadWindowModule(std::string* error);

// True when the environment names a display (X, Wayland, or a video driver chosen for SDL).
// Without one, probing the drivers only prints the Wayland library's complaints about a
// missing runtime folder, and loading the window module would be wasted.
inline bool DisplayNamed() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace sy
