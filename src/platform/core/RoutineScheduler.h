#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sy {

class Component;
struct TimeState;

using RoutineId = std::uint64_t;

// Runs the routines of every component. Entries are stable in memory so that a running
// routine can start or stop others (including itself) safely.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait. Returns 0 when it ended before waiting.
    RoutineId Start(Component& owner, std::string name, Routine routine, const TimeState& time);
    void Stop(RoutineId id);
    void Stop(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    void StopEverything();

    // Resumes every routine whose wait is over.
    void ResumeDue(const TimeState& time);

    bool IsRunning(const Component& owner, const std::string& name) const;
    int RunningCount() const;

  private:
    // What the per-frame walk reads comes first, within one cache line.
    struct alignas(64) Entry {
        bool running = false;
        bool finished = false;
        Ref<Component> owner;
        RoutineState state;
        Routine root;
        const Component* ownerId = nullptr;  // identity only, never dereferenced
        std::string name;
        RoutineId id = 0;
    };

    void Run(Entry& e, const TimeState& time);
    // The wait is over as far as the clock goes (a WaitUntil's predicate is asked after).
    bool TimeDue(const Entry& e, const TimeState& time) const;
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, emptied, for reuse
    RoutineId nextId_ = 1;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace sy
