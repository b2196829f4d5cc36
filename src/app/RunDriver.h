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
class GameSession;
class World;

// What goes on around the world's frames in both the window and the headless run: the
// autopilot, the timeline, and at the end the report and the exit line.
class RunDriver {
  public:
    RunDriver(const CommandLine& options, GameSession& session);
    ~RunDriver();

    // Opens the files the command line names; on failure the exit code (2) with `error` set.
    int Open(std::string* error);
    // Before each World::Step, once the frame's input is in.
    void BeforeStep(World& world);
    // After each World::Step.
    void AfterStep(World& world);
    // Prints the report when asked for and logs the exit line; answers the exit code.
    int Finish(World& world, int exitCode);

    RunFacts Facts() const;

  private:
    const CommandLine& options_;
    GameSession& session_;
    std::unique_ptr<Autopilot> pilot_;
    Timeline timeline_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace sy
