#include "app/GameSession.h"

#include <chrono>

#include "core/DVR.h"
#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/Mernix.h"
#include "platform/services/PlatformServices.h"

namespace sy {

ServiceOptions GameSession::ServiceOptionsFor(bool headless) const {
    ServiceOptions s;
    s.saveDir = options_.saveDir;
    s.fresh = options_.fresh;
    s.remoteConfig = options_.remoteConfig;
    s.stateDir = options_.stateDir;
    s.namesFile = std::filesystem::path(SNACKYARD_ASSETS_DIR) / "names" / "first_names.txt";
    s.ads.availability = options_.ads == AdsMode::None    ? AdAvailability::None
                         : options_.ads == AdsMode::Flaky ? AdAvailability::Flaky
                                                          : AdAvailability::Ready;
    s.ads.seed = seed_;
    // In the window an advertisement card stays up until the player closes it.
    s.ads.completeByThemselves = adCardsWait_ ? !*adCardsWait_ : headless;
    // Headless time is simulated: an hour of play takes seconds and still counts as an hour.
    s.simulatedClock = headless || clockFollowsFrames_;
    s.simulatedStart = startedAt_;
    return s;
}

GameSession::GameSession(CommandLine options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    // The stamp reads this world's clock.
    Log::SetStamp({});
}

const std::string& GameSession::levelName() const {
    static const std::string none;
    return level_ ? level_->name : none;
}

int GameSession::Start(bool headless) {
    // The level is checked in full before anything else starts, so nothing runs half-built.
    levelFile_ =
        options_.level.empty()
            ? (std::filesystem::path(SNACKYARD_ASSETS_DIR) / "levels" / "default.json").string()
            : options_.level;
    LevelParseResult parsed = ParseLevelFile(levelFile_);
    if (!parsed.level) {
        error_ = "bad level data: " + parsed.error;
        return kExitBadLevel;
    }
    level_ = std::make_shared<const LevelData>(std::move(*parsed.level));
    world_ = std::make_unique<World>();
    World& world = *world_;
    seed_ = options_.seed
                ? *options_.seed
                : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    world.random().Seed(seed_);
    world.input().SetDevKeysEnabled(options_.dev);
    startedAt_ = clockStart_.value_or(std::chrono::system_clock::now());
    ServiceOptions services = ServiceOptionsFor(headless);
    if (std::optional<std::string> failed = InstallPlatformServices(world, services, &services_)) {
        error_ = *failed;
        return kExitSaveFolderUnusable;
    }
    // Sound only where someone listens: the window.
    InstallAudio(world, !headless && openSound_ ? openSound_() : nullptr);
    // Only keys the game never asks for are worth a warning, whenever it happens to ask.
    Mernix::Instance().remote().SetKnownKeys(DVR::KeyNames());
    if (services.simulatedClock) {
        Clock* clock = &world.GetSystem<ClockSystem>()->clock();
        Log::SetStamp([clock](fmt::memory_buffer& out) {
            DateText::Chars date;
            Log::WallChars wall;
            fmt::format_to(std::back_inserter(out), "{} (wall {})",
                           DateText::Format(clock->Now(), date), Log::WallTime(wall));
        });
    }
    LogStart(headless);
    if (beforeScene_) beforeScene_(world);
    world.RegisterScene("Main", [level = level_](World& w) { BuildLevel(w, *level); });
    world.LoadScene("Main");
    return 0;
}

void GameSession::LogStart(bool headless) const {
    Log::Info("snackyard {} starting {}: seed {}, level \"{}\" ({}), store {}, state folder {}",
              SNACKYARD_VERSION, headless ? "headless" : "in a window", seed_, level_->name,
              levelFile_, services_.prefsFile.string(), services_.stateDir.string());
}

}  // namespace sy
