#include "app/GameSession.h"

#include <chrono>

#include "core/MinimalScene.h"
#include "platform/clock/Clock.h"
#include "platform/core/World.h"

namespace sy {

GameSession::GameSession(CommandLine options) : options_(std::move(options)) {}
GameSession::~GameSession() = default;

int GameSession::Start(bool simulatedClock) {
    world_ = std::make_unique<World>();
    World& world = *world_;
    std::uint64_t seed = options_.seed ? *options_.seed
                                       : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    world.random().Seed(seed);
    if (simulatedClock) {
        // Headless time is simulated: an hour of play takes seconds and still counts as an hour.
        world.AddSystem<ClockSystem>(std::make_unique<SimulatedClock>(std::chrono::system_clock::now()));
    } else {
        world.AddSystem<ClockSystem>(std::make_unique<SystemClock>());
    }
    world.RegisterScene("Main", BuildMinimalScene);
    world.LoadScene("Main");
    return 0;
}

}  // namespace sy
