#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/services/PlatformServices.h"

namespace sy {

class World;
struct LevelData;

constexpr int kExitBadLevel = 3;
constexpr int kExitSaveFolderUnusable = 4;

// One run of the game as the command line asks for it: the world, its engine services and the
// scene. Shared by the window and the headless runner.
class GameSession {
  public:
    explicit GameSession(CommandLine options);
    ~GameSession();

    // Builds the world; on failure returns the process exit code and sets `error`.
    int Start(bool simulatedClock);
    World& world() { return *world_; }
    const std::string& error() const { return error_; }

  private:
    ServiceOptions ServiceOptionsFor(std::uint64_t seed, bool simulatedClock) const;

    CommandLine options_;
    std::shared_ptr<const LevelData> level_;
    std::unique_ptr<World> world_;
    std::string error_;
};

}  // namespace sy
