#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/GamePreferences.h"
#include "core/MinimalScene.h"
#include "platform/clock/Clock.h"
#include "platform/core/World.h"
#include "platform/sdk/MernixSdk.h"
#include "platform/sdk/Mernix.h"

namespace sy {

int HeadlessRunner::Run() {
    World world;
    if (options_.seed) world.random().Seed(*options_.seed);
    // Headless time is simulated: an hour of play takes seconds and still counts as an hour.
    world.AddSystem<ClockSystem>(std::make_unique<SimulatedClock>(std::chrono::system_clock::now()));
    world.RegisterScene("Main", BuildMinimalScene);
    world.LoadScene("Main");
    auto started = std::chrono::steady_clock::now();
    long long frames = (long long)(options_.seconds / World::kFixedFrame + 0.5);
    for (long long i = 0; i < frames && !world.quitRequested(); ++i)
        world.Step();
    world.Quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    FillReport(world, wall);
    if (options_.reportJson) std::printf("%s\n", report_.ToJson().c_str());
    return 0;
}

void HeadlessRunner::FillReport(World& world, double wallSeconds) {
    report_.simSeconds = std::round(world.time().unscaledTime * 1e6) / 1e6;
    report_.frames = world.time().frameCount;
    report_.wallSeconds = wallSeconds;
    report_.coins = GamePreferences::GetGameCoins();
    report_.coinsEarnedTotal = GamePreferences::GetAnalyticsGameCoins();
    report_.eventsSent = Mernix::Instance().designEventCount();
}

}  // namespace sy
