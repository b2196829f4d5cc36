/*
 * Ties a component to its object and its world. Enabling goes through the owner's activation code,
 * while routines, delayed calls and singleton slots are kept by the world with this component as
 * their key. The world is reached through the owner, so cancelling or scheduling calls needs an
 * attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace sy {

Component::~Component() {
    // The owner's list holds plain pointers. It still exists here because the object's destructor
    // clears its components in its body, before its members go.
    if (owner_ && wantsTriggerEvents_) std::erase(owner_->triggerComponents_, this);
}

void Component::StopUpdates() {
    wantsUpdate_ = wantsLateUpdate_ = false;
    if (owner_) world().UnregisterFromUpdates(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

// Disabling leaves routines and delayed calls running; deactivating the object is what stops them.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; ActivateComponent reads it once the object
    // becomes active.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        owner_->ActivateComponent(*this);
    } else if (enabledCalled_) {
        // Cleared before the hook, so deactivating the object from inside OnDisable does not run
        // it a second time.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(std::string name, Routine routine) {
    // Like the engine we mirror, an inactive object cannot start routines.
    if (!owner_ || !owner_->activeInHierarchy()) return 0;
    return world().routines_.Start(*this, std::move(name), std::move(routine), world().time_);
}

void Component::StopCoroutine(const std::string& name) {
    world().routines_.Stop(*this, name);
}
void Component::StopCoroutine(RoutineId id) {
    world().routines_.Stop(id);
}
void Component::StopAllCoroutines() {
    world().routines_.StopAll(*this);
}
bool Component::IsCoroutineRunning(const std::string& name) const {
    return world().routines_.IsRunning(*this, name);
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
    world().invokes_.Schedule(*this, std::move(name), delaySeconds, 0.0, std::move(call),
                              world().time_);
}

void Component::InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds,
                                std::function<void()> call) {
    world().invokes_.Schedule(*this, std::move(name), delaySeconds, repeatSeconds, std::move(call),
                              world().time_);
}

void Component::CancelInvoke(const std::string& name) {
    world().invokes_.Cancel(*this, name);
}
void Component::CancelInvoke() {
    world().invokes_.CancelAll(*this);
}
bool Component::IsInvoking(const std::string& name) const {
    return world().invokes_.IsPending(*this, name);
}

void Component::DestroyDuplicate() {
    // Disabled first so that the duplicate never starts or updates before it is gone.
    setEnabled(false);
    world().Destroy(gameObject());
}

void Component::KeepAcrossReloads() {
    world().DontDestroyOnLoad(gameObject());
}

void Component::BindSingletonSlot(void** slot) {
    world().singletonSlots_.push_back({slot, this});
}

}  // namespace sy
