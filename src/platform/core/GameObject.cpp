/*
 * Keeps the object tree and drives the lifecycle of its components. An object is active when its
 * own flag and its parent's state both are; a change runs down the tree and calls Awake, OnEnable
 * or OnDisable on the way. Those callbacks may change the tree or the flags in the middle of a
 * walk, so state is written before a callback and read again after it. Reparenting moves the
 * owning pointer between lists, then refreshes the active state under the new parent.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/World.h"

namespace sy {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so that nothing outlives its parent.
    children_.clear();
    world_.Unindex(*this);
    ++world_.objectsDestroyed_;
    for (auto& c : components_)
        world_.ForgetComponent(*c);
    components_.clear();
}

void GameObject::setName(std::string name) {
    // Unindexed while the old name is still set, then indexed again under the new one.
    world_.Unindex(*this);
    name_ = std::move(name);
    world_.Index(*this);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    world_.Unindex(*this);
    tag_ = std::move(tag);
    world_.Index(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend only on this result, so an unchanged one ends the walk: under an inactive
    // parent, SetActive(true) just stores the flag.
    if (now == activeInHierarchy_) return;
    // The object and all its components show the new state before the first callback runs.
    SetActiveInHierarchy(now);
    // Index walks: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
        }
        // The nested call that flipped the state has already walked components and children, so
        // going on would undo its work.
        if (now != activeInHierarchy_) return;  // a callback flipped us back
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (auto& c : components_)
        c->ownerActive_ = active;
}

void GameObject::ActivateComponent(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        // Set before Awake, so a callback that comes back here cannot run it twice. Awake runs
        // even for a disabled component.
        c.awoken_ = true;
        world_.RegisterForUpdates(c);
        c.Awake();
        if (!activeInHierarchy_) return;
    }
    // Awake may have enabled the component itself, in which case OnEnable has already run and
    // enabledCalled_ skips it here.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) world_.QueueStart(c);
    }
}

void GameObject::DeactivateComponent(Component& c) {
    world_.routines_.StopAll(c);
    world_.invokes_.CancelAll(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> c, bool wantsUpdate, bool wantsLateUpdate,
                              bool wantsTriggerEvents) {
    c->owner_ = this;
    c->ownerActive_ = activeInHierarchy_;
    c->wantsUpdate_ = wantsUpdate;
    c->wantsLateUpdate_ = wantsLateUpdate;
    c->wantsTriggerEvents_ = wantsTriggerEvents;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (wantsTriggerEvents) triggerComponents_.push_back(&ref);
    // On an active object Awake and OnEnable run before AddComponent returns, so values the caller
    // sets on the returned component come too late for them.
    if (activeInHierarchy_) ActivateComponent(ref);
    return ref;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object and answers null, not the object itself.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (GameObject* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    int from = siblingIndex();
    if (from < 0) return;
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D. A
    // negative or too large index means last.
    if (index < 0 || index > int(list.size())) index = int(list.size());
    list.insert(list.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// Hands ownership to the caller, who must place the object in another list or it is destroyed. The
// active state is left as it was.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_) return world_.TakeRoot(*this);
    auto& list = parent_->children_;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    assert(it != list.end());
    auto self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::Adopt(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    if (index < 0 || index > int(children_.size())) index = int(children_.size());
    GameObject& adopted = *child;
    children_.insert(children_.begin() + index, std::move(child));
    adopted.transform_.Changed();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    assert(newParent != this && !(newParent && newParent->IsChildOf(*this)) && "parenting cycle");
    // Read before detaching, while the old parent still counts towards the world placement.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    std::unique_ptr<GameObject> self = Detach();
    if (newParent) {
        newParent->Adopt(std::move(self), -1);
    } else {
        world_.AddRoot(std::move(self), -1);
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. An axis where the
        // parent's scale is 0 cannot be divided and keeps the world value.
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0f) local[i] = scale[i] / parentScale[i];
        transform_.setLocalScale(local);
    }
    // Comes last, so callbacks find the object under its new parent with its final transform.
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject& GameObject::CreateChild(std::string name) {
    return world_.CreateObject(std::move(name), this);
}

}  // namespace sy
