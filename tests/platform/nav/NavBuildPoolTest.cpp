#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/nav/NavBuildPool.h"

namespace sy {
namespace {

// Every item is done once per run, whatever the number of items against threads, run after run
// (a helper that slept through a run, or woke late into the next, must not lose or repeat one).
TEST(NavBuildPool, EveryItemIsDoneOnceInEveryRun) {
    NavBuildPool pool(4);
    ASSERT_GE(pool.threads(), 1);
    std::vector<std::atomic<int>> done(64);
    for (int run = 0; run < 300; ++run) {
        size_t count = size_t(run % 9);  // none, fewer items than threads, and more
        int threads = 1 + run % 5;
        for (auto& d : done)
            d = 0;
        auto work = [&](size_t i) { done[i]++; };
        pool.Run(count, threads, work);
        for (size_t i = 0; i < done.size(); ++i)
            ASSERT_EQ(done[i].load(), i < count ? 1 : 0) << "run " << run << ", item " << i;
    }
}

// Items run at the same time: two that each wait for the other finish only on two threads.
TEST(NavBuildPool, ItemsRunSideBySide) {
    NavBuildPool pool(2);
    if (pool.threads() < 2) GTEST_SKIP() << "this process may use one core only";
    for (int run = 0; run < 20; ++run) {
        std::atomic<int> arrived{0}, finished{0};
        auto work = [&](size_t) {
            ++arrived;
            while (arrived.load() < 2)
                std::this_thread::yield();
            std::this_thread::yield();
            ++finished;
        };
        pool.Run(2, 2, work);
        EXPECT_EQ(finished.load(), 2) << "a run ends once all its items have";
    }
}

}  // namespace
}  // namespace sy
