#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/services/PlatformServices.h"

namespace sy {

class World;
class AudioBackend;
struct LevelData;

constexpr int kExitBadLevel = 3;
constexpr int kExitSaveFolderUnusable = 4;

// One run of the game as the command line asks for it: the world, its engine services and the
// scene. Shared by the window and the headless runner.
class GameSession {
  public:
    explicit GameSession(CommandLine options);
    ~GameSession();

    // A recording or a replay needs the clock to follow the frames in the window too, and to
    // start where the recording started.
    void FollowFramesWithClock(std::optional<DateTime> start) {
        clockFollowsFrames_ = true;
        clockStart_ = start;
    }
    // A replay's advertisement cards behave as the recorded run's did, wherever it plays: a
    // window's wait for their close button, headless ones end by themselves.
    void AdCardsWaitForClose(bool wait) { adCardsWait_ = wait; }
    // Where the sound goes in the window (the window module's device); headless runs and a
    // session without one are silent.
    void OpenSoundWith(std::unique_ptr<AudioBackend> (*open)()) { openSound_ = open; }
    // Runs once the services are in and before the scene is built (a replay puts its recorded
    // store in place here).
    void BeforeScene(std::function<void(World&)> call) { beforeScene_ = std::move(call); }

    // Builds the world; on failure returns the process exit code and sets `error`.
    int Start(bool headless);
    World& world() { return *world_; }
    const std::string& error() const { return error_; }
    std::uint64_t seed() const { return seed_; }
    const std::string& levelName() const;
    const std::string& levelFile() const { return levelFile_; }
    const InstalledServices& services() const { return services_; }
    DateTime clockStart() const { return startedAt_; }

  private:
    ServiceOptions ServiceOptionsFor(bool headless) const;
    void LogStart(bool headless) const;

    CommandLine options_;
    std::shared_ptr<const LevelData> level_;
    std::string levelFile_;
    std::unique_ptr<World> world_;
    std::string error_;
    std::uint64_t seed_ = 0;
    bool clockFollowsFrames_ = false;
    std::optional<bool> adCardsWait_;  // empty: as the window or headless run decides
    std::optional<DateTime> clockStart_;
    DateTime startedAt_{};
    std::function<void(World&)> beforeScene_;
    std::unique_ptr<AudioBackend> (*openSound_)() = nullptr;
    InstalledServices services_;
};

}  // namespace sy
