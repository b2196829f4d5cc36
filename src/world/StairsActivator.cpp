#include "world/StairsActivator.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace sy {

namespace {
constexpr float kStepDelay = 0.05f;
constexpr float kStepTime = 0.1f;
}  // namespace

void StairsActivator::ActivateStairs(bool onStairs) {
    if (isStairsActive && !onStairs) {
        isStairsActive = false;
        CloseStairs();
    } else if (!isStairsActive && onStairs) {
        isStairsActive = true;
        OpenStairs();
    }
}

void StairsActivator::OpenStairs() {
    for (size_t i = 0; i < stairs.size(); ++i) {
        GameObject* step = stairs[i].get();
        if (!step) continue;
        Tween::Kill(*step, true);
        step->transform().setLocalScale({1.0f, 0.0f, 1.0f});
        // The tween ends silently with its step, so the step is alive whenever this runs; a
        // bare pointer also keeps the call within std::function's own room.
        Tween::ScaleY(step->transform(), 1.0f, kStepTime)
            .SetEase(Ease::OutBack)
            .SetDelay(float(i) * kStepDelay)
            .OnStart([step] { step->SetActive(true); });
    }
}

void StairsActivator::CloseStairs() {
    int k = 0;
    for (size_t i = stairs.size(); i-- > 0;) {
        GameObject* step = stairs[i].get();
        if (!step) continue;
        Tween::Kill(*step, true);
        Tween::ScaleY(step->transform(), 0.0f, kStepTime)
            .SetDelay(float(k) * kStepDelay)
            .OnComplete([step] { step->SetActive(false); });
        ++k;
    }
}

}  // namespace sy
