/*
 * Checks coroutines and delayed calls that components start on themselves, which the world resumes
 * as it steps. The host's routines record the frame number, or a negative marker, at each point
 * they pass, so the marks tell both how far a routine got and when. Waits are counted in scaled
 * time at 60 steps a second. Other tests cover the ways a routine ends: by name or id, by itself,
 * or with its object's deactivation or destruction.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/World.h"

namespace sy {
namespace {

struct Host : Component {
    std::vector<long long> marks;  // frame numbers at which the routine got past each step

    // The number of marks shows the progress: one when started, two after the timed wait, three a
    // frame later.
    Routine Steps(double wait) {
        marks.push_back(Time::frameCount());
        co_await WaitForSeconds(wait);
        marks.push_back(Time::frameCount());
        co_await NextFrame{};
        marks.push_back(Time::frameCount());
    }
    Routine Forever() {
        for (;;) {
            marks.push_back(Time::frameCount());
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        // Negative marks cannot be confused with the frame numbers that the other routines record.
        marks.push_back(-1);
        co_await NextFrame{};
        marks.push_back(-2);
    }
    Routine Outer() {
        co_await Inner();
        marks.push_back(-3);
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    // Declared after world, because its initializer creates the object in it.
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
    host.StartCoroutine("steps", host.Steps(0.1));
    // No step has run, so the first mark is made inside StartCoroutine, at frame 0.
    EXPECT_EQ(host.marks, (std::vector<long long>{0}));
}

TEST_F(RoutineTest, WaitForSecondsResumesAfterTheRightNumberOfFrames) {
    struct Case {
        double seconds;
        long long frame;  // the frame at which it resumes, started before frame 1
    };
    for (Case c :
         {Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{0.1, 6}, Case{0.25, 15}, Case{1.0, 60}}) {
        // A world of its own for each case, so that frames count from 0 again.
        World w;
        Host& h = w.CreateObject("h").AddComponent<Host>();
        h.StartCoroutine("steps", h.Steps(c.seconds));
        // Enough for the longest case, which needs 60 frames for the wait and one more for the
        // last mark.
        w.StepFrames(70);
        ASSERT_EQ(h.marks.size(), 3u);
        EXPECT_EQ(h.marks[1], c.frame) << c.seconds;
        EXPECT_EQ(h.marks[2], c.frame + 1) << c.seconds;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesTimedWaitsAndDelayedCalls) {
    int calls = 0;
    host.StartCoroutine("steps", host.Steps(0.1));
    host.Invoke("later", 0.1, [&] { ++calls; });
    world.time().timeScale = 0.0;
    world.StepFrames(100);
    EXPECT_EQ(host.marks.size(), 1u);
    EXPECT_EQ(calls, 0);
    world.time().timeScale = 1.0;
    // 6 frames make 0.1 s, the whole wait, so the 100 frozen frames counted for nothing. The third
    // mark would need one frame more.
    world.StepFrames(6);
    EXPECT_EQ(host.marks.size(), 2u);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, StopByNameEndsOnlyThatRoutine) {
    host.StartCoroutine("a", host.Forever());
    // 10 s is 600 frames, so b is still waiting at the end and adds no marks that could blur the
    // count below.
    host.StartCoroutine("b", host.Steps(10.0));
    world.StepFrames(2);
    EXPECT_TRUE(host.IsCoroutineRunning("a"));
    host.StopCoroutine("a");
    size_t before = host.marks.size();
    world.StepFrames(3);
    EXPECT_EQ(host.marks.size(), before);
    EXPECT_FALSE(host.IsCoroutineRunning("a"));
    EXPECT_TRUE(host.IsCoroutineRunning("b"));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    host.StartCoroutine("a", host.Forever());
    world.Step();
    host.gameObject().SetActive(false);
    world.StepFrames(3);
    host.gameObject().SetActive(true);
    size_t before = host.marks.size();
    world.StepFrames(3);
    EXPECT_EQ(host.marks.size(), before);
    EXPECT_EQ(world.routines().RunningCount(), 0);
    // And an inactive object cannot start one.
    host.gameObject().SetActive(false);
    // An id of 0 means that no routine is left running.
    EXPECT_EQ(host.StartCoroutine("b", host.Forever()), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInPlace) {
    host.StartCoroutine("outer", host.Outer());
    EXPECT_EQ(host.marks, (std::vector<long long>{-1}));
    world.Step();
    // The outer routine goes on in the same step in which the inner one ends, with no frame lost
    // between them.
    EXPECT_EQ(host.marks, (std::vector<long long>{-1, -2, -3}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartOthers) {
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            StopCoroutine("self");
            StartCoroutine("other", Other());
            ++after;  // runs to the next wait even when stopped, then is dropped
            co_await NextFrame{};
            ++after;
        }
        Routine Other() {
            ++after;
            co_return;
        }
    };
    auto& s = world.CreateObject("s").AddComponent<SelfStopper>();
    s.StartCoroutine("self", s.Run());
    world.StepFrames(3);
    // One from the line after the stop and one from the other routine; the increment behind the
    // second wait is never reached.
    EXPECT_EQ(s.after, 2);
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, ARoutineThatEndsBeforeWaitingLeavesNothingBehind) {
    struct Quick : Component {
        int runs = 0;
        Routine Once() {
            ++runs;
            co_return;
        }
    };
    auto& q = world.CreateObject("q").AddComponent<Quick>();
    // The routine ran to its end inside the call, so there is nothing to stop later and the id is
    // 0.
    EXPECT_EQ(q.StartCoroutine("once", q.Once()), 0u);
    EXPECT_EQ(q.runs, 1);
    EXPECT_FALSE(q.IsCoroutineRunning("once"));
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    host.StartCoroutine("a", host.Forever());
    world.Destroy(host.gameObject());
    world.StepFrames(2);
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

// Routines of different frame sizes, started and stopped in random order, share the kept frames
// and scheduler entries: each must still see only its own state, and a routine started again
// reuses what an ended one left.
TEST_F(RoutineTest, RoutinesStartedAndEndedInRandomOrderKeepTheirOwnState) {
    struct Counter : Component {
        std::vector<int> errors;
        Routine Count(int id, int steps) {
            int seen = 0;
            for (int i = 0; i < steps; ++i) {
                // seen and i live in the routine's frame and move in step; they differ only if
                // something else wrote over that memory.
                if (seen != i) errors.push_back(id);
                ++seen;
                co_await NextFrame{};
            }
        }
        Routine Big(int id) {
            // Used again after a wait, the array has to be kept in the routine's frame, which
            // makes it much larger than that of Count.
            int scratch[64];
            for (int& v : scratch)
                v = id;
            for (;;) {
                co_await NextFrame{};
                for (int v : scratch)
                    if (v != id) errors.push_back(id);
            }
        }
    };
    Counter& counter = world.CreateObject("counter").AddComponent<Counter>();
    std::mt19937 rng(17);
    std::vector<RoutineId> running;
    for (int frame = 0; frame < 400; ++frame) {
        const int id = frame;
        if (rng() % 2) {
            // Runs for 1 to 6 frames, so many of these end by themselves and leave their places to
            // later routines.
            running.push_back(counter.StartCoroutine(counter.Count(id, int(rng() % 6) + 1)));
        } else {
            running.push_back(counter.StartCoroutine(counter.Big(id)));
        }
        if (running.size() > 8) {
            size_t at = rng() % running.size();
            // Ids of finished routines stay in the list, so some of these stops name a routine
            // that is already over.
            counter.StopCoroutine(running[at]);
            running.erase(running.begin() + long(at));
        }
        world.Step();
    }
    EXPECT_TRUE(counter.errors.empty());

    counter.StopAllCoroutines();
    const std::size_t kept = RoutineFrames::keptCount();
    ASSERT_GT(kept, 0u);
    counter.StartCoroutine(counter.Big(-1));
    // One kept frame fewer shows that the new routine took its memory from those left by ended
    // ones.
    EXPECT_EQ(RoutineFrames::keptCount(), kept - 1);
}

TEST_F(RoutineTest, InvokeByNameCanBeCancelled) {
    int a = 0, b = 0;
    host.Invoke("a", 0.5, [&] { ++a; });
    host.Invoke("b", 0.5, [&] { ++b; });
    EXPECT_TRUE(host.IsInvoking("a"));
    host.CancelInvoke("a");
    // 0.5 s is 30 frames, so b must not be called after 29 and must be after one more.
    world.StepFrames(29);
    EXPECT_EQ(b, 0);
    world.StepFrames(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    int r = 0;
    host.InvokeRepeating("r", 0.1, 0.1, [&] { ++r; });
    world.StepFrames(60);
    // The first call comes at 0.1 s, then one every 6 frames: 60 / 6 = 10, with the last on the
    // final frame.
    EXPECT_EQ(r, 10);
}

}  // namespace
}  // namespace sy
