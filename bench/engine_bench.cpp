// Frame cost of the engine's own bookkeeping: idle components and running routines.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace sy {
namespace {

struct Idle : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Loop never returns, so after each step its routine is suspended on NextFrame again, with another
// resumption due in the following frame.
struct Waiter : Component {
    Routine Loop() {
        for (;;)
            co_await NextFrame{};
    }
};

void BM_IdleComponentsFrame(benchmark::State& state) {
    World world;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        world.CreateObject("idle").AddComponent<Idle>();
    // One untimed step first, so whatever only the first frame has to do stays out of the
    // measurement.
    world.Step();
    for (auto _ : state)
        world.Step();
    // The rate flag multiplies count by the iterations and divides by the elapsed time; kInvert
    // turns that into seconds per component. With 10000 components and a 50 µs frame the value is
    // 5e-9.
    state.counters["ns_per_component"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleComponentsFrame)->Arg(10000);

void BM_RoutineResumptionsFrame(benchmark::State& state) {
    World world;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& w = world.CreateObject("w").AddComponent<Waiter>();
        w.StartCoroutine("loop", w.Loop());
    }
    for (auto _ : state)
        world.Step();
    state.counters["ns_per_routine"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumptionsFrame)->Arg(1000);

}  // namespace
}  // namespace sy
