#include "app/GameSession.h"

#include <chrono>

#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"

namespace sy {

ServiceOptions GameSession::ServiceOptionsFor(std::uint64_t seed, bool simulatedClock) const {
    ServiceOptions s;
    s.saveDir = options_.saveDir;
    s.fresh = options_.fresh;
    s.remoteConfig = options_.remoteConfig;
    s.namesFile = std::filesystem::path(SNACKYARD_ASSETS_DIR) / "names" / "first_names.txt";
    s.ads.availability = options_.ads == AdsMode::None    ? AdAvailability::None
                         : options_.ads == AdsMode::Flaky ? AdAvailability::Flaky
                                                          : AdAvailability::Ready;
    s.ads.seed = seed;
    // In the window an advertisement card stays up until the player closes it.
    s.ads.completeByThemselves = simulatedClock;
    // Headless time is simulated: an hour of play takes seconds and still counts as an hour.
    s.simulatedClock = simulatedClock;
    return s;
}

GameSession::GameSession(CommandLine options) : options_(std::move(options)) {}
GameSession::~GameSession() = default;

int GameSession::Start(bool simulatedClock) {
    // The level is checked in full before anything else starts, so nothing runs half-built.
    std::string levelFile =
        options_.level.empty()
            ? (std::filesystem::path(SNACKYARD_ASSETS_DIR) / "levels" / "default.json").string()
            : options_.level;
    LevelParseResult parsed = ParseLevelFile(levelFile);
    if (!parsed.level) {
        error_ = "bad level data: " + parsed.error;
        return kExitBadLevel;
    }
    level_ = std::make_shared<const LevelData>(std::move(*parsed.level));
    world_ = std::make_unique<World>();
    World& world = *world_;
    std::uint64_t seed =
        options_.seed ? *options_.seed
                      : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    world.random().Seed(seed);
    world.input().SetDevKeysEnabled(options_.dev);
    if (std::optional<std::string> failed =
            InstallPlatformServices(world, ServiceOptionsFor(seed, simulatedClock))) {
        error_ = *failed;
        return kExitSaveFolderUnusable;
    }
    // Sound only where someone listens: the window.
    InstallAudio(world, !simulatedClock);
    world.RegisterScene("Main", [level = level_](World& w) { BuildLevel(w, *level); });
    world.LoadScene("Main");
    return 0;
}

}  // namespace sy
