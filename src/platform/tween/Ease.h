#pragma once

namespace sy {

// Shapes of a tween's progress over its time. In speeds up from rest, Out slows into the end,
// InOut does both; Back overshoots by the classic 1.70158, Elastic rings, Bounce bounces.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress at time fraction t in [0, 1]. Every ease gives 0 at 0 and 1 at 1; Back and Elastic
// leave [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace sy
