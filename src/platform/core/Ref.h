#pragma once

#include <cassert>
#include <memory>

namespace sy {

// Shared between an engine object and every handle to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything a handle can point at. Not copyable: identity matters.
class EngineObject {
  public:
    EngineObject() : liveness_(std::make_shared<Liveness>()) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { liveness_->alive = false; }

    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

  private:
    std::shared_ptr<Liveness> liveness_;
};

// A non-owning handle that reads as empty once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), liveness_(target ? target->liveness() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return liveness_ && liveness_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        ptr_ = nullptr;
        liveness_.reset();
    }

    // Equal when both point at the same live object, or both are empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) {
        // Pointing elsewhere, it cannot be `b`, alive or not: no look at its liveness.
        if (b && a.ptr_ != b) return false;
        return a.get() == b;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace sy
