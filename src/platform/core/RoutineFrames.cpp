#include "platform/core/RoutineFrames.h"

#include <new>
#include <utility>

namespace sy {
namespace {

// Sizes are rounded up to a step; frames larger than the last class go straight to the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KB

struct FreeFrame {
    FreeFrame* next;
};

// Plain data, so that it stays readable while a thread (or the program) ends: a routine
// destroyed after the kept frames were given back frees its frame directly.
struct Pool {
    FreeFrame* heads[kClasses + 1];
    std::size_t kept;
    bool closed;
};
thread_local Pool tPool{};

// Gives the kept frames back when the thread ends.
struct Closer {
    bool armed = false;
    ~Closer() {
        for (FreeFrame*& head : tPool.heads)
            while (head)
                ::operator delete(std::exchange(head, head->next));
        tPool.kept = 0;
        tPool.closed = true;
    }
};
thread_local Closer tCloser;

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls > kClasses || tPool.closed) return ::operator new(size);
    FreeFrame* frame = tPool.heads[cls];
    if (!frame) return ::operator new(cls * kStep);
    tPool.heads[cls] = frame->next;
    --tPool.kept;
    return frame;
}

void RoutineFrames::Release(void* memory, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls > kClasses || tPool.closed) {
        ::operator delete(memory);
        return;
    }
    tCloser.armed = true;  // a first use registers the hand-back at the thread's end
    auto* frame = static_cast<FreeFrame*>(memory);
    frame->next = tPool.heads[cls];
    tPool.heads[cls] = frame;
    ++tPool.kept;
}

std::size_t RoutineFrames::keptCount() {
    return tPool.kept;
}

}  // namespace sy
