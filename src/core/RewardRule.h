#pragma once

namespace sy {

// Reward amounts in coins built on the remote base unit DVR::RV_REWARD_DEFAULT.
struct RewardRule {
    // The suitcase reward and the phone-booth and VIP tips: the whole part of
    // (restaurant level x 0.5 + 1) x base, in single precision.
    static int LevelReward(int restaurantLevel);
    // The birthday tip: base / 5 in whole coins.
    static int BirthdayTip();
};

}  // namespace sy
