#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace sy {

class GameObject;
class Transform;
class World;
class Collider;

// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in the
// documented frame order; components of inactive objects get no calls.
class Component : public EngineObject {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Read for every component every frame: it looks at the component alone, which keeps a
    // copy of its object's activeInHierarchy.
    bool isActiveAndEnabled() const { return enabled_ && ownerActive_ && !destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    // True for the few components (the pause panel) that keep their Update while the world is
    // paused.
    virtual bool UpdatesWhilePaused() const { return false; }
    // For a component whose per-frame work is done for good: Update and LateUpdate are not
    // called again, and the frame's walks no longer pass it.
    void StopUpdates();

    // Routines: run at once to their first wait, stopped when the object deactivates.
    RoutineId StartCoroutine(std::string name, Routine routine);
    RoutineId StartCoroutine(Routine routine) {
        return StartCoroutine(std::string(), std::move(routine));
    }
    void StopCoroutine(const std::string& name);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(const std::string& name) const;

    // Delayed calls in scaled time, by name.
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Points a game singleton's static field at this component until it is destroyed or its
    // world ends.
    template <class T>
    void BindSingleton(T*& slot) {
        slot = static_cast<T*>(this);
        BindSingletonSlot(reinterpret_cast<void**>(&slot));
    }

    // For a singleton that survives scene reloads: binds the slot and keeps the object across
    // reloads; when another one already holds the slot, this duplicate is disabled at once and
    // its object destroyed. False for a duplicate. Survivors sit on root objects of their own.
    template <class T>
    bool SurviveReloads(T*& slot) {
        if (slot && slot != this) {
            DestroyDuplicate();
            return false;
        }
        BindSingleton(slot);
        KeepAcrossReloads();
        return true;
    }

  private:
    friend class GameObject;
    friend class World;

    void BindSingletonSlot(void** slot);
    void DestroyDuplicate();
    void KeepAcrossReloads();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool ownerActive_ = false;  // the owner's activeInHierarchy, kept by the owner
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsTriggerEvents_ = true;  // listed in its object's trigger components
    int updateSlots_[2] = {-1, -1};   // index in the world's Update and LateUpdate lists
};

namespace detail {
// True when T (or a base between it and Component) overrides the hook, so that idle components
// cost nothing per frame.
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate =
    !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
// Likewise for the trigger hooks; one overridden out of reach counts as overridden.
template <class T>
constexpr bool OverridesTriggers = [] {
    if constexpr (requires {
                      &T::OnTriggerEnter;
                      &T::OnTriggerStay;
                      &T::OnTriggerExit;
                  }) {
        using Hook = void (Component::*)(Collider&);
        return !std::is_same_v<decltype(&T::OnTriggerEnter), Hook> ||
               !std::is_same_v<decltype(&T::OnTriggerStay), Hook> ||
               !std::is_same_v<decltype(&T::OnTriggerExit), Hook>;
    } else {
        return true;
    }
}();
}  // namespace detail

}  // namespace sy

#include "platform/core/GameObject.h"

namespace sy {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace sy
