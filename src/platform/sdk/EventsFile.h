#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "platform/core/World.h"

namespace sy {

// One field of an event line after the common ones: a text or a number.
struct EventField {
    std::string_view key;
    std::variant<std::string_view, double, long long> value;
};

// The events file (events.jsonl): one JSON object a line, appended, flushed line by line so
// that a kill loses nothing already sent. Every line starts with "time" (the world clock's date
// text, see DateText), "wall" (the local wall time) and "kind" ("design", "progression",
// "analytics_initialized"). A line is written from a buffer kept between lines, since events
// come while the game plays.
class EventsFile : public WorldSystem {
  public:
    // A file that cannot be opened is logged once; events are then only counted and logged.
    explicit EventsFile(std::filesystem::path path);

    void Append(std::string_view kind, std::span<const EventField> fields = {});
    const std::filesystem::path& path() const { return path_; }
    bool open() const { return file_ != nullptr; }
    long long linesWritten() const { return lines_; }

    // The current world's events file, or null when none was installed.
    static EventsFile* Current();

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void Text(std::string_view text);
    void Number(double value);

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, Closer> file_;
    fmt::memory_buffer line_;
    long long lines_ = 0;
    bool failureLogged_ = false;
};

}  // namespace sy
