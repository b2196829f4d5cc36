#include "platform/sdk/EventsFile.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/log/Log.h"

namespace sy {
namespace {

// Whether `text` is well-formed UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF).
bool ValidUtf8(std::string_view text) {
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int more;
        std::uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            more = 1, code = c & 0x1fu;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, code = c & 0x0fu;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, code = c & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i <= size_t(more)) return false;
        for (int k = 1; k <= more; ++k) {
            auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xc0) != 0x80) return false;
            code = code << 6 | (next & 0x3fu);
        }
        if (code < kLeast[more] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += size_t(more) + 1;
    }
    return true;
}

// JSON's short escape for `c`; empty for a character written as it is or as \u00XX.
std::string_view Escaped(char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '\b': return "\\b";
        case '\f': return "\\f";
        default: return {};
    }
}

}  // namespace

EventsFile::EventsFile(std::filesystem::path path)
    : path_(std::move(path)), file_(std::fopen(path_.c_str(), "a")) {
    if (!file_) {
        failureLogged_ = true;
        Log::Warn("events file {} cannot be opened for appending; events are only logged",
                  path_.string());
    }
}

// A JSON string. Text that is not UTF-8 (never the game's own) goes the long way, which
// replaces what cannot be read.
void EventsFile::Text(std::string_view text) {
    auto out = std::back_inserter(line_);
    if (!ValidUtf8(text)) {
        std::string dumped = nlohmann::json(std::string(text)).dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
        line_.append(dumped.data(), dumped.data() + dumped.size());
        return;
    }
    line_.push_back('"');
    for (char c : text) {
        if (std::string_view escaped = Escaped(c); !escaped.empty())
            line_.append(escaped.data(), escaped.data() + escaped.size());
        else if (static_cast<unsigned char>(c) < 0x20)
            fmt::format_to(out, "\\u{:04x}", int(c));
        else
            line_.push_back(c);
    }
    line_.push_back('"');
}

// The shortest text that reads back as the same double; a whole number keeps a ".0" so that
// it still reads as a fraction, and what JSON cannot hold is null.
void EventsFile::Number(double value) {
    if (!std::isfinite(value)) {
        fmt::format_to(std::back_inserter(line_), "null");
        return;
    }
    size_t start = line_.size();
    fmt::format_to(std::back_inserter(line_), "{}", value);
    std::string_view text(line_.data() + start, line_.size() - start);
    if (text.find_first_of(".e") == std::string_view::npos)
        fmt::format_to(std::back_inserter(line_), ".0");
}

void EventsFile::Append(std::string_view kind, std::span<const EventField> fields) {
    if (!file_) return;
    line_.clear();
    // The game clock, which the log's lines share; headless it runs ahead of the wall time.
    DateText::Chars date;
    Log::WallChars wall;
    fmt::format_to(std::back_inserter(line_), "{{\"time\":");
    Text(DateText::Format(GameClock::Now(), date));
    fmt::format_to(std::back_inserter(line_), ",\"wall\":");
    Text(Log::WallTime(wall));
    fmt::format_to(std::back_inserter(line_), ",\"kind\":");
    Text(kind);
    for (const EventField& field : fields) {
        line_.push_back(',');
        Text(field.key);
        line_.push_back(':');
        if (auto* text = std::get_if<std::string_view>(&field.value)) {
            Text(*text);
        } else if (auto* number = std::get_if<double>(&field.value)) {
            Number(*number);
        } else {
            fmt::format_to(std::back_inserter(line_), "{}", std::get<long long>(field.value));
        }
    }
    fmt::format_to(std::back_inserter(line_), "}}\n");
    bool ok = std::fwrite(line_.data(), 1, line_.size(), file_.get()) == line_.size() &&
              std::fflush(file_.get()) == 0;
    if (ok) {
        ++lines_;
    } else if (!failureLogged_) {
        failureLogged_ = true;
        Log::Warn("events file {}: writing failed; later events may be missing", path_.string());
    }
}

EventsFile* EventsFile::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->GetSystem<EventsFile>() : nullptr;
}

}  // namespace sy
