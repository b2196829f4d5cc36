#include "app/RunDriver.h"

#include <cstdio>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sy {

RunDriver::RunDriver(const CommandLine& options, GameSession& session)
    : options_(options), session_(session) {}

RunDriver::~RunDriver() = default;

int RunDriver::Open(std::string* error) {
    if (options_.autopilot) pilot_ = std::make_unique<Autopilot>(session_.world());
    if (!options_.timeline.empty() &&
        !timeline_.Open(options_.timeline, options_.timelineEvery, error))
        return kExitBadCommandLine;
    started_ = std::chrono::steady_clock::now();
    return kExitOk;
}

RunFacts RunDriver::Facts() const {
    RunFacts facts;
    facts.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    facts.seed = session_.seed();
    facts.level = session_.levelName();
    return facts;
}

void RunDriver::BeforeStep(World&) {
    if (pilot_) pilot_->BeforeFrame();
}

void RunDriver::AfterStep(World& world) {
    if (timeline_.open()) timeline_.AfterFrame(world, Facts());
}

int RunDriver::Finish(World& world, int exitCode) {
    Report report = CollectReport(world, Facts());
    if (options_.reportJson) std::printf("%s\n", report.ToJson().c_str());
    Log::Info("snackyard exits with code {} after {:.1f} simulated seconds ({} frames, {:.1f} s "
              "of wall time): {} coins, {} orders, {} spots",
              exitCode, report.simSeconds, report.frames, report.wallSeconds, report.coinsShown,
              report.ordersCompleted, report.spotsAcquired);
    return exitCode;
}

}  // namespace sy
