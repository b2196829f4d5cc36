#pragma once

#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/ZelvoBridge.h"

namespace sy {

// The simulated publisher SDK of one world: remote variables, design events and the
// advertisement bridge. Steps at the start of each frame (the bridge's countdowns and events)
// and at its end (the one report of remote keys the game never asked for).
class MernixSdk : public WorldSystem {
  public:
    MernixSdk() = default;
    explicit MernixSdk(const AdSettings& ads) : bridge_(ads) {}

    RemoteConfig& remote() { return remote_; }
    ZelvoBridge& zelvoBridge() { return bridge_; }

    // Logged, counted and appended to the events file when one is installed.
    void TrackDesignEvent(const std::string& name, std::optional<float> value);
    int designEventCount() const { return designEvents_; }

    void Step(FrameStage stage, World& world) override;
    // Before any key was asked for, only a game that declared its keys can tell unknown ones.
    void OnApplicationQuit() override {
        if (remote_.anyAsked() || remote_.knowsKeys()) remote_.ReportUnaskedKeys();
    }

  private:
    RemoteConfig remote_;
    ZelvoBridge bridge_;
    int designEvents_ = 0;
};

}  // namespace sy
