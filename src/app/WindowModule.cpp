#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace sy {

const WindowModule* LoadWindowModule(std::string* error) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *error = "cannot find the game's own folder (/proc/self/exe: " + ec.message() + ")";
        return nullptr;
    }
    std::filesystem::path file = self.parent_path() / kWindowModuleFile;
    // Every symbol bound now: a library missing on this machine shows here, not during play.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        std::string why = reason ? reason : "cannot be loaded";
        // A library the module needs is named without the module.
        *error = why.find(file.string()) == std::string::npos ? file.string() + ": " + why : why;
        return nullptr;
    }
    using Entry = const WindowModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
    const WindowModule* module = entry ? entry() : nullptr;
    if (!module || module->version != WindowModule::kVersion || !module->windowAvailable ||
        !module->runWindow || !module->openAudio || !module->drawSaveWarning) {
        *error = file.string() + " is not this build's window module";
        dlclose(handle);
        return nullptr;
    }
    // Stays loaded until the process ends: SDL's threads and handlers may outlive the window.
    return module;
}

}  // namespace sy
