/*
 * Checks when a world calls the hooks of its components, and how handles, singletons, scenes and
 * template loading behave as objects come and go. The fixture points a file-wide journal at its
 * own log, and recording components append lines such as "a.Update" to it while the world drives
 * them. A test changes the scene or steps the world, then takes the log, which empties it, so the
 * next comparison sees just the calls made since. The lists are compared whole: an extra, missing
 * or reordered call fails. Destruction and scene reloads finish inside a step, so the tests step
 * the world before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sy {
namespace {

// Non-null only between SetUp and TearDown of the fixture, whose log it points at. The tests
// without the fixture run with it null.
std::vector<std::string>* journal = nullptr;

struct Recorder : Component {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Log(const char* what) {
        // The world outlives TearDown, so a hook that runs while the world is torn down finds the
        // journal null and writes nothing.
        if (journal) journal->push_back(name + "." + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// The static pointer is shared by the tests of the whole process, so one test must leave it null
// for the next. Binding in Awake sets it to this component; the tests below expect it to become
// null again when the component is destroyed or its world ends.
struct Manager : Component {
    static inline Manager* instance = nullptr;
    void Awake() override { BindSingleton(instance); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // Moves the lines out and leaves the log empty. Called with its result ignored, it discards
    // the lines of a frame that a test does not care about.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    // Declared after log, so it is destroyed first and the log is still there while the world goes
    // down.
    World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject& o = world.CreateObject("o");
    o.AddComponent<Recorder>("a");
    // Both calls are made inside AddComponent, before any step; Start waits for the first step and
    // then comes ahead of Update.
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallsUntilActivated) {
    GameObject& parent = world.CreateObject("parent");
    // The parent is switched off before the child exists, so the component is added to an object
    // that has never been active, and even its Awake is held back.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>("c");
    world.Step();
    EXPECT_TRUE(Take().empty());
    // activeSelf is the child's own flag and stays true; activeInHierarchy also needs the parent
    // to be active.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update", "c.LateUpdate"}));

    parent.SetActive(false);
    // OnDisable comes from within SetActive, as no step has run since the last take.
    EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
    world.Step();
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.OnEnable"}));  // Awake and Start only once
    world.Step();
    EXPECT_EQ(Take(), (Lines{"c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButObjectStaysActive) {
    GameObject& o = world.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("a");
    world.Step();
    Take();
    r.setEnabled(false);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    r.setEnabled(true);
    world.Step();
    // Re-enabling brings back OnEnable and the frame calls, but no second Awake or Start.
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndAndEmptiesEveryHandle) {
    struct Destroyer : Component {
        Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            // The handle is empty during the first step, before the test sets it, and an empty
            // handle must not be dereferenced.
            if (!victim) return;
            world().Destroy(*victim);
            // Right after Destroy the handle must still lead to the object, which is already
            // marked as pending.
            sawVictimAfterDestroy = bool(victim) && victim->destroyPending();
        }
    };
    GameObject& victim = world.CreateObject("victim");
    GameObject& child = victim.CreateChild("child");
    auto& rec = child.AddComponent<Recorder>("c");
    Ref<GameObject> victimRef(victim);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(rec);
    auto& d = world.CreateObject("d").AddComponent<Destroyer>();
    world.Step();
    Take();
    // Set only after one full step, so that Start is out of the way and the next log holds just
    // the frame of the destruction.
    d.victim = victimRef;
    world.Step();
    EXPECT_TRUE(d.sawVictimAfterDestroy);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(world.Find("victim"), nullptr);
    // The child's component was added before the destroyer, so its Update would come first in any
    // case. Its LateUpdate is what shows that a pending object finishes its frame. The child goes
    // with its parent, with OnDisable ahead of OnDestroy.
    EXPECT_EQ(Take(), (Lines{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, EachPhaseRunsInWakingOrderAcrossRemovals) {
    // Together with LateOnly below, this gives components that override one phase each, so the
    // lists show that a phase holds only those that take part in it.
    struct EarlyOnly : Component {
        explicit EarlyOnly(std::string n) : name(std::move(n)) {}
        std::string name;
        void Update() override { journal->push_back(name + ".Update"); }
    };
    struct LateOnly : Component {
        explicit LateOnly(std::string n) : name(std::move(n)) {}
        std::string name;
        void LateUpdate() override { journal->push_back(name + ".LateUpdate"); }
    };
    world.CreateObject("a").AddComponent<LateOnly>("a");
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Recorder>("b");
    world.CreateObject("c").AddComponent<EarlyOnly>("c");
    world.CreateObject("d").AddComponent<Recorder>("d");
    world.CreateObject("e").AddComponent<LateOnly>("e");
    world.Step();
    Take();
    world.Step();
    // Every Update comes before the first LateUpdate, and within a phase the order is that of
    // creation. a and e have no Update, c has no LateUpdate.
    EXPECT_EQ(Take(), (Lines{"b.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate",
                             "d.LateUpdate", "e.LateUpdate"}));
    // b sits in the middle of both phases, so its removal shows whether the ones behind it keep
    // their order.
    world.Destroy(b);
    world.Step();
    Take();
    // Added after the removal, f must come last in both phases and not take the place b left.
    world.CreateObject("f").AddComponent<Recorder>("f");
    world.Step();
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Lines{"c.Update", "d.Update", "f.Update", "a.LateUpdate", "d.LateUpdate",
                             "e.LateUpdate", "f.LateUpdate"}));
    // Counts the components with an Update, which are c, d and f; a and e, which have only
    // LateUpdate, are left out.
    EXPECT_EQ(world.updatingComponentCount(), 3);
}

// A component done with its frames stops them from within its own Update; the others, before
// and after it, keep theirs in order, and it keeps its other calls.
TEST_F(LifecycleTest, AComponentThatStopsItsUpdatesGetsNoMoreFrames) {
    struct Once : Recorder {
        using Recorder::Recorder;
        void Update() override {
            Recorder::Update();
            // Takes effect within the same frame: the first list below has b.Update but no
            // b.LateUpdate.
            StopUpdates();
        }
    };
    world.CreateObject("a").AddComponent<Recorder>("a");
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Once>("b");
    world.CreateObject("c").AddComponent<Recorder>("c");
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                             "c.OnEnable", "a.Start", "b.Start", "c.Start", "a.Update", "b.Update",
                             "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    // Switching the object off and on must not give the frames back, though OnDisable and OnEnable
    // still arrive.
    b.SetActive(false);
    b.SetActive(true);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"b.OnDisable", "b.OnEnable", "a.Update", "c.Update",
                             "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(world.updatingComponentCount(), 2);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject& o = world.CreateObject("o");
    Ref<GameObject> ref(o);
    // At 60 steps a second 0.5 s is 30 frames. The object must live after 29 and be gone after 31;
    // the test leaves the exact frame between them open.
    world.Destroy(o, 0.5);
    world.StepFrames(29);
    EXPECT_TRUE(ref);
    world.StepFrames(2);
    EXPECT_FALSE(ref);
}

// A handle equals the object it points at while that lives, and only null once it is gone.
TEST_F(LifecycleTest, HandlesCompareWithObjectsByLiveTarget) {
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    Ref<GameObject> toA(a), toB(b), none;
    const GameObject* const null = nullptr;
    EXPECT_TRUE(toA == &a);
    EXPECT_FALSE(toA == &b);
    EXPECT_FALSE(toA == null);
    EXPECT_TRUE(none == null);
    EXPECT_FALSE(none == &a);
    // Kept only to compare addresses; it must not be dereferenced once b is destroyed.
    GameObject* bWas = &b;
    world.Destroy(b);
    world.Step();
    EXPECT_FALSE(toB == bWas);
    EXPECT_TRUE(toB == null);
    EXPECT_TRUE(toA != bWas);
}

TEST_F(LifecycleTest, TemplatesBuildTheWholeTreeBeforeAwake) {
    struct NeedsChild : Component {
        bool foundChild = false;
        // The builder below creates "part" after it adds this component, so the child is found
        // only if Awake waits until the builder has returned.
        void Awake() override { foundChild = gameObject().FindChild("part") != nullptr; }
    };
    world.resources().Register(Template("Thing", [](GameObject& root) {
        root.AddComponent<NeedsChild>();
        root.CreateChild("part");
    }));
    Template t = Resources::Load("Thing");
    ASSERT_TRUE(t);
    GameObject& parent = world.CreateObject("parent");
    GameObject& made = world.Instantiate(t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &parent);
    EXPECT_TRUE(made.GetComponent<NeedsChild>()->foundChild);
    EXPECT_TRUE(made.activeInHierarchy());
    EXPECT_EQ(made.parent(), &parent);
    // The parent was left at its default place, so this does not tell a world position from a
    // local one.
    EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(Resources::Load("Missing"));
}

TEST_F(LifecycleTest, SingletonsClearWhenTheirComponentGoes) {
    GameObject& o = world.CreateObject("m");
    auto& m = o.AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, &m);
    world.Destroy(o);
    world.Step();
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST(WorldEnd, ClearsSingletonsAndRunsAtEnd) {
    bool ended = false;
    {
        World world;
        world.CreateObject("m").AddComponent<Manager>();
        // The callback writes to ended by reference, so ended is declared outside the block that
        // ends the world.
        world.AtEnd([&] { ended = true; });
        EXPECT_NE(Manager::instance, nullptr);
    }
    EXPECT_EQ(Manager::instance, nullptr);
    EXPECT_TRUE(ended);
}

TEST(SceneReload, RebuildsTheSceneAndKeepsSurvivors) {
    World world;
    int builds = 0;
    world.RegisterScene("main", [&](World& w) {
        ++builds;
        w.CreateObject("level");
    });
    world.LoadScene("main");
    EXPECT_EQ(builds, 1);
    GameObject& keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    // The rebuilt scene has a "level" too, so only a handle taken before the reload can show that
    // the old object is gone.
    Ref<GameObject> oldLevel(world.Find("level"));
    world.LoadScene("main");
    EXPECT_EQ(builds, 1);  // at the frame's end
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(oldLevel);
    EXPECT_NE(world.Find("level"), nullptr);
}

TEST(ApplicationEvents, FocusAndQuitReachActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    World world;
    auto& on = world.CreateObject("on").AddComponent<Listener>();
    GameObject& offObj = world.CreateObject("off");
    auto& off = offObj.AddComponent<Listener>();
    // Switched off after its component was added, so the listener has been awake and enabled;
    // being inactive now is what keeps the events from it.
    offObj.SetActive(false);
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    world.Quit();
    EXPECT_EQ(on.seen, (Lines{"blur", "focus", "quit"}));
    EXPECT_TRUE(off.seen.empty());
}

}  // namespace
}  // namespace sy
