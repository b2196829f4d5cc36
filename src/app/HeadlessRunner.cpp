#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/SaveManager.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "world/LockerItems.h"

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
    std::optional<Autopilot> pilot;
    if (options_.autopilot) pilot.emplace(world);
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) {
        if (pilot) pilot->BeforeFrame();
        world.Step();
    }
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
    if (GameManager* manager = GameManager::instance) {
        for (auto& shop : manager->shopsInGame)
            if (shop)
                for (auto& line : shop->queManagersInLevel)
                    if (line) report_.ordersCompleted += line->ordersServed;
    }
    if (SaveManager* saves = SaveManager::Instance)
        for (auto& spot : saves->savedItems)
            if (spot && spot->buildingAquired) ++report_.spotsAcquired;
}

}  // namespace sy
