/*
 * Turns raw 64-bit engine output into bounded integers, floats and points, with every draw
 * advancing the one engine.
 */
#include "platform/core/RandomStream.h"

namespace sy {

// The limit is a multiple of bound, so each remainder is equally likely: for bound 10 it is
// UINT64_MAX - 5. A bound of 0 would divide by zero.
std::uint64_t RandomStream::Below(std::uint64_t bound) {
    // Rejection keeps the draw unbiased.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return r % bound;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the difference can overflow int, as from INT_MIN to INT_MAX.
    auto span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    return int(std::int64_t(minInclusive) + std::int64_t(Below(span)));
}

float RandomStream::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return float(engine_() >> 40) / float((1u << 24) - 1);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 RandomStream::InsideUnitSphere() {
    // Redrawing points outside the sphere keeps the density even, at a varying number of draws.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 RandomStream::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace sy
