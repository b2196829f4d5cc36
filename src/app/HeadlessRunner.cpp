/*
 * Plays a game without a window, from loading to exit code. The driver is loaded first, then
 * attached to a session, and only once the session has started is there a world to open and step.
 * The loop surrounds each step with the driver's before and after calls, and the driver's Finish
 * decides what the process returns. A failure on the way prints its message to stderr and returns
 * its code at once.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/GameSession.h"
#include "app/Report.h"
#include "app/RunDriver.h"
#include "core/GamePreferences.h"
#include "platform/core/World.h"

namespace sy {

int HeadlessRunner::Run() {
    RunDriver driver(options_);
    std::string error;
    if (int code = driver.Load(&error); code != kExitOk) {
        std::fprintf(stderr, "snackyard: %s\n", error.c_str());
        return code;
    }
    // Takes the driver's options, read after Load, and not the runner's own options_.
    GameSession session(driver.options());
    driver.Attach(session, true);
    if (int code = session.Start(true); code != 0) {
        std::fprintf(stderr, "snackyard: %s\n", session.error().c_str());
        return code;
    }
    World& world = session.world();
    if (int code = driver.Open(&error); code != kExitOk) {
        std::fprintf(stderr, "snackyard: %s\n", error.c_str());
        return code;
    }
    long long frames = driver.HeadlessFrames();
    auto lastStatus = std::chrono::steady_clock::now();
    // Ends after the planned frames or earlier if something in the game or the driver asks the
    // world to quit.
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) {
        double dt = driver.FrameSeconds(world, World::kFixedFrame);
        driver.BeforeStep(world, dt);
        world.Step(dt);
        driver.AfterStep(world);
        // Measured in real time, not game time: simulated seconds may pass far quicker than a
        // terminal can usefully show.
        if (options_.liveStatus &&
            std::chrono::steady_clock::now() - lastStatus > std::chrono::milliseconds(250)) {
            lastStatus = std::chrono::steady_clock::now();
            PrintStatus(world);
        }
    }
    world.Quit();
    if (options_.liveStatus) PrintSummary(world);
    return driver.Finish(world, kExitOk);
}

void HeadlessRunner::PrintStatus(World& world) {
    Report r = CollectReport(world, {});
    // The carriage return makes each status overwrite the last on one terminal line, and the
    // padded fields cover longer old values.
    std::fprintf(stderr, "\r%6.0f s played   coins %-8s orders %-5lld spots %-3lld",
                 world.time().unscaledTime, GamePreferences::FormatNumberText(r.coinsShown).c_str(),
                 r.ordersCompleted, r.spotsAcquired);
    std::fflush(stderr);
}

// The last word of a game played without a display, for the person who started it.
void HeadlessRunner::PrintSummary(World& world) {
    Report r = CollectReport(world, {});
    // Starts with a line break to leave the status line, which has none of its own.
    std::fprintf(stderr,
                 "\nPlayed %.1f simulated minutes headless. Orders served: %lld. Spots bought: "
                 "%lld. Coins in the wallet: %s.\n",
                 r.simSeconds / 60.0, r.ordersCompleted, r.spotsAcquired,
                 GamePreferences::FormatNumberText(r.coinsShown).c_str());
}

}  // namespace sy
