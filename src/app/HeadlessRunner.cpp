#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "platform/core/World.h"

namespace sy {

int HeadlessRunner::Run() {
    World world;
    if (options_.seed) world.random().Seed(*options_.seed);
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
    report_.simSeconds = world.time().unscaledTime;
    report_.frames = world.time().frameCount;
    report_.wallSeconds = wallSeconds;
}

}  // namespace sy
