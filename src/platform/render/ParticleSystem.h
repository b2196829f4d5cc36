#pragma once

#include "platform/core/Component.h"

namespace sy {

// An effect that plays for `duration` seconds (or until stopped when looping). Its play time is
// read off the world's clock rather than counted each frame, so an effect costs no frame at
// all; it runs only while its object is active, in scaled time, as an Update would.
class ParticleSystem : public Component {
  public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_ && (loop || RunTime() < double(duration)); }
    bool isStopped() const { return !isPlaying(); }
    // Seconds played since the last Play (at most `duration` unless looping).
    float elapsed() const;

    void Awake() override {
        if (playOnAwake) Play();
    }
    void OnEnable() override;
    void OnDisable() override;

  private:
    double Now() const;
    // Seconds played, unbounded.
    double RunTime() const { return playing_ && running_ ? Now() - startedAt_ : held_; }

    bool playing_ = false;
    bool running_ = false;   // enabled on an active object: the clock counts
    double startedAt_ = 0.0;  // world time at which the play time was 0, while running
    double held_ = 0.0;       // the play time while it does not run
};

}  // namespace sy
