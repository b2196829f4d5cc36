#include "platform/nav/NavScratch.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>

namespace sy {

namespace {
constexpr std::size_t kAlign = 16;
constexpr std::size_t kFirstBlock = 256 * 1024;

// The scratch the calling thread builds with, if any.
thread_local NavScratch* tScratch = nullptr;

void* Allocate(std::size_t size) {
    if (tScratch) return tScratch->Allocate(size);
    return std::malloc(size);
}
void Free(void* p) {
    if (!p || (tScratch && tScratch->Owns(p))) return;
    std::free(p);
}
void* RecastAllocate(size_t size, rcAllocHint) {
    return Allocate(size);
}
void* DetourAllocate(size_t size, dtAllocHint hint) {
    // A tile's data goes to the mesh, which frees it when the tile goes.
    return hint == DT_ALLOC_PERM ? std::malloc(size) : Allocate(size);
}

// The libraries' defaults are malloc and free, so memory they gave out before still goes back
// the same way.
void InstallOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        rcAllocSetCustom(RecastAllocate, Free);
        dtAllocSetCustom(DetourAllocate, Free);
    });
}
}  // namespace

NavScratch::Use::Use(NavScratch& scratch) : outer_(tScratch) {
    InstallOnce();
    tScratch = &scratch;
}

NavScratch::Use::~Use() {
    tScratch->Reset();
    tScratch = outer_;
}

NavScratch::Pause::Pause() : paused_(tScratch) {
    tScratch = nullptr;
}

NavScratch::Pause::~Pause() {
    tScratch = paused_;
}

void* NavScratch::Allocate(std::size_t size) {
    size = (std::max<std::size_t>(size, 1) + kAlign - 1) / kAlign * kAlign;
    wanted_ += size;
    while (block_ < blocks_.size() && used_ + size > blocks_[block_].size) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        std::size_t last = blocks_.empty() ? kFirstBlock / 2 : blocks_.back().size;
        std::size_t room = std::max(size, 2 * last);
        // new[] of std::byte is aligned for any fundamental type, kAlign included.
        blocks_.push_back({std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[room]), room});
        if (!blocks_.back().data) {
            blocks_.pop_back();
            return nullptr;
        }
        used_ = 0;
    }
    std::byte* p = blocks_[block_].data.get() + used_;
    used_ += size;
    return p;
}

bool NavScratch::Owns(const void* p) const {
    auto* b = static_cast<const std::byte*>(p);
    return std::any_of(blocks_.begin(), blocks_.end(), [&](const Block& block) {
        return std::less_equal<>()(block.data.get(), b) &&
               std::less<>()(b, block.data.get() + block.size);
    });
}

void NavScratch::Reset() {
    if (blocks_.size() > 1) {
        // One block that holds what the build took: the next one like it needs no more.
        std::size_t room = std::max(wanted_, capacity());
        blocks_.clear();
        blocks_.push_back({std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[room]), room});
        if (!blocks_.back().data) blocks_.clear();
    }
    block_ = used_ = wanted_ = 0;
}

std::size_t NavScratch::capacity() const {
    std::size_t sum = 0;
    for (const Block& b : blocks_)
        sum += b.size;
    return sum;
}

}  // namespace sy
