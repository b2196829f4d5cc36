#include "platform/sdk/EventsFile.h"

#include "platform/clock/Clock.h"
#include "platform/log/Log.h"

namespace sy {

EventsFile::EventsFile(std::filesystem::path path)
    : path_(std::move(path)), file_(std::fopen(path_.c_str(), "a")) {
    if (!file_) {
        failureLogged_ = true;
        Log::Warn("events file {} cannot be opened for appending; events are only logged",
                  path_.string());
    }
}

void EventsFile::Append(const char* kind, nlohmann::ordered_json fields) {
    if (!file_) return;
    nlohmann::ordered_json line;
    // The game clock, which the log's lines share; headless it runs ahead of the wall time.
    line["time"] = DateText::Format(GameClock::Now());
    line["wall"] = Log::WallTime();
    line["kind"] = kind;
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size() &&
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
