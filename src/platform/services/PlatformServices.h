#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock/DateText.h"
#include "platform/paths/XdgFolders.h"
#include "platform/sdk/ZelvoBridge.h"

namespace sy {

class World;

// What the app knows at start-up; every path may be left empty for its XDG default.
struct ServiceOptions {
    std::filesystem::path saveDir;       // --save-dir; default: the XDG data folder
    bool fresh = false;                  // --fresh: start from an empty store
    std::filesystem::path remoteConfig;  // --remote-config; default: <config>/remote-config.json
    std::filesystem::path stateDir;      // --state-dir; default: the XDG state folder
    std::filesystem::path eventsFile;    // default: <state>/events.jsonl
    std::filesystem::path namesFile;     // the first-name list; empty: the built-in names
    bool writeLogFile = true;            // the log also goes to <state>/snackyard.log
    AdSettings ads;  // --ads and the seed; the window clears completeByThemselves
    // Headless: a simulated clock from `simulatedStart` (default: the real now) that advances
    // with the frames. In the window: the real clock.
    bool simulatedClock = true;
    std::optional<DateTime> simulatedStart;
    EnvLookup env;  // the process environment when empty
};

// Where the services ended up, for messages and reports.
struct InstalledServices {
    XdgFolders folders;
    std::filesystem::path prefsFile;
    std::filesystem::path stateDir;  // where the log and (by default) the events file go
    std::filesystem::path eventsFile;
    std::filesystem::path remoteConfig;
    std::filesystem::path movedAsideStore;  // empty unless an unusable store was moved aside
};

// Installs the clock, the preference store, the publisher SDK, the analytics SDK, the events
// file, haptics and the name generator on a world that has none of them yet, so that game code
// reaches them through the static facades. Answers the error message when the save folder or
// the store cannot be used (the app exits with code 4); an unusable state folder or remote
// config is only logged. `installed` receives the resolved paths.
std::optional<std::string> InstallPlatformServices(World& world, const ServiceOptions& options,
                                                   InstalledServices* installed = nullptr);

}  // namespace sy
