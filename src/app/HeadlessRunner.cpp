#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "app/SaveStatus.h"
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
    auto lastStatus = started;
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) {
        if (pilot) pilot->BeforeFrame();
        world.Step();
        if (options_.liveStatus &&
            std::chrono::steady_clock::now() - lastStatus > std::chrono::milliseconds(250)) {
            lastStatus = std::chrono::steady_clock::now();
            PrintStatus(world);
        }
    }
    if (options_.liveStatus) std::fprintf(stderr, "\n");
    world.Quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    FillReport(world, wall);
    std::string unsaved = SaveProblem(world);  // after the quit's last save
    report_.saved = unsaved.empty();
    if (options_.reportJson) std::printf("%s\n", report_.ToJson().c_str());
    if (!unsaved.empty()) {
        std::fprintf(stderr, "snackyard: the progress of this run could not be saved: %s\n",
                     unsaved.c_str());
        return kExitNotSaved;
    }
    return 0;
}

void HeadlessRunner::PrintStatus(World& world) {
    FillReport(world, 0.0);
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor : 20;
    std::fprintf(stderr, "\r%6.0f s played   coins %-8s orders %-5lld spots %-3lld",
                 world.time().unscaledTime,
                 GamePreferences::FormatNumberText(std::int64_t(report_.coins) * devisor).c_str(),
                 report_.ordersCompleted, report_.spotsAcquired);
    std::fflush(stderr);
}

void HeadlessRunner::FillReport(World& world, double wallSeconds) {
    report_ = Report{};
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
