// Frame cost of the default level after ten simulated minutes of autopilot play, how much
// faster than real time the headless game runs, and what reading the level file costs at start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "level/LevelParser.h"
#include "platform/core/World.h"

namespace sy {
namespace {

// Starts a fresh headless game with a fixed seed. Gives null when Start returns non-zero, so
// callers must check before using the world.
std::unique_ptr<GameSession> StartSession(const std::filesystem::path& saves) {
    CommandLine options;
    options.headless = true;
    options.fresh = true;
    options.seed = 1;
    options.saveDir = saves.string();
    auto session = std::make_unique<GameSession>(options);
    if (session->Start(true) != 0) return nullptr;
    return session;
}

void BM_DefaultLevelFrameAfterTenMinutes(benchmark::State& state) {
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "snackyard-level-bench";
    // Clears what an interrupted earlier run may have left, before the session is given the
    // directory.
    std::filesystem::remove_all(saves);
    auto session = StartSession(saves);
    if (!session) {
        state.SkipWithError("the game did not start");
        return;
    }
    World& world = session->world();
    // Built on the session's world and declared after the session, so it is destroyed first.
    Autopilot pilot(world);
    constexpr int kTenMinutes = 600 * 60;
    auto warmStart = std::chrono::steady_clock::now();
    // Same pair of calls, in the same order, as the timed loop, which carries on from this state.
    // The library may call this function several times to settle its iteration count, and each
    // call replays these 36000 frames untimed.
    for (int i = 0; i < kTenMinutes; ++i) {
        pilot.BeforeFrame();
        world.Step();
    }
    double warmWall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - warmStart).count();
    for (auto _ : state) {
        pilot.BeforeFrame();
        world.Step();
    }
    // 600 simulated seconds over the warm-up's wall time: 12 s gives 50.
    state.counters["sim_to_wall_ratio"] = 600.0 / warmWall;
    state.counters["objects"] = world.rootCount();
    std::filesystem::remove_all(saves);
}
BENCHMARK(BM_DefaultLevelFrameAfterTenMinutes)->Unit(benchmark::kMicrosecond);

void BM_ParseDefaultLevel(benchmark::State& state) {
    std::string file =
        (std::filesystem::path(SNACKYARD_ASSETS_DIR) / "levels" / "default.json").string();
    for (auto _ : state) {
        // The result goes out of scope inside the iteration, so destroying it is timed too.
        LevelParseResult parsed = ParseLevelFile(file);
        if (!parsed.level) state.SkipWithError(parsed.error.c_str());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseDefaultLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sy
