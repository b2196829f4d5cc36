/*
 * Forwards a caller's settings to the tween it names. Each call looks the record up afresh through
 * the manager and the id, whose generation and epoch must still match, so a handle whose slot has
 * been reused changes nothing. Setters return the handle itself so that calls can be chained.
 */
#include "platform/tween/TweenHandle.h"

#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace sy {

TweenRecord* TweenHandle::Record() const {
    TweenManager* m = manager_.get();
    return m ? m->Find(id_) : nullptr;
}

TweenCallbacks* TweenHandle::Callbacks() const {
    TweenManager* m = manager_.get();
    return m ? m->Callbacks(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = Record(); r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // So -5 becomes -1 and 0 becomes 1. Play reads the count on each step, so a change also
        // affects a running tween.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    // Begin converts the speed once: a distance of 10 at speed 5 becomes 2 seconds. Changing the
    // flag later would have no effect on that.
    if (TweenRecord* r = Record(); r && !r->started) r->speedBased = speedBased;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* r = Record(); r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject& target) {
    if (TweenRecord* r = Record()) {
        assert((r->kind == TweenKind::Float || r->kind == TweenKind::Int) &&
               "only value tweens take a target; the others tween their own object");
        r->object = target;
        r->hasObject = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Component& target) {
    SetTarget(target.gameObject());
    if (TweenRecord* r = Record()) {
        r->component = target;
        r->hasComponent = true;
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> call) {
    if (TweenCallbacks* c = Callbacks()) c->onStart = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> call) {
    if (TweenRecord* r = Record()) {
        // RunUpdate empties the slot while the callback runs, so this flag is how it learns that
        // the callback removed itself and must not be put back.
        r->hasUpdate = bool(call);
        Callbacks()->onUpdate = std::move(call);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
    if (TweenCallbacks* c = Callbacks()) c->onComplete = std::move(call);
    return *this;
}

bool TweenHandle::IsPlaying() const {
    TweenRecord* r = Record();
    return r && r->started;
}

void TweenHandle::Kill(bool complete) {
    // Completing a tween that has not started begins it first, so its start callback runs too.
    if (TweenManager* m = manager_.get()) m->Kill(id_, complete);
}

}  // namespace sy
