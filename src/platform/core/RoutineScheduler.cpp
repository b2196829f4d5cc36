#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/TimeState.h"

namespace sy {
namespace {
// Summed frame times drift by a few ulps; a wait of 0.1 s must still end on frame 6.
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kLookahead = 4;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineId RoutineScheduler::Start(Component& owner, std::string name, Routine routine,
                                  const TimeState& time) {
    if (!routine.valid()) return 0;
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    Entry& e = *entry;
    e.root = std::move(routine);
    e.owner = Ref<Component>(owner);
    e.ownerId = &owner;
    e.name = std::move(name);
    e.id = nextId_++;
    e.root.handle().promise().state = &e.state;
    e.state.resume = e.root.handle();
    entries_.push_back(std::move(entry));
    RoutineId id = e.id;
    ++iterating_;  // keeps `e` alive through Run: a routine that ends at once is compacted away
    Run(e, time);
    --iterating_;
    const bool finished = e.finished;
    Compact();
    return finished ? 0 : id;
}

void RoutineScheduler::Run(Entry& e, const TimeState& time) {
    e.state.currentFrame = time.frameCount;
    e.state.scaledNow = time.time;
    e.state.unscaledNow = time.unscaledTime;
    e.state.wait = WaitKind::None;
    e.running = true;
    ++iterating_;
    e.state.resume.resume();
    --iterating_;
    e.running = false;
    if (e.finished || e.root.done()) Finish(e);
    if (iterating_ == 0) Compact();
}

bool RoutineScheduler::TimeDue(const Entry& e, const TimeState& time) const {
    if (time.frameCount < e.state.earliestFrame) return false;
    switch (e.state.wait) {
        case WaitKind::NextFrame:
        case WaitKind::Until:
            return true;
        case WaitKind::ScaledTime:
            return time.timeScale > 0.0 && time.time + kTimeEpsilon >= e.state.wakeTime;
        case WaitKind::RealTime:
            return time.unscaledTime + kTimeEpsilon >= e.state.wakeTime;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(const TimeState& time) {
    ++iterating_;
    // Routines started during this pass wait at least until the next frame, so a plain index
    // walk over a growing vector is enough.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Entries are on the heap and most are still waiting: ask for the next few early.
        if (i + kLookahead < entries_.size()) __builtin_prefetch(entries_[i + kLookahead].get());
        Entry& e = *entries_[i];
        if (e.finished || e.running || !TimeDue(e, time)) continue;
        // A component stops its routines as it goes; this catches any other loss of the owner,
        // before a predicate that may read it is asked.
        if (!e.owner) {
            Finish(e);
            continue;
        }
        if (e.state.wait == WaitKind::Until && e.state.until && !e.state.until()) continue;
        Run(e, time);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::Finish(Entry& e) {
    e.finished = true;
    needsCompact_ = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e.running) {
        e.root = Routine();
        e.state.until = nullptr;
    }
}

void RoutineScheduler::Compact() {
    if (!needsCompact_ || iterating_ > 0) return;
    needsCompact_ = false;
    // In order; the ended entries are kept, emptied, for the next routines to start.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<Entry>& e = entries_[i];
        if (!e->finished || e->running) {
            if (kept != i) entries_[kept] = std::move(e);
            ++kept;
            continue;
        }
        Entry& done = *e;
        done.root = Routine();
        done.state = RoutineState{};
        done.owner.reset();
        done.ownerId = nullptr;
        done.name.clear();
        done.id = 0;
        done.finished = false;
        spare_.push_back(std::move(e));
    }
    entries_.resize(kept);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->finished) Finish(*e);
    Compact();
}

void RoutineScheduler::Stop(const Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e->ownerId == &owner && e->name == name && !e->finished) Finish(*e);
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->ownerId == &owner && !e->finished) Finish(*e);
    Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_)
        if (!e->finished) Finish(*e);
    Compact();
}

bool RoutineScheduler::IsRunning(const Component& owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
        return !e->finished && e->ownerId == &owner && e->name == name;
    });
}

int RoutineScheduler::RunningCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const std::unique_ptr<Entry>& e) { return !e->finished; }));
}

}  // namespace sy
