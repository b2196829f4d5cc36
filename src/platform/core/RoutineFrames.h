#pragma once

#include <cstddef>

namespace sy {

// Memory for routine (coroutine) frames. A game starts the same few routines over and over (an
// order built for each customer, a payment for each sale), so freed frames are kept by size and
// handed out again: starting a routine allocates only while the number running at once grows.
// Each thread keeps its own frames.
class RoutineFrames {
  public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
    // Frames kept for reuse on this thread; for tests.
    static std::size_t keptCount();
};

}  // namespace sy
