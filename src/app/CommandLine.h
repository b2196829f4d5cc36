#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sy {

enum class AdsMode { Ready, None, Flaky };

// The process exit codes (see --help).
constexpr int kExitOk = 0;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitReplayDiverged = 6;

// What the player asked for on the command line.
struct CommandLine {
    static constexpr double kDefaultSeconds = 600.0;
    static constexpr double kDefaultTimelineEvery = 10.0;

    bool headless = false;
    double seconds = kDefaultSeconds;  // headless; in the window only when given
    bool secondsGiven = false;
    std::optional<std::uint64_t> seed;  // empty: from the clock
    bool autopilot = false;
    std::string level;    // empty: the installed default level
    std::string saveDir;  // empty: the XDG data folder
    bool fresh = false;
    std::string remoteConfig;
    AdsMode ads = AdsMode::Ready;
    bool reportJson = false;
    std::string screenshot;
    int frames = 0;
    bool framesGiven = false;
    std::string stateDir;                          // empty: the XDG state folder
    std::string timeline;                          // empty: no timeline
    double timelineEvery = kDefaultTimelineEvery;  // simulated seconds between timeline lines
    std::string record;                            // empty: not recording
    std::string replay;                            // empty: not replaying
    bool dev = false;                              // the development keys work
    // Not a flag: set when play falls back to headless, for a live one-line status.
    bool liveStatus = false;
};

// The outcome of parsing: either options to run with, or an exit code and the text to print
// (help and version exit 0; a bad command line exits 2 with a message naming the problem).
// `warnings` name options that have no effect in the mode the command line chose.
struct ParsedCommandLine {
    std::optional<CommandLine> options;
    int exitCode = 0;
    std::string message;
    std::vector<std::string> warnings;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Options given that do nothing with the others given (--frames without --screenshot, ...).
std::vector<std::string> NoEffectWarnings(const CommandLine& options);

}  // namespace sy
