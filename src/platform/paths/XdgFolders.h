#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sy {

// Reads one environment variable; empty function = the process environment.
using EnvLookup = std::function<const char*(const char*)>;

// The game's folders by the XDG base directory rules: a variable counts only when it holds an
// absolute path, otherwise the default under the home folder applies.
struct XdgFolders {
    std::filesystem::path data;    // $XDG_DATA_HOME/snackyard, default ~/.local/share/snackyard
    std::filesystem::path config;  // $XDG_CONFIG_HOME/snackyard, default ~/.config/snackyard
    std::filesystem::path state;   // $XDG_STATE_HOME/snackyard, default ~/.local/state/snackyard

    static constexpr const char* kAppFolder = "snackyard";

    // Fails (with a message) only when a default is needed and no home folder is known.
    static std::optional<XdgFolders> Resolve(const EnvLookup& env, std::string* error);
};

}  // namespace sy
