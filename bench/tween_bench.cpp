// Frame cost of many concurrent tweens, and what a frame allocates once the pool is warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocator. GCC cannot tell that they pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sy {
namespace {

// Endless yoyos, so the count stays put while the benchmark runs.
void StartEndless(GameObject& o, int kind) {
    Transform& t = o.transform();
    switch (kind % 5) {
        case 0:
            Tween::Move(t, {3, 0, 1}, 0.7f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tween::Scale(t, 1.2f, 0.35f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
            break;
        case 2:
            Tween::LocalRotate(t, {0, 0, 80}, 1.0f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 3:
            Tween::LocalJump(t, {0, 0.3f, 0}, 2.0f, 1, 0.5f).SetLoops(-1);
            break;
        case 4:
            Tween::Fill(o.AddComponent<Image>(), 0.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
            break;
    }
}

void ReportPerTween(benchmark::State& state, long long tweens, long long allocations) {
    state.counters["time_per_tween"] =
        benchmark::Counter(double(tweens), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}

// One world frame with `range(0)` tweens running; kinds: 0 moves only, 1 a mix of five kinds.
void BM_ConcurrentTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool mixed = state.range(1) != 0;
    World world;
    for (int i = 0; i < count; ++i)
        StartEndless(world.CreateObject("t"), mixed ? i : 0);
    world.StepFrames(2);  // start values captured, pool warm
    long long before = g_allocations.load();
    for (auto _ : state)
        world.Step();
    ReportPerTween(state, count, g_allocations.load() - before);
    state.SetLabel(mixed ? "mixed kinds" : "moves");
}
BENCHMARK(BM_ConcurrentTweens)->Args({10000, 0})->Args({10000, 1})->Args({1000, 1});

// Steady churn: every frame a sixtieth of the tweens ends and as many new ones begin, as when
// items keep jumping into trays.
void BM_TweenChurn(benchmark::State& state) {
    const int count = int(state.range(0));
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(&world.CreateObject("t"));
    int completed = 0;
    for (int i = 0; i < count; ++i) {
        Tween::LocalJump(objects[size_t(i)]->transform(), {0, 0.3f, 0}, 2.0f, 1,
                         float(1 + i % 60) / 60.0f)
            .OnComplete([&completed] { ++completed; });
    }
    size_t next = 0;
    auto refill = [&] {
        for (; completed > 0; --completed) {
            Transform& t = objects[next++ % objects.size()]->transform();
            Tween::LocalJump(t, {0, 0.3f, 0}, 2.0f, 1, 1.0f).OnComplete([&completed] {
                ++completed;
            });
        }
    };
    for (int i = 0; i < 120; ++i) {
        world.Step();
        refill();
    }
    long long before = g_allocations.load();
    for (auto _ : state) {
        world.Step();
        refill();
    }
    ReportPerTween(state, count, g_allocations.load() - before);
}
BENCHMARK(BM_TweenChurn)->Arg(10000);

}  // namespace
}  // namespace sy
