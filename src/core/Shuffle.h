#pragma once

#include <iterator>
#include <utility>

#include "platform/core/World.h"

namespace sy {

// Shuffles any indexable list in place with the game's random stream: for each index i from the
// front, swap it with a uniformly drawn index in [i, count). Same seed, same order.
template <class List>
void Shuffle(List& list) {
    const int count = int(std::size(list));
    for (int i = 0; i < count - 1; ++i) {
        int j = Random::Range(i, count);
        using std::swap;
        swap(list[i], list[j]);
    }
}

}  // namespace sy
