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
    Log::Sink sink;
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
    if (!s.quiet)
        std::fprintf(stderr, "[%s] %.*s\n", LevelText(level), int(line.size()), line.data());
    if (s.file) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelText(level), int(line.size()),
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

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace sy
