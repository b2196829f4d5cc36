#pragma once

namespace sy {

// What a purchase adds to happiness.
struct HappinessComponent {
    int satisfaction = 0;
    int population = 0;
};

}  // namespace sy
