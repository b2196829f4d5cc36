/*
 * Runs a game world frame by frame and owns its objects through the root list. Step makes the
 * world current, advances the clock and runs each stage in a fixed order; callbacks may create,
 * destroy or load at any point, because destruction and scene loads are queued and carried out
 * near the frame's end. Update lists therefore keep null holes during a frame and are compacted
 * only in FlushDestroyed. Queues hold Refs that are tested before use, since their targets may
 * have gone in the meantime.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/log/Log.h"

namespace sy {

World* World::current_ = nullptr;

namespace {
// Only a prefetch distance: another value changes the speed of RunUpdates, not its results.
constexpr size_t kUpdateLookahead = 4;
}  // namespace

// A world is current from its creation; a world made while another lives (a test's scratch
// world) is current until it ends, and a stepping world is current during its frame.
World::World() : outer_(current_) {
    current_ = this;
}

// Callbacks and system destructors can still reach this world through Current(), as current_ is
// handed back last. Objects go before the systems, so OnDisable and OnDestroy can still use
// services. Nested worlds must end in the reverse order of their creation, or current_ would be
// set to a world that is gone.
World::~World() {
    tearingDown_ = true;
    routines_.StopEverything();
    invokes_.Clear();
    while (!roots_.empty()) {
        GameObject& last = *roots_.back();
        TearDown(last);
        roots_.pop_back();
    }
    for (SingletonSlot& s : singletonSlots_)
        *s.slot = nullptr;
    for (auto& call : atEnd_)
        call();
    systemLookups_.clear();
    steppingSystems_.clear();
    systems_.clear();
    current_ = outer_;
}

// The counter is shared by all worlds, so a type has the same slot in each of them. A world that
// first asks for slot 3 grows its lookup table to 4 entries, the others still marked unknown.
std::size_t World::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World& World::Current() {
    assert(current_ && "no world is running");
    return *current_;
}

void World::Step(double unscaledDt) {
    World* caller = current_;
    current_ = this;
    // Looked at once per frame: a pause set during an Update lets the rest of that frame run and
    // takes hold at the next Step.
    if (paused_) {
        StepPaused(unscaledDt);
        current_ = caller;
        return;
    }
    time_.Advance(unscaledDt);
    RunPendingStarts();
    RunSystems(FrameStage::Physics);
    RunUpdates(false);
    routines_.ResumeDue(time_);
    invokes_.RunDue(time_);
    RunSystems(FrameStage::Tweens);
    RunUpdates(true);
    FlushDestroyed();
    RunSystems(FrameStage::FrameEnd);
    input_.EndFrame();
    LoadPendingScene();
    current_ = caller;
}

// Pending Starts are not run here, so a component that woke during the pause stays queued, and
// gets no Update, until the game runs again.
void World::StepPaused(double unscaledDt) {
    time_.AdvancePaused(unscaledDt);
    const std::vector<Component*>& list = updateLists_[0].items;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->isActiveAndEnabled() && c->UpdatesWhilePaused()) c->Update();
    }
    FlushDestroyed();
    RunSystems(FrameStage::FrameEnd);
    input_.EndFrame();
    LoadPendingScene();
}

void World::StepSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and runs 1, while 0.005 s is 0.3 and
    // runs none.
    int frames = int(seconds / kFixedFrame + 0.5);
    StepFrames(frames);
}

void World::RunPendingStarts() {
    // Starts may queue further Starts; those run too, before the first Update.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        // Cleared before the active check, so a component skipped here as inactive can be queued
        // again later.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void World::RunUpdates(bool late) {
    const std::vector<Component*>& list = updateLists_[late ? 1 : 0].items;
    size_t count = list.size();  // components added now wait for their Start
    for (size_t i = 0; i < count; ++i) {
        // Components lie all over the heap and most Updates are short: asking for one a few
        // places ahead hides most of the wait for its first cache line.
        if (i + kUpdateLookahead < count) __builtin_prefetch(list[i + kUpdateLookahead]);
        Component* c = list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

void World::RunSystems(FrameStage stage) {
    // The size is read again on each pass, so a stepping system added by another's Step joins in
    // the same stage.
    for (size_t i = 0; i < steppingSystems_.size(); ++i)
        steppingSystems_[i]->Step(stage, *this);
}

// The slot kept in the component lets it be removed without a search. The component must not be
// listed already: a second call would overwrite the slot and leave the first entry behind.
void World::RegisterForUpdates(Component& c) {
    const bool wants[2] = {c.wantsUpdate_, c.wantsLateUpdate_};
    for (int k = 0; k < 2; ++k) {
        if (!wants[k]) continue;
        c.updateSlots_[k] = int(updateLists_[k].items.size());
        updateLists_[k].items.push_back(&c);
    }
}

void World::UnregisterFromUpdates(Component& c) {
    for (int k = 0; k < 2; ++k) {
        if (c.updateSlots_[k] < 0) continue;
        // Nulled rather than erased, so that a RunUpdates loop in progress keeps its indexes.
        updateLists_[k].items[size_t(c.updateSlots_[k])] = nullptr;
        c.updateSlots_[k] = -1;
        updateLists_[k].holes = true;
    }
}

void World::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void World::ForgetComponent(Component& c) {
    UnregisterFromUpdates(c);
    routines_.StopAll(c);
    invokes_.CancelAll(c);
    for (SingletonSlot& s : singletonSlots_)
        if (s.owner == &c) {
            // Another component may have taken over the slot since; its pointer must stay.
            if (*s.slot == static_cast<void*>(&c)) *s.slot = nullptr;
            s.owner = nullptr;
        }
    std::erase_if(singletonSlots_, [](const SingletonSlot& s) { return s.owner == nullptr; });
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    Index(ref);
    ++objectsCreated_;
    if (parent) {
        parent->Adopt(std::move(obj), -1);
    } else {
        AddRoot(std::move(obj), -1);
    }
    // Done only after the object has its place in the tree, since a child takes its active state
    // from its parent.
    ref.SetActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return ref;
}

// Hands ownership to the caller, who must put the object elsewhere or let it die. The object must
// be a root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    assert(it != roots_.end());
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void World::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->parent_ = nullptr;
    // World values were derived through the former parent, so they and the subtree's are stale
    // now.
    object->transform_.Changed();
    // With 3 roots, both -1 and 7 become 3, the end of the list.
    if (index < 0 || index > int(roots_.size())) index = int(roots_.size());
    roots_.insert(roots_.begin() + index, std::move(object));
}

namespace {
constexpr std::string_view kUntagged = "Untagged";

void CollectTagged(const GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&o));
    for (int i = 0; i < o.childCount(); ++i)
        CollectTagged(o.child(i), tag, out);
}
}  // namespace

void World::Index(GameObject& object) {
    byName_.Add(object.name(), object);
    if (object.tag() != kUntagged) byTag_.Add(object.tag(), object);
}

// Looks the object up by its present name and tag, so it must be called before either changes,
// with Index called afterwards.
void World::Unindex(GameObject& object) {
    if (tearingDown_) return;  // the indexes go with the world
    byName_.Remove(object.name(), object);
    if (object.tag() != kUntagged) byTag_.Remove(object.tag(), object);
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* o : ActiveObjects(byName_.Get(name)))
        return o;
    return nullptr;
}

ActiveObjects World::ActiveWithTag(std::string_view tag) const {
    assert(tag != kUntagged && "the default tag is not indexed");
    return ActiveObjects(byTag_.Get(tag));
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    // The default tag has no index, so this walks the whole active tree and returns parents before
    // their children.
    if (tag == kUntagged) {
        for (const auto& r : roots_)
            CollectTagged(*r, tag, out);
        return out;
    }
    for (GameObject* o : ActiveWithTag(tag))
        out.push_back(o);
    return out;
}

void World::Destroy(GameObject& object, double delaySeconds) {
    if (object.destroyPending_) return;
    // The object is not marked pending yet, so an immediate Destroy still works during the delay.
    // The helper sits on the object itself, and its call is cancelled if the object is torn down
    // first.
    if (delaySeconds > 0.0) {
        // Delayed destruction rides on a tiny helper component's delayed call.
        struct DelayedDestroy : Component {};
        auto& helper = object.AddComponent<DelayedDestroy>();
        Ref<GameObject> target(object);
        helper.Invoke("destroy", delaySeconds, [this, target] {
            if (target) Destroy(*target.get());
        });
        return;
    }
    object.destroyPending_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    // OnDisable runs at once, while OnDestroy waits for FlushDestroyed. Clearing the flag first
    // keeps OnDisable from being called twice.
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
    component.destroyPending_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

void World::FlushDestroyed() {
    // Destruction can request more destruction (OnDestroy destroying others); loop until calm.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The batch is moved out, so requests made by its callbacks land in an empty list and are
        // handled in the next round.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            if (c->awoken_) c->OnDestroy();
            GameObject& owner = c->gameObject();
            ForgetComponent(*c);
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // When a parent and its child are both queued, destroying the parent frees the child,
        // whose Ref is then null.
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
    for (int k = 0; k < 2; ++k) {
        UpdateList& list = updateLists_[k];
        if (!list.holes) continue;
        // Closing the holes shifts later entries, so the slots are renumbered: in component, null,
        // component, the last moves from slot 2 to 1.
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i)
            list.items[i]->updateSlots_[k] = int(i);
        list.holes = false;
    }
}

// Calls the callbacks but frees nothing. All components of an object are disabled before the first
// OnDestroy, so none meets a sibling already destroyed but still enabled. Flags are set before
// each call so that it happens once, and a parent is handled before its children.
void World::TearDown(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        routines_.StopAll(c);
        invokes_.CancelAll(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ && !c.destroyPending_) {
            c.destroyPending_ = true;
            c.OnDestroy();
        }
    }
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.children_.size(); ++i)
        TearDown(*object.children_[i]);
}

void World::DestroyNow(GameObject& object) {
    // Runs while the object is still attached, so its callbacks can reach the parent; only then is
    // it detached and freed.
    TearDown(object);
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
}

GameObject& World::Instantiate(const Template& tmpl, GameObject* parent) {
    // The position and rotation are mere fillers: with placeInWorld false they are not applied,
    // and the root stays where the template puts it.
    return Instantiate(tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent, false);
}

GameObject& World::Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    return Instantiate(tmpl, position, rotation, parent, true);
}

GameObject& World::Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation,
                               GameObject* parent, bool placeInWorld) {
    assert(tmpl.valid() && "instantiating an empty template");
    GameObject& root = CreateObject(tmpl.name(), parent);
    // Built inactive so that every Awake sees the finished tree.
    root.activeSelf_ = false;
    root.SetActiveInHierarchy(false);
    tmpl.Build(root);
    if (placeInWorld) {
        // Placed before activation, so Awake already sees the final world position and rotation.
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
    }
    if (tmpl.startsActive()) root.SetActive(true);
    return root;
}

void World::DontDestroyOnLoad(GameObject& object) {
    // LoadPendingScene checks the flag on roots only, so it is set at the top and the whole tree
    // survives.
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    root->survivesReload_ = true;
}

void World::RegisterScene(std::string name, std::function<void(World&)> builder) {
    scenes_[std::move(name)] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Error("LoadScene: no scene named \"{}\"", name);
        return;
    }
    // The very first load happens at once, so that a fresh world has its scene before frame 1.
    if (sceneName_.empty() && time_.frameCount == 0) {
        pendingScene_ = name;
        LoadPendingScene();
        return;
    }
    // A second request in the same frame replaces the first.
    pendingScene_ = name;
}

void World::LoadPendingScene() {
    if (pendingScene_.empty()) return;
    // Emptied before any callback runs, so a LoadScene called during the unload or by the builder
    // is kept for a later frame's end.
    std::string name = std::exchange(pendingScene_, std::string());
    paused_ = false;  // a fresh scene starts running
    for (auto& s : systems_)
        s->OnSceneUnload();
    for (size_t i = 0; i < roots_.size();) {
        if (roots_[i]->survivesReload_) {
            ++i;
            continue;
        }
        roots_[i]->destroyPending_ = true;
        pendingDestroy_.emplace_back(*roots_[i]);
        ++i;
    }
    // The old scene's objects are gone before the builder makes new ones. The clock is not reset
    // and runs on across scenes.
    FlushDestroyed();
    sceneName_ = name;
    scenes_[name](*this);
}

// A snapshot of Refs, so handlers may add or destroy components while the caller loops over it;
// callers test each Ref before use.
std::vector<Ref<Component>> World::ActiveComponents() const {
    std::vector<Ref<Component>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (c->isActiveAndEnabled()) all.emplace_back(*c);
        for (auto& ch : o.children_)
            collect(*ch);
    };
    for (auto& r : roots_)
        collect(*r);
    return all;
}

void World::SetApplicationFocus(bool focused) {
    // The game writes what it must on focus loss first; the services then flush it.
    for (auto& ref : ActiveComponents())
        if (Component* c = ref.get()) c->OnApplicationFocus(focused);
    for (auto& s : systems_)
        s->OnApplicationFocus(focused);
}

void World::Quit() {
    if (quitRequested_) return;
    // Set first, so a handler that calls Quit again returns at once. Step does not look at this
    // flag: ending the loop is up to whoever calls Step.
    quitRequested_ = true;
    for (auto& ref : ActiveComponents())
        if (Component* c = ref.get()) c->OnApplicationQuit();
    for (auto& s : systems_)
        s->OnApplicationQuit();
}

int World::updatingComponentCount() const {
    const std::vector<Component*>& list = updateLists_[0].items;
    // Skips the holes, but counts active components whose Start has not run yet.
    return int(std::count_if(list.begin(), list.end(),
                             [](Component* c) { return c && c->isActiveAndEnabled(); }));
}

}  // namespace sy
