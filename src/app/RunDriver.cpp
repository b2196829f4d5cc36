/*
 * Connects the tools the command line asks for to a running game. Attach hangs the replayer or the
 * recorder on the session before its scene exists, Open makes the autopilot and the timeline once
 * there is a world, and BeforeStep and AfterStep pass each frame to whichever of them exist. A
 * null pointer or a closed timeline means that the tool is off, so the hooks can be called in
 * every run. Finish turns the outcome into one report and one exit code.
 */
#include "app/RunDriver.h"

#include <cmath>
#include <cstdio>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "app/SaveStatus.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sy {

RunDriver::RunDriver(CommandLine options) : options_(std::move(options)) {}

RunDriver::~RunDriver() = default;

int RunDriver::Load(std::string* error) {
    if (options_.replay.empty()) return kExitOk;
    replayer_ = std::make_unique<Replayer>();
    if (!replayer_->Load(options_, error)) return kExitBadCommandLine;
    return kExitOk;
}

// A replay wins over a recording: with both named, no recorder is made. The callbacks keep `this`
// and run later, so the driver must stay at its address until the session has called them.
void RunDriver::Attach(GameSession& session, bool headless) {
    session_ = &session;
    headless_ = headless;
    if (replayer_) {
        auto start = DateTime(std::chrono::duration_cast<DateTime::duration>(
            std::chrono::nanoseconds(replayer_->start().clockStartNs)));
        session.FollowFramesWithClock(start);
        session.AdCardsWaitForClose(replayer_->start().window);
        session.BeforeScene([this](World&) { replayer_->PutStore(); });
    } else if (!options_.record.empty()) {
        // The window's clock follows the frames too, so that a replay sees the same dates.
        session.FollowFramesWithClock(std::nullopt);
        recorder_ = std::make_unique<Recorder>(options_.record);
        // Begin fails inside a callback that has no way to return an error. The text stays in
        // recorderError_ for Open to report, and dropping the recorder turns the later hooks into
        // no-ops.
        session.BeforeScene([this](World& world) {
            if (!recorder_->Begin(*session_, world, !headless_, options_.ads, &recorderError_))
                recorder_.reset();
        });
    }
}

int RunDriver::Open(std::string* error) {
    if (!recorderError_.empty()) {
        if (error) *error = recorderError_;
        return kExitBadCommandLine;
    }
    if (options_.autopilot) {
        pilot_ = std::make_unique<Autopilot>(session_->world());
        // Its taps are recorded as a player's are, so that the recording replays.
        pilot_->taps().onButton = [this](const Button& button) { ButtonClicked(button); };
        pilot_->taps().onAdCardClose = [this] { AdCardClosed(); };
    }
    if (!options_.timeline.empty() &&
        !timeline_.Open(options_.timeline, options_.timelineEvery, error))
        return kExitBadCommandLine;
    // Wall time counts from here, so loading and the start of the session are left out of the
    // report.
    started_ = std::chrono::steady_clock::now();
    return kExitOk;
}

long long RunDriver::HeadlessFrames() const {
    // Rounded, because the division can land a hair under a whole number and truncating would lose
    // a frame.
    long long asked = (long long)std::llround(options_.seconds / World::kFixedFrame);
    if (!replayer_) return asked;
    // Seconds given on the command line can shorten a replay but not stretch it: 600 frames asked
    // of a 450-frame recording give 450.
    return options_.secondsGiven ? std::min(asked, replayer_->frames()) : replayer_->frames();
}

double RunDriver::FrameSeconds(World& world, double measured) const {
    return replayer_ ? replayer_->FrameSeconds(world) : measured;
}

RunFacts RunDriver::Facts() const {
    RunFacts facts;
    facts.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    facts.seed = session_->seed();
    facts.level = session_->levelName();
    return facts;
}

void RunDriver::BeforeStep(World& world, double seconds) {
    // The pilot goes first, so that the taps it makes here reach the recorder before the
    // recorder's own BeforeStep for this frame.
    if (pilot_) pilot_->BeforeFrame();
    if (replayer_) replayer_->BeforeStep(world);
    if (recorder_) recorder_->BeforeStep(world, seconds);
}

void RunDriver::AfterStep(World& world) {
    if (recorder_) recorder_->AfterStep(world);
    if (replayer_) replayer_->AfterStep(world);
    if (timeline_.open()) timeline_.AfterFrame(world, Facts());
}

void RunDriver::ButtonClicked(const Button& button) {
    if (recorder_) recorder_->ButtonClicked(button);
}

void RunDriver::FocusChanged(bool focused) {
    if (recorder_) recorder_->FocusChanged(focused);
}

void RunDriver::AdCardClosed() {
    if (recorder_) recorder_->AdCardClosed();
}

// The first failure keeps the exit code: an incoming error is not replaced, and divergence comes
// before unsaved progress. The report's `saved` flag is set from the store in every case.
int RunDriver::Finish(World& world, int exitCode) {
    if (recorder_) recorder_->End(world);
    if (replayer_ && replayer_->divergedAt()) {
        Log::Error("{}", replayer_->divergence());
        if (exitCode == kExitOk) exitCode = kExitReplayDiverged;
    } else if (replayer_) {
        Log::Info("the replay matched its recording over {} frames", world.time().frameCount);
    }
    Report report = CollectReport(world, Facts());
    std::string unsaved = SaveProblem(world);  // after the quit's last save
    report.saved = unsaved.empty();
    if (!report.saved && exitCode == kExitOk) {
        std::fprintf(stderr, "snackyard: the progress of this run could not be saved: %s\n",
                     unsaved.c_str());
        exitCode = kExitNotSaved;
    }
    if (options_.reportJson) std::printf("%s\n", report.ToJson().c_str());
    Log::Info(
        "snackyard exits with code {} after {:.1f} simulated seconds ({} frames, {:.1f} s "
        "of wall time): {} coins, {} orders, {} spots",
        exitCode, report.simSeconds, report.frames, report.wallSeconds, report.coinsShown,
        report.ordersCompleted, report.spotsAcquired);
    return exitCode;
}

}  // namespace sy
