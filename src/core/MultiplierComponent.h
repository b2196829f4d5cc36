#pragma once

namespace sy {

// One sector of the level-complete bonus wheel.
struct MultiplierComponent {
    float angle =
        0.0f;  // degrees, lower bound of the sector in the needle's signed angle (-180..180)
    int multiplierValue = 0;
};

}  // namespace sy
