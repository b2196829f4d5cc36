/*
 * Records analytics events for one world in the log and, if that world has an events file, as a
 * line there too. Instance finds or creates the world's system, so callers need no setup, and
 * progression events are recorded whether or not Initialize has run.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include "platform/log/Log.h"
#include "platform/sdk/EventsFile.h"

namespace sy {

void AnalyticsSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("analytics initialized");
    if (EventsFile* file = EventsFile::Current()) file->Append("analytics_initialized");
}

const char* AnalyticsSdk::StatusText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& name,
                                       std::optional<int> score) {
    ++progressionEvents_;
    const char* word = StatusText(status);
    // The score slot is a placeholder: without a score the span below covers two fields, so the
    // key is left out and no 0 is written.
    EventField fields[] = {{"status", word}, {"name", name}, {"score", 0LL}};
    if (score) {
        fields[2].value = (long long)*score;
        Log::Info("progression {} {} {}", word, name, *score);
    } else {
        Log::Info("progression {} {}", word, name);
    }
    if (EventsFile* file = EventsFile::Current())
        file->Append("progression", std::span(fields, score ? 3 : 2));
}

AnalyticsSdk& AnalyticsSdk::Instance() {
    World& world = World::Current();
    if (AnalyticsSdk* s = world.GetSystem<AnalyticsSdk>()) return *s;
    return world.AddSystem<AnalyticsSdk>();
}

}  // namespace sy
