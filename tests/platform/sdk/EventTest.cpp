#include "platform/sdk/Event.h"

#include <gtest/gtest.h>

#include <string>

namespace sy {
namespace {

// Handlers that change the list while it is raised: one added waits for the next raise, one
// removed is not called after its removal, and the rest are called once each, in order.
TEST(Event, HandlersChangedWhileRaisingTakeEffectSafely) {
    Event<int> event;
    std::string calls;
    int second = 0, third = 0;
    event.Add([&](int v) {
        calls += 'a';
        calls += std::to_string(v);
        event.Add([&](int w) {
            calls += "new";
            calls += std::to_string(w);
        });
        event.Remove(third);
    });
    second = event.Add([&](int) {
        calls += "b";
        event.Remove(second);  // itself
    });
    third = event.Add([&](int) { calls += "c"; });
    event.Raise(1);
    EXPECT_EQ(calls, "a1b");
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, "a2new2");
    event.Clear();
    EXPECT_TRUE(event.empty());
    event.Raise(3);
    EXPECT_EQ(calls, "a2new2");
}

TEST(Event, ANestedRaiseSeesTheSameHandlers) {
    Event<> event;
    int depth = 0, calls = 0;
    event.Add([&] {
        ++calls;
        if (depth++ == 0) event.Raise();
    });
    event.Add([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace sy
