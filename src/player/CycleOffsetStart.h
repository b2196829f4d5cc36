#pragma once

#include <string>

namespace sy {

class Animator;

// A hook on an animation state: entering the state starts its loop at a random point of the
// cycle, so that a crowd playing the same loop does not move in step.
class CycleOffsetStart {
  public:
    // Attaches the hook to `state` of the animator.
    static void AttachTo(Animator& animator, const std::string& state);
    // Sets the float "Cycle" to a random value in 0..1.
    static void OnStateEnter(Animator& animator);
};

}  // namespace sy
