#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Report.h"
#include "app/Timeline.h"

namespace sy {

class Autopilot;
class Button;
class GameSession;
class Recorder;
class Replayer;
class World;

// What goes on around the world's frames, the same in the window and headless: the autopilot,
// the timeline, the recorder or the replayer, and at the end the report and the exit line.
//   RunDriver driver(options);  driver.Load(&error);
//   GameSession session(driver.options());  driver.Attach(session, headless);
//   session.Start(headless);  driver.Open(&error);
//   each frame: dt = driver.FrameSeconds(world, dt); BeforeStep; world.Step(dt); AfterStep
//   driver.Finish(world, code)
class RunDriver {
  public:
    explicit RunDriver(CommandLine options);
    ~RunDriver();

    // Reads a replay's recording (which sets the options' seed, level, ...). On failure the
    // exit code (2) with `error` set.
    int Load(std::string* error);
    const CommandLine& options() const { return options_; }
    // Before GameSession::Start.
    void Attach(GameSession& session, bool headless);
    // After GameSession::Start: the autopilot and the files the command line names.
    int Open(std::string* error);

    // How many frames a headless run steps.
    long long HeadlessFrames() const;
    // The frame time to step with: the measured or fixed one, or the recorded one in a replay.
    double FrameSeconds(World& world, double measured) const;
    void BeforeStep(World& world, double seconds);
    void AfterStep(World& world);
    // The player's presses in the window, and the bot's, as they happen, for a recording.
    void ButtonClicked(const Button& button);
    void AdCardClosed();
    void FocusChanged(bool focused);
    bool replaying() const { return replayer_ != nullptr; }

    // Ends the recording, prints the report when asked for and logs the exit line; answers the
    // exit code (6 for a replay that diverged).
    int Finish(World& world, int exitCode);

  private:
    RunFacts Facts() const;

    CommandLine options_;
    GameSession* session_ = nullptr;
    bool headless_ = true;
    std::unique_ptr<Autopilot> pilot_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Replayer> replayer_;
    std::string recorderError_;
    Timeline timeline_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace sy
