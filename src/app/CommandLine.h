#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sy {

enum class AdsMode { Ready, None, Flaky };

// What the player asked for on the command line.
struct CommandLine {
    bool headless = false;
    double seconds = 600.0;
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
    bool dev = false;  // the development keys work
    // Not a flag: set when play falls back to headless, for a live one-line status.
    bool liveStatus = false;
};

// The outcome of parsing: either options to run with, or an exit code and the text to print
// (help and version exit 0; a bad command line exits 2 with a message naming the problem).
struct ParsedCommandLine {
    std::optional<CommandLine> options;
    int exitCode = 0;
    std::string message;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace sy
