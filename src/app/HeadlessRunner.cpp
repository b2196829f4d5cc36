#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/GameSession.h"
#include "core/GamePreferences.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"

namespace sy {

int HeadlessRunner::Run() {
    GameSession session(options_);
    if (int code = session.Start(true); code != 0) {
        std::fprintf(stderr, "snackyard: %s\n", session.error().c_str());
        return code;
    }
    World& world = session.world();
    auto started = std::chrono::steady_clock::now();
    long long frames = (long long)(options_.seconds / World::kFixedFrame + 0.5);
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) world.Step();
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
