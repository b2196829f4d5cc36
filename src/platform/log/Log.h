#pragma once

#include <fmt/format.h>

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace sy {

enum class LogLevel { Info, Warning, Error };

// The platform log. Lines go to stderr (unless quiet) and to an optional file; tests can
// capture them through a sink. A line of ordinary length is formatted and written without a
// heap allocation, since the game logs while it plays.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Writes the time put before a file line; by default the local wall time.
    using Stamp = std::function<void(fmt::memory_buffer& out)>;
    // Room for the wall time's text with its terminating zero.
    using WallChars = std::array<char, 32>;

    static void Write(LogLevel level, std::string_view line);

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Format(LogLevel::Info, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Format(LogLevel::Warning, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Format(LogLevel::Error, f, std::forward<Args>(args)...);
    }

    // Where lines go besides stderr; empty path closes the file.
    static bool OpenFile(const std::string& path);
    static void SetQuiet(bool quiet);
    // Lines below `level` stay off stderr (the file still gets them): a live status line is
    // not broken up by info lines, and warnings still show.
    static void SetStderrLevel(LogLevel level);
    // Replaces the test sink (empty function removes it). Returns the previous one.
    static Sink SetSink(Sink sink);
    // Replaces the file lines' time stamp (empty function: the wall time again), so that the log
    // and the events file can share one clock.
    static void SetStamp(Stamp stamp);
    // The local wall time as the log writes it: "2026-12-23 20:00:37".
    static std::string WallTime();
    // As WallTime, into `out`, without an allocation; answers the text.
    static std::string_view WallTime(WallChars& out);

  private:
    template <class... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        fmt::basic_memory_buffer<char, 512> line;
        fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }
};

}  // namespace sy
