#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/ObjectIndex.h"
#include "platform/core/RandomStream.h"
#include "platform/core/Resources.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TimeState.h"
#include "platform/input/InputState.h"

namespace sy {

enum class FrameStage { Physics, Tweens, FrameEnd };

// An engine service stepped at fixed points of the frame (physics, tweens, the store commit).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void Step(FrameStage, World&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    // Before the scene's objects are torn down for a reload.
    virtual void OnSceneUnload() {}
};

// Settings the window honours.
struct AppSettings {
    int targetFrameRate = 60;
    bool multiTouchEnabled = true;
    float textScale = 1.0f;  // every text's size times this (the player's text size)
    bool fullscreen = false;
};

// One running game: the scene, its clock, random stream, input and engine services.
// One frame (Step) runs: time → pending Starts → physics → Update → routines → delayed calls →
// tweens → LateUpdate → pending destructions → frame end (store commit) → pending scene load.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running; game code reaches time, random and input through it.
    static World& Current();
    static World* CurrentOrNull() { return current_; }

    static constexpr double kFixedFrame = 1.0 / 60.0;
    void Step(double unscaledDt = kFixedFrame);
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    void StepSeconds(double seconds);

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Lookups by name and tag go through indexes: their cost is that of what they find. Among
    // several objects of one name or tag, the first to take it comes first.
    GameObject* Find(std::string_view name) const;  // an active object by name
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The active objects with the tag, without a copy (for loops that run every frame). Not
    // for "Untagged", which is not indexed.
    ActiveObjects ActiveWithTag(std::string_view tag) const;
    int rootCount() const { return int(roots_.size()); }
    GameObject& root(int index) const { return *roots_.at(size_t(index)); }
    // Deferred to the frame's end; `delay` waits that many scaled seconds first.
    void Destroy(GameObject& object, double delaySeconds = 0.0);
    void Destroy(Component& component);
    // Keeps a root object across scene reloads.
    void DontDestroyOnLoad(GameObject& object);

    // Templates.
    Resources& resources() { return resources_; }
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);

    // Scenes: named builders; a load happens at the end of the current frame.
    void RegisterScene(std::string name, std::function<void(World&)> builder);
    void LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // Paused, the game's time stands still: no physics, Updates (except of components that
    // run while paused), routines, delayed calls or tweens; the store still commits and a
    // pending scene load (which ends the pause) still happens.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Application events.
    void SetApplicationFocus(bool focused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Services.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        systems_.push_back(std::move(sys));
        // Most services only answer events; the frame's stages need only those that step.
        if constexpr (!std::is_same_v<decltype(&T::Step),
                                      void (WorldSystem::*)(FrameStage, World&)>)
            steppingSystems_.push_back(&ref);
        systemIndex_[std::type_index(typeid(T))] = &ref;
        systemLookups_.clear();  // a new system may answer a lookup that found none or a base
        return ref;
    }
    // Called many times a frame: the answer for each type is kept after its first lookup.
    template <class T>
    T* GetSystem() const {
        const std::size_t slot = SystemSlot<T>();
        if (slot < systemLookups_.size() && systemLookups_[slot].known)
            return static_cast<T*>(systemLookups_[slot].system);
        T* found = FindSystem<T>();
        if (slot >= systemLookups_.size()) systemLookups_.resize(slot + 1);
        systemLookups_[slot] = {found, true};
        return found;
    }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomStream& random() { return random_; }
    InputState& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    AppSettings& settings() { return settings_; }
    const AppSettings& settings() const { return settings_; }

    // Runs when the world ends (after its objects are gone); clears the game's singletons.
    void AtEnd(std::function<void()> call) { atEnd_.push_back(std::move(call)); }

    // Number of components that receive Update; for tests and reports.
    int updatingComponentCount() const;
    // Objects made and destroyed so far; benchmarks tell frames that change the scene by them.
    long long objectsCreated() const { return objectsCreated_; }
    long long objectsDestroyed() const { return objectsDestroyed_; }

  private:
    friend class GameObject;
    friend class Component;

    static std::size_t NextSystemSlot();
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T*>(it->second);
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void RunPendingStarts();
    void RunUpdates(bool late);
    void StepPaused(double unscaledDt);
    void RunSystems(FrameStage stage);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void TearDown(GameObject& object);
    void LoadPendingScene();
    std::vector<Ref<Component>> ActiveComponents() const;
    GameObject& Instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation,
                            GameObject* parent, bool placeInWorld);

    void RegisterForUpdates(Component& c);
    void UnregisterFromUpdates(Component& c);
    void QueueStart(Component& c);
    void ForgetComponent(Component& c);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    void Index(GameObject& object);
    void Unindex(GameObject& object);
    void AddRoot(std::unique_ptr<GameObject> object, int index);

    static World* current_;
    World* outer_ = nullptr;  // the world that was current when this one was made

    std::vector<std::unique_ptr<GameObject>> roots_;
    ObjectIndex byName_;
    ObjectIndex byTag_;  // every tag but the default
    // Those with an Update, then those with a LateUpdate, each in the order they woke.
    // Non-owning; a component that goes away leaves a null until the frame's end.
    struct UpdateList {
        std::vector<Component*> items;
        bool holes = false;
    };
    UpdateList updateLists_[2];
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct SingletonSlot {
        void** slot;
        const Component* owner;
    };
    std::vector<SingletonSlot> singletonSlots_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> steppingSystems_;  // those of systems_ that override Step, in order
    std::map<std::type_index, WorldSystem*> systemIndex_;
    struct SystemLookup {
        WorldSystem* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemLookup> systemLookups_;  // by SystemSlot<T>()
    std::map<std::string, std::function<void(World&)>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::function<void()>> atEnd_;

    TimeState time_;
    RandomStream random_;
    InputState input_;
    Resources resources_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    AppSettings settings_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool tearingDown_ = false;
    long long objectsCreated_ = 0;
    long long objectsDestroyed_ = 0;

    friend class InvokeScheduler;
};

// Frame time of the current world, as game code reads it.
struct Time {
    static float deltaTime() { return float(World::Current().time().deltaTime); }
    static float unscaledDeltaTime() { return float(World::Current().time().unscaledDeltaTime); }
    static float time() { return float(World::Current().time().time); }
    static float unscaledTime() { return float(World::Current().time().unscaledTime); }
    static float timeScale() { return float(World::Current().time().timeScale); }
    static void setTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
    static long long frameCount() { return World::Current().time().frameCount; }
};

// The game's one random stream.
struct Random {
    static int Range(int minInclusive, int maxExclusive) {
        return World::Current().random().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return World::Current().random().Range(minInclusive, maxInclusive);
    }
    static float value() { return World::Current().random().Value(); }
    static glm::vec3 insideUnitSphere() { return World::Current().random().InsideUnitSphere(); }
    static glm::vec2 insideUnitCircle() { return World::Current().random().InsideUnitCircle(); }
    static void InitState(unsigned long long seed) { World::Current().random().Seed(seed); }
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        World::Current().random().Shuffle(items);
    }
};

}  // namespace sy
