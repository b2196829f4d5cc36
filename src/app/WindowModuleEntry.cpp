// The window module's one way in, looked up by name after the game loads the module.

#include "app/WindowModule.h"
#include "app/WindowSaveWarning.h"
#include "platform/audio/SdlMixerAudio.h"

extern "C" __attribute__((visibility("default"))) const sy::WindowModule*
snackyard_window_module() {
    static const sy::WindowModule module{
        .version = sy::WindowModule::kVersion,
        .windowAvailable = &sy::WindowAvailable,
        .runWindow = &sy::RunWindow,
        .openAudio = &sy::OpenSdlMixerAudio,
        .drawSaveWarning = &sy::DrawSaveWarning,
    };
    return &module;
}
