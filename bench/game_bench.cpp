// The whole game, frame by frame: what a frame costs over a long autopilot run, what a frame of
// the fully unlocked level costs, and how many heap allocations and store commits a frame makes.
// Prints `key value` lines for scripts/bench.sh. Built against whatever tree it sits in, so it
// leans only on the session, the autopilot and the world, and probes newer counters if present.
//
//   game_bench run SECONDS       fresh game, seed 1, autopilot for SECONDS simulated seconds
//   game_bench unlocked FRAMES   every purchase spot bought first, then FRAMES frames measured
//
// Frames are quiet when they create or destroy no object, and still when they also write no
// analytics event and commit nothing to the store (the frames that should allocate nothing at
// all). With GAME_BENCH_ALLOC_STACKS=N set, the N call stacks that allocate most often in the
// measured still frames (quiet ones with GAME_BENCH_ALLOC_FRAMES=quiet) are printed to stderr
// (via addr2line), with how many allocations a frame each makes. With GAME_BENCH_MINUTES=FILE
// set, a run writes its µs a frame and characters minute by minute to FILE as CSV.
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "core/GamePreferences.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/sdk/EventsFile.h"
#include "world/LockerItems.h"

// The replaced operators pair malloc with free, which GCC cannot see through once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts the game thread's heap allocations; the store's background thread has its own count.
namespace {
thread_local long long tAllocations = 0;

// Call stacks of allocations, kept in fixed room while a frame runs (recording allocates
// nothing) and kept or dropped when the frame turns out quiet or not.
struct StackLog {
    static constexpr int kDepth = 20;
    static constexpr size_t kRoom = 1 << 16;
    struct Stack {
        std::array<void*, kDepth> frames;
        int depth = 0;
    };
    bool on = false;
    bool inside = false;
    size_t count = 0;
    std::array<Stack, kRoom> stacks;

    void Record() {
        if (!on || inside || count == kRoom) return;
        inside = true;
        Stack& s = stacks[count++];
        s.depth = backtrace(s.frames.data(), kDepth);
        inside = false;
    }
};
thread_local StackLog* tStacks = nullptr;

void CountAllocation() {
    ++tAllocations;
    if (tStacks) tStacks->Record();
}
}  // namespace

void* operator new(std::size_t size) {
    CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    CountAllocation();
    std::size_t a = std::size_t(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace sy {
namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    double micros = 0;
    long long allocations = 0;
    long long commits = 0;
    bool changesObjects = false;  // made or destroyed an object (known only to newer worlds)
    bool sendsEvents = false;     // wrote a line to the events file
    int characters = -1;          // counted once a second, outside the timed part
};

// The characters in the world (customers, assistants, the avatar): what a frame's cost grows with.
int Characters(World& world) {
    auto* physics = world.GetSystem<PhysicsWorld>();
    if (!physics) return 0;
    int n = 0;
    physics->ForEachCollider([&](const Collider& c) { n += c.isCharacter(); });
    return n;
}

long long CommitCount(World& world) {
    auto* prefs = world.GetSystem<PrefsSystem>();
    auto* sqlite = prefs ? dynamic_cast<SqlitePrefs*>(&prefs->store()) : nullptr;
    return sqlite ? sqlite->commitCount() : 0;
}

// Objects made plus destroyed so far, when the world counts them; -1 otherwise.
template <class W>
long long ObjectChanges(W& world) {
    if constexpr (requires { world.objectsCreated() + world.objectsDestroyed(); }) {
        return (long long)(world.objectsCreated() + world.objectsDestroyed());
    } else {
        return -1;
    }
}

long long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Where a still (or quiet) frame's allocations come from: stacks summed over those frames.
class QuietStacks {
  public:
    explicit QuietStacks(int shown) : shown_(shown), log_(std::make_unique<StackLog>()) {
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before any frame is recorded
    }
    void BeginFrame() {
        log_->count = 0;
        log_->on = true;
        tStacks = log_.get();
    }
    void EndFrame(bool quiet) {
        log_->on = false;
        tStacks = nullptr;
        if (!quiet) return;
        ++quietFrames_;
        for (size_t i = 0; i < log_->count; ++i) {
            const StackLog::Stack& st = log_->stacks[i];
            ++counts_[std::vector<void*>(st.frames.begin(), st.frames.begin() + st.depth)];
        }
    }
    void Print() const {
        std::vector<std::pair<long long, const std::vector<void*>*>> order;
        for (const auto& [stack, n] : counts_)
            order.push_back({n, &stack});
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (int i = 0; i < shown_ && i < int(order.size()); ++i) {
            std::fprintf(stderr, "--- %.4f allocations a frame (%lld in %lld frames)\n",
                         double(order[size_t(i)].first) / double(std::max(1LL, quietFrames_)),
                         order[size_t(i)].first, quietFrames_);
            // The counter's own frames lead (how many depends on what the compiler inlined).
            const std::vector<void*>& stack = *order[size_t(i)].second;
            size_t f = 0;
            while (f < stack.size() && InCounter(stack[f]))
                ++f;
            for (; f < stack.size(); ++f)
                std::fprintf(stderr, "    %s\n", Name(stack[f]).c_str());
        }
    }

  private:
    static bool InCounter(void* address) {
        Dl_info info{};
        if (!dladdr(address, &info) || !info.dli_sname) return false;
        std::string_view name = info.dli_sname;
        return name.starts_with("_Znw") || name.starts_with("_Zna") ||
               name.find("CountAllocation") != std::string_view::npos ||
               name.find("StackLog") != std::string_view::npos;
    }

    // The function at a return address, by addr2line on the object that holds it (an address
    // in a position-independent object is given as its offset). A build with debug info also
    // names the calls inlined there, innermost first, each with its source line: the site that
    // allocates is often one of them.
    static std::string Name(void* address) {
        Dl_info info{};
        if (!dladdr(address, &info) || !info.dli_fname) return "?";
        auto at = (char*)address - 1;  // inside the call, not after it
        bool fixed = info.dli_fbase == (void*)0x400000;
        auto where = fixed ? (std::uintptr_t)at : std::uintptr_t(at - (char*)info.dli_fbase);
        char hex[32];
        std::snprintf(hex, sizeof hex, "%#lx", (unsigned long)where);
        std::string command =
            "addr2line -f -i -C -e '" + std::string(info.dli_fname) + "' " + hex + " 2>/dev/null";
        // addr2line answers in pairs of lines: a function, then its file and line.
        std::vector<std::string> lines;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[1024];
            while (std::fgets(line, sizeof line, pipe)) {
                std::string text = line;
                while (!text.empty() && text.back() == '\n')
                    text.pop_back();
                lines.push_back(text);
            }
            pclose(pipe);
        }
        std::string object = info.dli_fname;
        object = "  [" + object.substr(object.rfind('/') + 1) + "]";
        if (lines.empty() || lines[0] == "??")
            return std::string(info.dli_sname ? info.dli_sname : "??") + object;
        std::string name;
        for (size_t i = 0; i < lines.size(); i += 2) {
            std::string place = i + 1 < lines.size() ? lines[i + 1] : "";
            place = place.substr(place.rfind('/') + 1);
            if (!name.empty()) name += "\n      inlined in ";
            name += lines[i].substr(0, 150);
            if (place.rfind("??", 0) != 0) name += "  (" + place + ")";
        }
        return name + object;
    }

    int shown_;
    std::unique_ptr<StackLog> log_;
    std::map<std::vector<void*>, long long> counts_;
    long long quietFrames_ = 0;
};

std::unique_ptr<QuietStacks> StacksFromEnvironment() {
    const char* n = std::getenv("GAME_BENCH_ALLOC_STACKS");
    return n && std::atoi(n) > 0 ? std::make_unique<QuietStacks>(std::atoi(n)) : nullptr;
}

bool TraceQuietFrames() {
    const char* which = std::getenv("GAME_BENCH_ALLOC_FRAMES");
    return which && std::string(which) == "quiet";
}

long long EventLines() {
    EventsFile* file = EventsFile::Current();
    return file ? file->linesWritten() : 0;
}

class Run {
  public:
    explicit Run(const std::filesystem::path& saves) : saves_(saves) {}
    ~Run() {
        pilot_.reset();
        session_.reset();
        std::filesystem::remove_all(saves_);
    }

    bool Start() {
        std::filesystem::remove_all(saves_);
        CommandLine options;
        options.headless = true;
        options.fresh = true;
        options.seed = 1;
        options.saveDir = saves_.string();
        auto started = Clock::now();
        session_ = std::make_unique<GameSession>(options);
        if (session_->Start(true) != 0) {
            std::fprintf(stderr, "game_bench: %s\n", session_->error().c_str());
            return false;
        }
        startMillis_ = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        pilot_ = std::make_unique<Autopilot>(session_->world());
        return true;
    }

    World& world() { return session_->world(); }
    double startMillis() const { return startMillis_; }

    // Frames stepped from now on have the call stacks of their allocations summed.
    void TraceStacks(QuietStacks* stacks) { stacks_ = stacks; }

    Frame Step() {
        World& w = world();
        long long commits = CommitCount(w);
        long long changes = ObjectChanges(w);
        long long events = EventLines();
        if (stacks_) stacks_->BeginFrame();
        long long allocations = tAllocations;
        auto t0 = Clock::now();
        pilot_->BeforeFrame();
        w.Step();
        auto t1 = Clock::now();
        Frame f;
        f.allocations = tAllocations - allocations;
        bool quiet = changes >= 0 && ObjectChanges(w) == changes;
        bool still = quiet && EventLines() == events && CommitCount(w) == commits;
        if (stacks_) stacks_->EndFrame(traceQuiet_ ? quiet : still);
        f.micros = std::chrono::duration<double, std::micro>(t1 - t0).count();
        f.commits = CommitCount(w) - commits;
        f.changesObjects = changes >= 0 && ObjectChanges(w) != changes;
        f.sendsEvents = EventLines() != events;
        return f;
    }

  private:
    std::filesystem::path saves_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Autopilot> pilot_;
    double startMillis_ = 0;
    QuietStacks* stacks_ = nullptr;
    bool traceQuiet_ = TraceQuietFrames();
};

double Mean(const std::vector<Frame>& frames, size_t from, size_t to) {
    to = std::min(to, frames.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += frames[i].micros;
    return sum / double(to - from);
}

// The mean characters over [from, to), from the counts taken once a second.
double MeanCharacters(const std::vector<Frame>& frames, size_t from, size_t to) {
    double characters = 0;
    int counted = 0;
    for (size_t i = from; i < std::min(to, frames.size()); ++i)
        if (frames[i].characters >= 0) {
            characters += frames[i].characters;
            ++counted;
        }
    return counted ? characters / counted : 0.0;
}

// The mean µs a frame and characters over [from, to), and their quotient.
void PrintPerCharacter(const std::vector<Frame>& frames, size_t from, size_t to, const char* tag) {
    double characters = MeanCharacters(frames, from, to);
    if (characters == 0) return;
    double micros = Mean(frames, from, to);
    std::printf("characters_%s %.1f\n", tag, characters);
    std::printf("us_%s %.2f\n", tag, micros);
    std::printf("us_per_character_%s %.3f\n", tag, micros / characters);
}

// The whole run's cost against its first ten minutes', as frames and as character-frames: the
// level holds more characters as it grows, and what a frame costs grows with them.
void PrintAgainstFirstTen(const std::vector<Frame>& frames) {
    const size_t ten = 10 * 3600;
    if (frames.size() < 2 * ten) return;
    double first = Mean(frames, 0, ten) * double(ten);
    double all = Mean(frames, 0, frames.size()) * double(frames.size());
    std::printf("cost_ratio_to_first10 %.2f\n", all / first);
    double c10 = MeanCharacters(frames, 0, ten), call = MeanCharacters(frames, 0, frames.size());
    if (c10 > 0 && call > 0)
        std::printf("cost_ratio_to_first10_per_character_frame %.3f\n",
                    (all / (call * double(frames.size()))) / (first / (c10 * double(ten))));
}

// Minute by minute: the mean µs a frame and the mean characters, as CSV.
void WriteMinutes(const std::vector<Frame>& frames, const char* path) {
    FILE* out = std::fopen(path, "w");
    if (!out) {
        std::fprintf(stderr, "game_bench: cannot write %s\n", path);
        return;
    }
    std::fprintf(out, "minute,us_a_frame,characters\n");
    for (size_t from = 0; from < frames.size(); from += 3600)
        std::fprintf(out, "%zu,%.3f,%.1f\n", from / 3600, Mean(frames, from, from + 3600),
                     MeanCharacters(frames, from, from + 3600));
    std::fclose(out);
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    size_t k = std::min(values.size() - 1, size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(k), values.end());
    return values[k];
}

// Allocations and commits over the frames from `from` on (the first minute is start-up).
void PrintSteadyCounts(const std::vector<Frame>& frames, size_t from, bool objectsKnown) {
    long long allocations = 0, quietAllocations = 0, stillAllocations = 0, commits = 0;
    size_t quiet = 0, still = 0, allocating = 0;
    for (size_t i = from; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        allocations += f.allocations;
        commits += f.commits;
        if (f.allocations) ++allocating;
        if (!f.changesObjects) {
            ++quiet;
            quietAllocations += f.allocations;
        }
        if (!f.changesObjects && !f.sendsEvents && f.commits == 0) {
            ++still;
            stillAllocations += f.allocations;
        }
    }
    double n = double(std::max<size_t>(1, frames.size() - from));
    std::printf("allocations_per_frame %.2f\n", double(allocations) / n);
    std::printf("allocating_frames_pct %.1f\n", 100.0 * double(allocating) / n);
    if (objectsKnown) {
        std::printf("allocations_per_quiet_frame %.3f\n",
                    double(quietAllocations) / double(std::max<size_t>(1, quiet)));
        std::printf("allocations_per_still_frame %.3f\n",
                    double(stillAllocations) / double(std::max<size_t>(1, still)));
        std::printf("still_frames_pct %.1f\n", 100.0 * double(still) / n);
    }
    std::printf("commits_per_frame %.3f\n", double(commits) / n);
}

int RunFor(double seconds) {
    Run run(std::filesystem::temp_directory_path() / "snackyard-game-bench-run");
    if (!run.Start()) return 1;
    const size_t total = size_t(seconds * 60.0 + 0.5);
    const size_t minute = std::min<size_t>(3600, total);
    std::vector<Frame> frames;
    frames.reserve(total);
    std::unique_ptr<QuietStacks> stacks = StacksFromEnvironment();
    auto started = Clock::now();
    for (size_t i = 0; i < total; ++i) {
        if (i == minute) run.TraceStacks(stacks.get());  // the first minute is start-up
        frames.push_back(run.Step());
        if (i % 60 == 0) frames.back().characters = Characters(run.world());
    }
    double wall = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("start_ms %.1f\n", run.startMillis());
    std::printf("frames %zu\n", total);
    std::printf("wall_s %.3f\n", wall);
    std::printf("speed_x %.0f\n", seconds / wall);
    std::printf("us_start %.2f\n", Mean(frames, 0, minute));
    std::printf("us_mid %.2f\n", Mean(frames, total / 2 - minute / 2, total / 2 + minute / 2));
    std::printf("us_end %.2f\n", Mean(frames, total - minute, total));
    // Five minutes once the start is behind (minutes 5 to 10), and the last five.
    const size_t five = std::min<size_t>(5 * 3600, total / 2);
    PrintPerCharacter(frames, std::min(five, total - five), std::min(2 * five, total), "early");
    PrintPerCharacter(frames, total - five, total, "late");
    PrintAgainstFirstTen(frames);
    if (const char* path = std::getenv("GAME_BENCH_MINUTES")) WriteMinutes(frames, path);
    PrintSteadyCounts(frames, minute, ObjectChanges(run.world()) >= 0);
    std::printf("peak_rss_kb %lld\n", PeakRssKb());
    if (stacks) stacks->Print();
    return 0;
}

// Purchase spots of the level, shown or not yet, that the autopilot can still buy.
int OpenSpots() {
    int open = 0;
    if (SaveManager* saves = SaveManager::Instance)
        for (auto& spot : saves->savedItems)
            if (spot && !spot->buildingAquired && !spot->isAdLocked) ++open;
    return open;
}

int Unlocked(int measuredFrames) {
    Run run(std::filesystem::temp_directory_path() / "snackyard-game-bench-unlocked");
    if (!run.Start()) return 1;
    // A full wallet lets the autopilot buy each spot as it opens.
    constexpr int kMaxFrames = 40 * 60 * 60;
    int frame = 0;
    for (; frame < kMaxFrames; ++frame) {
        if (frame % 60 == 0) {
            if (GamePreferences::GetGameCoins() < 1000000) GamePreferences::SetCoins(100000000);
            if (frame > 600 && OpenSpots() == 0) break;
        }
        run.Step();
    }
    // Let the last reveal finish and the crowd settle.
    for (int i = 0; i < 60 * 60; ++i)
        run.Step();
    std::vector<Frame> frames;
    frames.reserve(size_t(measuredFrames));
    std::unique_ptr<QuietStacks> stacks = StacksFromEnvironment();
    run.TraceStacks(stacks.get());
    for (int i = 0; i < measuredFrames; ++i)
        frames.push_back(run.Step());
    run.TraceStacks(nullptr);
    std::vector<double> micros;
    for (const Frame& f : frames)
        micros.push_back(f.micros);
    std::printf("unlock_frames %d\n", frame);
    std::printf("open_spots %d\n", OpenSpots());
    std::printf("objects %d\n", run.world().rootCount());
    std::printf("us_p50 %.2f\n", Percentile(micros, 0.50));
    std::printf("us_p99 %.2f\n", Percentile(micros, 0.99));
    std::printf("us_max %.2f\n", *std::max_element(micros.begin(), micros.end()));
    PrintSteadyCounts(frames, 0, ObjectChanges(run.world()) >= 0);
    if (stacks) stacks->Print();
    return 0;
}

}  // namespace
}  // namespace sy

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && argc > 2) return sy::RunFor(std::atof(argv[2]));
    if (mode == "unlocked" && argc > 2) return sy::Unlocked(std::atoi(argv[2]));
    std::fprintf(stderr, "usage: game_bench run SECONDS | game_bench unlocked FRAMES\n");
    return 2;
}
