#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <utility>
#include <vector>

namespace sy {

// A seedable, deterministic random stream. The mapping from raw bits to ranges is our own, so
// that the same seed gives the same draws with any standard library.
class RandomStream {
  public:
    explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    std::uint64_t NextBits() { return engine_(); }
    // [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1] inclusive.
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();

    // Uniformly random permutation (Fisher-Yates).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = int(items.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            using std::swap;
            swap(items[size_t(i)], items[size_t(j)]);
        }
    }

  private:
    std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound)
    std::mt19937_64 engine_;
};

}  // namespace sy
