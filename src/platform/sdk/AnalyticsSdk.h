#pragma once

#include <optional>
#include <string>

#include "platform/core/World.h"

namespace sy {

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics SDK of one world: initialization and progression events, logged, counted and
// appended to the events file when one is installed.
class AnalyticsSdk : public WorldSystem {
  public:
    void Initialize();
    bool initialized() const { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& name,
                             std::optional<int> score = std::nullopt);
    int progressionEventCount() const { return progressionEvents_; }

    // "start", "complete", "fail".
    static const char* StatusText(ProgressionStatus status);
    // The current world's SDK, created on first use.
    static AnalyticsSdk& Instance();

  private:
    bool initialized_ = false;
    int progressionEvents_ = 0;
};

}  // namespace sy
