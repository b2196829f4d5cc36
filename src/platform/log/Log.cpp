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
    std::lock_guard lock(s.mutex);
    if (s.sink) s.sink(level, line);
    if (!s.quiet && int(level) >= int(s.stderrLevel))
        std::fprintf(stderr, "[%s] %.*s\n", LevelText(level), int(line.size()), line.data());
    if (s.file) {
        std::string stamp = s.stamp ? s.stamp() : WallTime();
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp.c_str(), LevelText(level), int(line.size()),
                     line.data());
        std::fflush(s.file);
    }
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file != nullptr;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

std::string Log::WallTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return stamp;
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
