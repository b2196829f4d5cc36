#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace sy {

enum class LogLevel { Info, Warning, Error };

// The platform log. Lines go to stderr (unless quiet) and to an optional file; tests can
// capture them through a sink.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // The time written before a file line; by default the local wall time.
    using Stamp = std::function<std::string()>;

    static void Write(LogLevel level, std::string_view line);

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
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
};

}  // namespace sy
