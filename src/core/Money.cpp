/*
 * Sums and differences are formed in 64 bits, where two ints cannot overflow, then cut to the int
 * range: 2147483647 + 1 stays 2147483647.
 */
#include "core/Money.h"

#include <cmath>
#include <limits>

namespace sy {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<int>::max();
constexpr std::int64_t kMin = std::numeric_limits<int>::min();
}  // namespace

int Money::Add(int a, int b) {
    return Clamp(std::int64_t(a) + b);
}

int Money::Subtract(int a, int b) {
    return Clamp(std::int64_t(a) - b);
}

int Money::Clamp(std::int64_t amount) {
    if (amount > kMax) return int(kMax);
    if (amount < kMin) return int(kMin);
    return int(amount);
}

int Money::Clamp(double amount) {
    // NaN fails both range tests below, and converting it to int is undefined.
    if (std::isnan(amount)) return 0;
    if (amount >= double(kMax)) return int(kMax);
    if (amount <= double(kMin)) return int(kMin);
    return int(amount);
}

}  // namespace sy
