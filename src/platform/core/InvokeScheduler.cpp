/*
 * Keeps named callbacks in one vector and fires them from a per-frame pass. Cancelling only flags
 * an entry, which lets a callback schedule or cancel calls while RunDue walks the vector by index.
 * Flagged entries are erased when the outermost pass ends.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/TimeState.h"

namespace sy {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void InvokeScheduler::Schedule(Component& owner, std::string name, double delay, double repeat,
                               std::function<void()> call, const TimeState& time) {
    calls_.push_back(Call{Ref<Component>(owner), &owner, std::move(name), time.time + delay, repeat,
                          time.frameCount + 1, std::move(call)});
}

void InvokeScheduler::Cancel(const Component& owner, const std::string& name) {
    for (Call& c : calls_)
        if (c.ownerId == &owner && c.name == name) c.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (Call& c : calls_)
        if (c.ownerId == &owner) c.cancelled = true;
}

bool InvokeScheduler::IsPending(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerId == &owner && c.name == name;
    });
}

void InvokeScheduler::RunDue(const TimeState& time) {
    // At time scale 0 nothing fires, not even a call already due.
    if (time.timeScale <= 0.0) return;
    ++running_;
    // Calls scheduled while running wait for a later frame (earliestFrame), so indices are safe
    // to walk while the vector grows.
    for (size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.cancelled || time.frameCount < c.earliestFrame) continue;
        if (time.time + kTimeEpsilon < c.dueTime) continue;
        Component* owner = c.owner.get();
        if (!owner) {
            c.cancelled = true;
            continue;
        }
        if (c.repeat > 0.0) {
            // Steps from the old due time, so lateness does not add up: due at 2.0 with repeat 0.5
            // gives 2.5 even when run at 2.1.
            c.dueTime += c.repeat;
        } else {
            // Flagged before the call runs, so IsPending is already false inside it.
            c.cancelled = true;
        }
        std::function<void()> fn = c.call;  // the vector may grow while it runs
        // An inactive owner loses this firing; it is not postponed.
        if (owner->isActiveAndEnabled()) fn();
    }
    --running_;
    if (running_ == 0) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace sy
