/*
 * Sends each line to up to three places in turn: the sink, stderr and the file. Write and the
 * setters share one static state and take its mutex, so lines from several threads do not mix and
 * settings may change while others log.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace sy {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    LogLevel stderrLevel = LogLevel::Info;
    Log::Sink sink;
    Log::Stamp stamp;
    fmt::memory_buffer stampText;  // kept, so that a stamp reuses its room
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelText(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    // Held while the sink and the stamp run: the mutex is not recursive, so neither may call back
    // into a Log function that locks.
    std::lock_guard lock(s.mutex);
    if (s.sink) s.sink(level, line);
    // The enum's order is the severity: with stderrLevel at Warning (1), Info (0) is held back and
    // Error (2) passes.
    if (!s.quiet && int(level) >= int(s.stderrLevel))
        std::fprintf(stderr, "[%s] %.*s\n", LevelText(level), int(line.size()), line.data());
    if (s.file) {
        s.stampText.clear();
        if (s.stamp) {
            s.stamp(s.stampText);
        } else {
            WallChars wall;
            std::string_view text = WallTime(wall);
            s.stampText.append(text.data(), text.data() + text.size());
        }
        std::fprintf(s.file, "%.*s [%s] %.*s\n", int(s.stampText.size()), s.stampText.data(),
                     LevelText(level), int(line.size()), line.data());
        // Flushed line by line, so that a crash soon after does not lose what was logged.
        std::fflush(s.file);
    }
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no file at all.
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file != nullptr;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

std::string Log::WallTime() {
    WallChars out;
    return std::string(WallTime(out));
}

std::string_view Log::WallTime(WallChars& out) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // strftime answers the length without the terminating zero, 19 for this format, which becomes
    // the view's size.
    return {out.data(), std::strftime(out.data(), out.size(), "%Y-%m-%d %H:%M:%S", &local)};
}

void Log::SetStamp(Stamp stamp) {
    std::lock_guard lock(State().mutex);
    State().stamp = std::move(stamp);
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace sy
