#include "platform/sdk/AnalyticsSdk.h"

#include "platform/log/Log.h"

namespace sy {

void AnalyticsSdk::Initialize() {
    initialized_ = true;
    Log::Info("analytics initialized");
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& name,
                                       std::optional<int> score) {
    ++progressionEvents_;
    const char* word = status == ProgressionStatus::Start      ? "start"
                       : status == ProgressionStatus::Complete ? "complete"
                                                               : "fail";
    if (score) {
        Log::Info("progression {} {} {}", word, name, *score);
    } else {
        Log::Info("progression {} {}", word, name);
    }
}

AnalyticsSdk& AnalyticsSdk::Instance() {
    World& world = World::Current();
    if (AnalyticsSdk* s = world.GetSystem<AnalyticsSdk>()) return *s;
    return world.AddSystem<AnalyticsSdk>();
}

}  // namespace sy
