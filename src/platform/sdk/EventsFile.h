#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace sy {

// The events file (events.jsonl): one JSON object a line, appended, flushed line by line so
// that a kill loses nothing already sent. Every line starts with "time" (the world clock's date
// text, see DateText), "wall" (the local wall time) and "kind" ("design", "progression",
// "analytics_initialized").
class EventsFile : public WorldSystem {
  public:
    // A file that cannot be opened is logged once; events are then only counted and logged.
    explicit EventsFile(std::filesystem::path path);

    void Append(const char* kind, nlohmann::ordered_json fields);
    const std::filesystem::path& path() const { return path_; }
    bool open() const { return file_ != nullptr; }
    long long linesWritten() const { return lines_; }

    // The current world's events file, or null when none was installed.
    static EventsFile* Current();

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, Closer> file_;
    long long lines_ = 0;
    bool failureLogged_ = false;
};

}  // namespace sy
