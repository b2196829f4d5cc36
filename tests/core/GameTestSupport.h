/*
 * Gives gameplay tests control over three things a World depends on: stored preferences, time and
 * the log. UseStore and InstallClock each hand a replacement system to a world through AddSystem,
 * and tests call them before they build or load a scene. LogCapture stands beside the world
 * instead: it takes over the global log sink while it lives and turns the collected lines into
 * answers about problems and sent design events.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sy::test {

// A store that outlives its world, so that a test can quit and relaunch on the same progress.
class SharedPrefs : public PrefsStore {
  public:
    explicit SharedPrefs(std::shared_ptr<MemoryPrefs> data) : data_(std::move(data)) {}
    bool HasKey(std::string_view key) const override { return data_->HasKey(key); }
    int GetInt(std::string_view key, int d) const override { return data_->GetInt(key, d); }
    float GetFloat(std::string_view key, float d) const override { return data_->GetFloat(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return data_->GetString(key, d);
    }
    // The view comes from the shared data, so its lifetime follows the rules of MemoryPrefs and
    // not those of this wrapper.
    std::string_view GetStringView(std::string_view key, std::string_view d) const override {
        return data_->GetStringView(key, d);
    }
    void SetInt(std::string_view key, int v) override { data_->SetInt(key, v); }
    void SetFloat(std::string_view key, float v) override { data_->SetFloat(key, v); }
    void SetString(std::string_view key, std::string_view v) override { data_->SetString(key, v); }
    void DeleteKey(std::string_view key) override { data_->DeleteKey(key); }
    void DeleteAll() override { data_->DeleteAll(); }
    std::optional<std::uint64_t> changeCount() const override { return data_->changeCount(); }

  private:
    // Held jointly with the test, so destroying the world and its store leaves the values for the
    // next world. It must not be null, since each method forwards without a check.
    std::shared_ptr<MemoryPrefs> data_;
};

inline void UseStore(World& world, std::shared_ptr<MemoryPrefs> data) {
    world.AddSystem<PrefsSystem>(std::make_unique<SharedPrefs>(std::move(data)));
}

// A fixed local moment on a whole second.
inline DateTime TestStart() {
    // Dereferenced without a check, so the literal has to keep a form that Parse accepts.
    return *DateText::Parse("2024-03-01 10:00:00");
}

// The world owns the clock; the returned reference is for moving time in the test and must not be
// used after the world is gone.
inline SimulatedClock& InstallClock(World& world, DateTime start = TestStart()) {
    auto clock = std::make_unique<SimulatedClock>(start);
    // Taken before the move, after which the local pointer no longer owns the clock.
    SimulatedClock& ref = *clock;
    world.AddSystem<ClockSystem>(std::move(clock));
    return ref;
}

// A design event as the publisher SDK logged it.
struct SentEvent {
    std::string name;
    // Empty when the line carried a name alone.
    std::optional<float> value;
};

// Collects the log's lines while it lives.
class LogCapture {
  public:
    LogCapture() {
        // SetSink returns the sink it replaces, which the destructor puts back, so nested captures
        // have to end in reverse order.
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            lines_.emplace_back(line);
            if (level != LogLevel::Info) problems_.emplace_back(line);
        });
        Log::SetQuiet(true);
    }
    ~LogCapture() {
        Log::SetSink(previous_);
        Log::SetQuiet(false);
    }
    // The installed sink holds this object's address, which a copy or assignment would not update.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Warnings and errors.
    const std::vector<std::string>& problems() const { return problems_; }
    // Compares whole lines, unlike AnyProblemMentions, which accepts a part of one.
    bool Has(std::string_view line) const {
        for (const auto& l : lines_)
            if (l == line) return true;
        return false;
    }
    bool AnyProblemMentions(std::string_view part) const {
        for (const auto& l : problems_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Design events that reached the SDK (its log lines read "design event NAME [VALUE]").
    std::vector<SentEvent> DesignEvents() const {
        constexpr std::string_view prefix = "design event ";
        std::vector<SentEvent> out;
        for (const auto& l : lines_) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test.
            if (l.rfind(prefix, 0) != 0) continue;
            std::string rest = l.substr(prefix.size());
            // The last space parts name and value: "design event Level:3 2.5" gives "Level:3" and
            // 2.5. A name with a space inside therefore needs a value after it, or std::stof
            // throws on its last word.
            std::size_t space = rest.rfind(' ');
            if (space == std::string::npos) {
                out.push_back({rest, std::nullopt});
            } else {
                out.push_back({rest.substr(0, space), std::stof(rest.substr(space + 1))});
            }
        }
        return out;
    }
    // Forgets the lines so far but leaves the sink installed, so later lines are still collected.
    void Clear() {
        lines_.clear();
        problems_.clear();
    }

  private:
    Log::Sink previous_;
    std::vector<std::string> lines_;
    std::vector<std::string> problems_;
};

}  // namespace sy::test
