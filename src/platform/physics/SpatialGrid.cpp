/*
 * Rebuilds the grid in three steps that must run in order. Begin sets the cell size that Add needs
 * to turn bounds into cell ranges, and Finish lays the collected items out by bucket. Between
 * Begin and Finish the bucket arrays still hold the previous build, so queries must wait for
 * Finish.
 */
#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace sy {

void SpatialGrid::Begin(float cellSize, int maxCellsPerItem) {
    cellSize_ = cellSize > 0.0f ? cellSize : 1.0f;
    maxCellsPerItem_ = std::max(1, maxCellsPerItem);
    pending_.clear();
    large_.clear();
    largeBounds_.clear();
    // A minimum above the maximum marks the range as empty, which is what empty() tests.
    minCell_[0] = minCell_[1] = 1;
    maxCell_[0] = maxCell_[1] = 0;
}

void SpatialGrid::Add(int item, const Aabb& b) {
    Pending p{item, Cell(b.min.x), Cell(b.max.x), Cell(b.min.z), Cell(b.max.z), b};
    // Cell clamps to a billion either way, so a span is at most 2,000,000,001 and still fits an
    // int; only the product needs 64 bits.
    if (std::int64_t(p.x1 - p.x0 + 1) * (p.z1 - p.z0 + 1) > maxCellsPerItem_) {
        large_.push_back(item);
        largeBounds_.push_back(b);
        return;
    }
    // The first item replaces the 1..0 marker; merging with it would stretch cells 5..6 to 1..6.
    if (pending_.empty() && empty()) {
        minCell_[0] = p.x0, maxCell_[0] = p.x1, minCell_[1] = p.z0, maxCell_[1] = p.z1;
    } else {
        minCell_[0] = std::min(minCell_[0], p.x0), maxCell_[0] = std::max(maxCell_[0], p.x1);
        minCell_[1] = std::min(minCell_[1], p.z0), maxCell_[1] = std::max(maxCell_[1], p.z1);
    }
    pending_.push_back(p);
}

std::uint32_t SpatialGrid::Bucket(int cx, int cz) const {
    std::uint32_t h = std::uint32_t(cx) * 73856093u ^ std::uint32_t(cz) * 19349663u;
    return h & bucketMask_;
}

void SpatialGrid::Finish() {
    entries_.clear();
    size_t count = 0;
    for (const Pending& p : pending_)
        count += size_t(p.x1 - p.x0 + 1) * size_t(p.z1 - p.z0 + 1);
    std::uint32_t buckets = 16;
    // A power of two lets the mask replace a modulo: 10 cell entries give 32 buckets.
    while (buckets < 2 * count)
        buckets <<= 1;
    bucketMask_ = buckets - 1;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        for (int x = p.x0; x <= p.x1; ++x)
            for (int z = p.z0; z <= p.z1; ++z)
                entries_.push_back({Bucket(x, z), int(i)});
    }
    bucketStart_.assign(buckets + 1, 0);
    for (const Entry& e : entries_)
        ++bucketStart_[e.bucket + 1];
    // Running sums turn counts into starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (std::uint32_t b = 0; b < buckets; ++b)
        bucketStart_[b + 1] += bucketStart_[b];
    items_.resize(entries_.size());
    bounds_.resize(entries_.size());
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const Entry& e : entries_) {
        const std::uint32_t at = cursor_[e.bucket]++;
        items_[at] = pending_[size_t(e.pending)].item;
        bounds_[at] = pending_[size_t(e.pending)].bounds;
    }
}

}  // namespace sy
