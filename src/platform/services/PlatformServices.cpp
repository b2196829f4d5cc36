/*
 * Builds a world's platform services in a fixed order: folders, clock, preference store, log and
 * events file, then the SDKs, haptics and names. Options override the default paths, and the
 * resolved ones are gathered for the caller. Trouble with the folders lookup, the save folder or
 * the store ends the installation with a message, while trouble with the state folder is logged
 * and passed over.
 */
#include "platform/services/PlatformServices.h"

#include "platform/clock/Clock.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsSystem.h"
#include "platform/log/Log.h"
#include "platform/names/NameGenerator.h"
#include "platform/paths/PrivateFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/MernixSdk.h"

namespace sy {
namespace {

// One system found is enough to refuse the whole installation.
bool AnyInstalled(World& world) {
    return world.GetSystem<ClockSystem>() || world.GetSystem<PrefsSystem>() ||
           world.GetSystem<MernixSdk>() || world.GetSystem<AnalyticsSdk>() ||
           world.GetSystem<HapticsSystem>() || world.GetSystem<NameGenerator>();
}

std::unique_ptr<Clock> MakeClock(const ServiceOptions& options) {
    if (!options.simulatedClock) return std::make_unique<SystemClock>();
    return std::make_unique<SimulatedClock>(
        options.simulatedStart.value_or(SimulatedClock::WholeSecondNow()));
}

// The state folder holds only logs and events: without it the game still runs.
void InstallStateFiles(World& world, const ServiceOptions& options, InstalledServices& out) {
    std::filesystem::path state = options.stateDir.empty() ? out.folders.state : options.stateDir;
    out.stateDir = state;
    bool stateReady = true;
    // The state folder is prepared only if something will be written there; with the log off and
    // an events file named elsewhere it is left alone.
    if (options.writeLogFile || options.eventsFile.empty()) {
        if (auto problem = PreparePrivateFolder(state, "state folder")) {
            Log::Warn("{}; events and the log file are not written", *problem);
            stateReady = false;
        }
    }
    if (options.writeLogFile && stateReady && !Log::OpenFile((state / "snackyard.log").string()))
        Log::Warn("log file {} cannot be opened", (state / "snackyard.log").string());
    out.eventsFile = options.eventsFile.empty() ? state / "events.jsonl" : options.eventsFile;
    // An events file named in the options does not depend on the state folder, so it is installed
    // even when that folder failed.
    if (stateReady || !options.eventsFile.empty()) world.AddSystem<EventsFile>(out.eventsFile);
}

void InstallSdks(World& world, const ServiceOptions& options, InstalledServices& out) {
    // Added explicitly to carry the advertisement settings; Mernix::Instance() would otherwise
    // create one with defaults on first use.
    MernixSdk& sdk = world.AddSystem<MernixSdk>(options.ads);
    bool named = !options.remoteConfig.empty();
    out.remoteConfig = named ? options.remoteConfig : out.folders.config / "remote-config.json";
    // The result is not needed, since a failed load leaves the defaults. Only a file named by the
    // user is warned about when missing.
    sdk.remote().LoadFile(out.remoteConfig, named);
    world.AddSystem<AnalyticsSdk>();
    world.AddSystem<HapticsSystem>();
    if (options.namesFile.empty()) {
        world.AddSystem<NameGenerator>();
    } else {
        world.AddSystem<NameGenerator>(options.namesFile);
    }
}

}  // namespace

std::optional<std::string> InstallPlatformServices(World& world, const ServiceOptions& options,
                                                   InstalledServices* installed) {
    if (AnyInstalled(world)) return "platform services are already installed on this world";
    std::string error;
    std::optional<XdgFolders> folders = XdgFolders::Resolve(options.env, &error);
    if (!folders) return error;
    InstalledServices out;
    out.folders = *folders;
    std::filesystem::path saveDir = options.saveDir.empty() ? folders->data : options.saveDir;
    if (auto problem = PreparePrivateFolder(saveDir, "save folder"))
        return *problem + "; choose another with --save-dir";
    // Made absolute and normalized: "a/../b" given in /srv becomes /srv/b/prefs.sqlite3.
    out.prefsFile = std::filesystem::absolute(saveDir).lexically_normal() / "prefs.sqlite3";

    // The clock goes first: everything after it may write dated lines.
    world.AddSystem<ClockSystem>(MakeClock(options));
    SqlitePrefsOptions prefsOptions;
    prefsOptions.fresh = options.fresh;
    std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open(out.prefsFile, prefsOptions, &error);
    // The clock is on the world by now, so another attempt after this failure needs a new world.
    if (!store) return error;
    // Read before the store is moved into its system.
    out.movedAsideStore = store->movedAside();
    world.AddSystem<PrefsSystem>(std::move(store));
    // The log file opens before the SDKs, so that remote config warnings can reach it.
    InstallStateFiles(world, options, out);
    InstallSdks(world, options, out);
    // Filled only on success; after an error the caller's structure is unchanged.
    if (installed) *installed = out;
    return std::nullopt;
}

}  // namespace sy
