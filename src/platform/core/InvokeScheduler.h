/*
 * Holds the pending calls and the state that lets them be changed during a pass. Each call has two
 * gates, a due time in scaled time and an earliest frame.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace sy {

class Component;
struct TimeState;

// Delayed calls by name in scaled time, run after the frame's routines.
class InvokeScheduler {
  public:
    void Schedule(Component& owner, std::string name, double delay, double repeat,
                  std::function<void()> call, const TimeState& time);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, const std::string& name) const;
    void RunDue(const TimeState& time);
    void Clear() { calls_.clear(); }

  private:
    struct Call {
        Ref<Component> owner;
        // Compared by address only, to match a call to its owner.
        const Component* ownerId;
        std::string name;
        double dueTime;
        double repeat;  // <= 0: once
        // The frame after scheduling, so even a zero delay waits a frame.
        long long earliestFrame;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    // Depth of nested RunDue passes; erasing waits for 0.
    int running_ = 0;
};

}  // namespace sy
