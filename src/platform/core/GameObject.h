#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace sy {

class Component;
class World;

// A scene object: name, tag, active flag, transform, ordered children and components. It owns
// its children and components; the world owns the roots.
class GameObject : public EngineObject {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destruction requested; the object is still there until the frame's end.
    bool destroyPending() const { return destroyPending_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    GameObject& child(int index) const { return *children_.at(size_t(index)); }
    // A direct child by name; "a/b" walks a path. Null when absent.
    GameObject* FindChild(std::string_view path) const;
    // Any descendant with the name, depth first.
    GameObject* FindDescendant(std::string_view name) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);  // -1: last
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject& CreateChild(std::string name);
    // Room for `count` children in all, taken now so that parenting here later allocates none.
    void ReserveChildren(int count) { children_.reserve(size_t(count)); }
    bool IsChildOf(const GameObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out`, which is cleared first: a caller that asks often keeps its room.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    int componentCount() const { return int(components_.size()); }
    Component& component(int index) const { return *components_.at(size_t(index)); }
    // The components that override a trigger hook, in component order, so that trigger events
    // cost nothing on objects without any.
    int triggerComponentCount() const { return int(triggerComponents_.size()); }
    Component& triggerComponent(int index) const { return *triggerComponents_[size_t(index)]; }

  private:
    friend class World;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> c, bool wantsUpdate, bool wantsLateUpdate,
                      bool wantsTriggerEvents);
    void RefreshActive(bool parentActive);
    // The one writer of activeInHierarchy_: components keep a copy of it.
    void SetActiveInHierarchy(bool active);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    std::unique_ptr<GameObject> Detach();
    void Adopt(std::unique_ptr<GameObject> child, int index);
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool survivesReload_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;  // owner; outlives this object
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> triggerComponents_;  // a component leaves it when destroyed
};

}  // namespace sy

#include "platform/core/Component.h"

namespace sy {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), detail::OverridesUpdate<T>, detail::OverridesLateUpdate<T>,
           detail::OverridesTriggers<T>);
    return ref;
}

namespace detail {
// A component is of a final class only when that is its own, which its vtable tells at once,
// where a cast walks the component's bases comparing their names.
template <class T>
T* As(Component& c) {
    if constexpr (std::is_final_v<T>) {
        return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
    } else {
        return dynamic_cast<T*>(&c);
    }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(*c); t && !c->destroyPending_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(*c); t && !c->destroyPending_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    AppendComponentsInChildren(out, includeInactive);
}

// Depth first, an object's own components before its children's.
template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(*c); t && !c->destroyPending_) out.push_back(t);
    for (const auto& child : children_)
        child->AppendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace sy
