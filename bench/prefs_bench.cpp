// Cost of the preference store: one write, one frame commit of 1, 10 and 100 keys (what the
// game thread spends handing them over, and the writer's transaction when each is waited for),
// and the distribution of the game thread's frame commits over 100 000 frames of 3 keys with
// journal syncs and checkpoints running: once as the game runs it (syncs and checkpoints on
// the background thread) and once with SQLite's own checkpoints inside the writer's commits.
//
// The percentile run paces its frames at 4 kHz (a frame every 250 us): back to back, the
// journal would grow a hundred times faster than any game writes it, and each deferred commit
// (a frame whose changes wait for the next one while a checkpoint holds the lock; they cost
// next to nothing) would be counted thousands of times. At 4 kHz a run takes 25 s and holds
// about a hundred checkpoints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

using sy::SqlitePrefs;
using sy::SqlitePrefsOptions;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX");
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / "prefs.sqlite3"; }

  private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("aquiredBuilding-0-" + std::to_string(i));
    return keys;
}

// `checkpoints` false holds the background checkpoints off (the journal syncs still run), so
// that a loop of back-to-back commits measures the transaction and never a deferred commit.
std::unique_ptr<SqlitePrefs> OpenStore(const TempFolder& folder, bool background,
                                       bool checkpoints = true) {
    sy::Log::SetQuiet(true);
    SqlitePrefsOptions options;
    options.backgroundCheckpoints = background;
    if (!checkpoints) options.journal.commitsPerCheckpoint = std::numeric_limits<long long>::max();
    std::string error;
    auto store = SqlitePrefs::Open(folder.file(), options, &error);
    if (!store) std::abort();
    return store;
}

void BM_StoreWrite(benchmark::State& state) {
    TempFolder folder;
    auto store = OpenStore(folder, true);
    std::vector<std::string> keys = Keys(64);
    int i = 0;
    for (auto _ : state) {
        store->SetInt(keys[size_t(i & 63)], i);
        ++i;
    }
    store->CommitFrame();
}
BENCHMARK(BM_StoreWrite);

// range(1): 0 = the game thread's share only (the writer catches up outside the timing),
// 1 = the commit waited for until its transaction is written.
void BM_FrameCommit(benchmark::State& state) {
    TempFolder folder;
    auto store = OpenStore(folder, true, false);
    std::vector<std::string> keys = Keys(int(state.range(0)));
    bool written = state.range(1) == 1;
    int frame = 0;
    for (auto _ : state) {
        for (const std::string& key : keys)
            store->SetInt(key, frame);
        store->CommitFrame();
        if (written) {
            store->WaitForWriter();
        } else {
            state.PauseTiming();
            store->WaitForWriter();
            state.ResumeTiming();
        }
        ++frame;
    }
    state.counters["keys"] = double(keys.size());
    state.counters["deferred"] = double(store->deferredCommitCount());
    state.counters["transactions"] = double(store->transactionCount());
}
BENCHMARK(BM_FrameCommit)
    ->ArgNames({"keys", "written"})
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double>& sorted, double p) {
    size_t index = std::min(sorted.size() - 1, size_t(p * double(sorted.size())));
    return sorted[index];
}

// range(0): 1 = background syncs and checkpoints, 0 = SQLite's checkpoints inside the commit.
void BM_CommitPercentiles(benchmark::State& state) {
    constexpr int kFrames = 100000;
    bool background = state.range(0) == 1;
    std::vector<double> micros(kFrames);
    long long checkpoints = 0;
    constexpr auto kPeriod = std::chrono::microseconds(250);
    long long deferred = 0, syncs = 0;
    for (auto _ : state) {
        TempFolder folder;
        auto store = OpenStore(folder, background);
        std::vector<std::string> keys = Keys(3);
        auto due = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            due += kPeriod;
            while (std::chrono::steady_clock::now() < due) {
            }
            store->SetInt(keys[0], frame);
            store->SetFloat(keys[1], float(frame) * 0.5f);
            store->SetString(keys[2], std::to_string(frame));
            auto start = std::chrono::steady_clock::now();
            store->CommitFrame();
            auto end = std::chrono::steady_clock::now();
            micros[size_t(frame)] = std::chrono::duration<double, std::micro>(end - start).count();
        }
        checkpoints = store->checkpointCount();
        deferred = store->deferredCommitCount();
        syncs = store->syncCount();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p99.9_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        double(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    state.counters["bg_checkpoints"] = double(checkpoints);
    state.counters["bg_syncs"] = double(syncs);
    state.counters["deferred"] = double(deferred);
}
BENCHMARK(BM_CommitPercentiles)
    ->ArgName("background")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
