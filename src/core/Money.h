#pragma once

#include <cstdint>

namespace sy {

// Coin arithmetic that saturates at the ends of the stored 32-bit range instead of wrapping: a
// wallet, a running total or a price after many levels must never turn negative by overflow.
struct Money {
    static int Add(int a, int b);
    static int Subtract(int a, int b);
    static int Clamp(std::int64_t amount);
    static int Clamp(double amount);  // NaN counts as 0
    // Coins in the units the player sees; wide enough for any wallet.
    static std::int64_t Shown(int coins, int devisor) { return std::int64_t(coins) * devisor; }
};

}  // namespace sy
