/*
 * Sets a random cycle offset on an animator whenever it enters the hooked state.
 */
#include "player/CycleOffsetStart.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace sy {

void CycleOffsetStart::AttachTo(Animator& animator, const std::string& state) {
    // The handler keeps a Ref and tests it, so an animator that is gone is skipped.
    Ref<Animator> target(animator);
    animator.OnStateEnter(state, [target] {
        if (target) OnStateEnter(*target);
    });
}

void CycleOffsetStart::OnStateEnter(Animator& animator) {
    animator.SetFloat("Cycle", Random::Range(0.0f, 1.0f));
}

}  // namespace sy
