#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace sy {

class Component;
class GameObject;

// A caller's grip on one tween, for setting it up fluently and for stopping it later. It stays
// safe to use after the tween has ended (or its world has gone): it then does nothing.
// Delay, speed-based timing, relative ends and the start callback only matter before the tween
// starts, which is at the first tween stage after its creation plus its delay.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenManager& manager, TweenId id) : manager_(manager), id_(id) {}

    TweenHandle& SetEase(Ease ease);
    // Seconds of scaled time before the start; the start value is read when it is over.
    TweenHandle& SetDelay(float seconds);
    // loops: number of plays, -1 for ever (0 counts as 1). Yoyo plays every other one backwards.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given was a speed: units, degrees or amount per second. Punches ignore it.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    // The end given is an offset from the start value (for rotations, a turn after it).
    TweenHandle& SetRelative(bool relative = true);
    // For value tweens: the object that Kill and IsTweening know this tween by; its
    // destruction (or the component's) ends the tween silently.
    TweenHandle& SetTarget(GameObject& target);
    TweenHandle& SetTarget(Component& target);

    TweenHandle& OnStart(std::function<void()> call);
    TweenHandle& OnUpdate(std::function<void()> call);  // after each frame's new value
    TweenHandle& OnComplete(std::function<void()> call);

    // Waiting out its delay or playing.
    bool IsActive() const { return Record() != nullptr; }
    bool IsPlaying() const;
    // Completing jumps to the end value and runs the complete callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    TweenId id() const { return id_; }

  private:
    TweenRecord* Record() const;
    TweenCallbacks* Callbacks() const;

    Ref<TweenManager> manager_;
    TweenId id_;
};

}  // namespace sy
