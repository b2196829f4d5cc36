#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/Aabb.h"

namespace sy {

// A uniform grid over the ground plane (x, z) whose cells hash into buckets. It is rebuilt from
// scratch each time (a counting sort of cell entries), so that a rebuild costs time linear in
// the number of items and, once warm, allocates nothing. Items spanning too many cells go to a
// short list that every query visits. Queries may report an item twice or report items of
// other cells that share a bucket: callers test bounds and skip repeats themselves.
class SpatialGrid {
  public:
    void Begin(float cellSize, int maxCellsPerItem);
    void Add(int item, const Aabb& bounds);
    void Finish();

    float cellSize() const { return cellSize_; }
    int Cell(float coordinate) const {
        // floor, without the library call it costs on the baseline instruction set
        float c = std::clamp(coordinate / cellSize_, -1.0e9f, 1.0e9f);
        int i = int(c);
        return i - int(float(i) > c);
    }
    const std::vector<int>& largeItems() const { return large_; }
    // The cells holding grid items (not the large ones); empty when nothing was added.
    bool empty() const { return minCell_[0] > maxCell_[0]; }
    int minCell(int axis) const { return minCell_[axis]; }
    int maxCell(int axis) const { return maxCell_[axis]; }

    template <class F>
    void ForEachInCell(int cx, int cz, F&& f) const {
        if (items_.empty()) return;
        std::uint32_t b = Bucket(cx, cz);
        for (std::uint32_t i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i)
            f(items_[i]);
    }

    // Items of the cells under the box, then the large items.
    template <class F>
    void ForEachNear(const Aabb& box, F&& f) const {
        ForEachIndexNear(box, [&](int item, const Aabb&) { f(item); });
    }
    // Only those whose bounds, as added, overlap the box: a caller whose items keep their
    // bounds while in the grid need not look at the others.
    template <class F>
    void ForEachOverlapping(const Aabb& box, F&& f) const {
        ForEachIndexNear(box, [&](int item, const Aabb& bounds) {
            if (bounds.Overlaps(box)) f(item);
        });
    }

  private:
    template <class F>
    void ForEachIndexNear(const Aabb& box, F&& f) const {
        int x0 = Cell(box.min.x), x1 = Cell(box.max.x);
        int z0 = Cell(box.min.z), z1 = Cell(box.max.z);
        if (!empty()) {
            x0 = std::max(x0, minCell_[0]);
            x1 = std::min(x1, maxCell_[0]);
            z0 = std::max(z0, minCell_[1]);
            z1 = std::min(z1, maxCell_[1]);
        }
        if (std::int64_t(x1 - x0 + 1) * (z1 - z0 + 1) > std::int64_t(items_.size())) {
            for (size_t i = 0; i < items_.size(); ++i)
                f(items_[i], bounds_[i]);
        } else {
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z) {
                    if (items_.empty()) continue;
                    std::uint32_t b = Bucket(x, z);
                    for (std::uint32_t i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i)
                        f(items_[i], bounds_[i]);
                }
        }
        for (size_t i = 0; i < large_.size(); ++i)
            f(large_[i], largeBounds_[i]);
    }

    struct Entry {
        std::uint32_t bucket;
        int pending;
    };
    std::uint32_t Bucket(int cx, int cz) const;

    float cellSize_ = 4.0f;
    int maxCellsPerItem_ = 64;
    std::uint32_t bucketMask_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> cursor_;
    std::vector<int> items_;
    std::vector<Aabb> bounds_;  // of items_
    std::vector<int> large_;
    std::vector<Aabb> largeBounds_;
    int minCell_[2] = {1, 1};
    int maxCell_[2] = {0, 0};
    struct Pending {
        int item;
        int x0, x1, z0, z1;
        Aabb bounds;
    };
    std::vector<Pending> pending_;
};

}  // namespace sy
