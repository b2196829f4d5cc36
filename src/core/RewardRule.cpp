/*
 * Derives whole coin rewards from the remote base unit, each limited by Money::Clamp before it
 * reaches the caller.
 */
#include "core/RewardRule.h"

#include "core/DVR.h"
#include "core/Money.h"

namespace sy {

int RewardRule::LevelReward(int restaurantLevel) {
    float factor = float(restaurantLevel) * 0.5f + 1.0f;
    return Money::Clamp(double(factor * float(DVR::RV_REWARD_DEFAULT())));
}

int RewardRule::BirthdayTip() {
    return Money::Clamp(DVR::RV_REWARD_DEFAULT() / 5);
}

}  // namespace sy
