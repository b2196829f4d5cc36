#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace sy {

class World;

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
    CommandLine options_;
    std::unique_ptr<World> world_;
    std::string error_;
};

}  // namespace sy
