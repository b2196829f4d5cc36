#pragma once

#include "platform/core/Component.h"

namespace sy {

// An effect that plays for `duration` seconds (or until stopped when looping).
class ParticleSystem : public Component {
  public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play() {
        playing_ = true;
        elapsed_ = 0.0f;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    float elapsed() const { return elapsed_; }

    void Awake() override {
        if (playOnAwake) Play();
    }
    void Update() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace sy
