#pragma once

#include <string>

#include "platform/core/Component.h"

namespace sy {

// The game's one gateway for analytics: design events go to the publisher SDK and to the log,
// progression events to the analytics SDK. Survives scene reloads; a later copy removes its own
// object, so keep it on a root object of its own.
class Analytics : public Component {
  public:
    static inline Analytics* instance = nullptr;
    static constexpr int kTimeStepMinutes = 3;

    bool developmentMode = false;  // when true, design events are neither logged nor sent

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sent with the value 0.
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, float number);

    void GameStartLevel(int gameLevel);
    void GameEndLevel(int gameLevel, int score);
    void GameRetryLevel(int gameLevel);

  private:
    void TrackTimeStep();
};

}  // namespace sy
