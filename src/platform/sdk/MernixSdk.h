#pragma once

#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/sdk/RemoteConfig.h"

namespace sy {

// The simulated publisher SDK of one world: remote variables and design events so far.
class MernixSdk : public WorldSystem {
  public:
    RemoteConfig& remote() { return remote_; }

    // Logged, counted and appended to the events file when one is set.
    void TrackDesignEvent(const std::string& name, std::optional<float> value);
    int designEventCount() const { return designEvents_; }

  private:
    RemoteConfig remote_;
    int designEvents_ = 0;
};

}  // namespace sy
