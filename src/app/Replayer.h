#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Recording.h"

namespace sy {

class World;

// --replay: starts the recorded run again (its seed, store, clock, level, remote config and
// advertisement setting) on a store of its own in a temporary folder, gives every frame its
// recorded input and frame time, and compares the state checksums; the first second that
// differs ends the replay (exit 6).
class Replayer {
  public:
    Replayer() = default;
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Reads the recording and turns `options` into the recorded run's. A --level or
    // --remote-config given on the command line replaces the recorded one (to see whether a
    // recorded session still plays the same under changed rules).
    bool Load(CommandLine& options, std::string* error);
    const RecordingStart& start() const { return recording_.start; }
    long long frames() const { return (long long)recording_.frames.size(); }

    // Once the services are in and before the scene is built: the recorded store.
    void PutStore();
    // The frame time of the frame about to be stepped.
    double FrameSeconds(World& world) const;
    void BeforeStep(World& world);
    // Compares the checksum due after this frame; quits the world at a difference or at the
    // recording's end.
    void AfterStep(World& world);

    bool finished() const { return finished_; }
    std::optional<long long> divergedAt() const { return divergedAt_; }
    const std::string& divergence() const { return divergence_; }

  private:
    Recording recording_;
    std::filesystem::path scratch_;  // the replay's own save folder and remote config
    bool finished_ = false;
    std::optional<long long> divergedAt_;
    std::string divergence_;
};

}  // namespace sy
