#pragma once

// Private to the navigation sources.

#include <cstdint>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshTileBuilder.h"

namespace sy {

// Tiles built before, by what they were built from. A floor lifted and parked again, or a mesh
// made anew from the same level, takes its tiles from here instead of rebuilding them: the
// builder's result depends on nothing but the tile and its geometry. The least recently used
// tiles make room for new ones. The open space over a tile's floors is kept in the same way: a
// tile whose obstacles changed (machines come and go far more often than floors move) is built
// from there.
class NavTileCache {
  public:
    // Room for all entries is taken at once: a rebuild then asks the heap only for what an
    // entry keeps.
    static constexpr size_t kTiles = 64;
    NavTileCache(size_t capacity, size_t fieldCapacity)
        : capacity_(capacity), fieldCapacity_(fieldCapacity) {
        entries_.reserve(capacity_);
        fields_.reserve(fieldCapacity_);
    }

    // A copy of the tile built for exactly this geometry, if one is kept.
    bool Find(int tx, int tz, const NavGeometry& geometry, BuiltTile& out);
    // Keeps a copy of `tile` (its data as it left the builder, before any mesh took it).
    void Keep(int tx, int tz, const NavGeometry& geometry, const BuiltTile& tile);

    size_t size() const { return entries_.size(); }

    // The field kept for exactly these floors, if one is; it stays until the next KeepFloors.
    const rcCompactHeightfield* FindFloors(int tx, int tz, const std::vector<NavFloor>& floors);
    void KeepFloors(int tx, int tz, const std::vector<NavFloor>& floors, NavFloorField field);
    size_t fieldCount() const { return fields_.size(); }

  private:
    struct Entry {
        int tx = 0, tz = 0;
        std::uint64_t hash = 0;
        NavGeometry geometry;
        std::vector<unsigned char> data;  // empty: nothing walkable
        std::uint64_t lastUse = 0;
    };
    struct FieldEntry {
        int tx = 0, tz = 0;
        std::uint64_t hash = 0;
        std::vector<NavFloor> floors;
        NavFloorField field;
        std::uint64_t lastUse = 0;
    };
    static std::uint64_t Hash(int tx, int tz, const NavGeometry& g);
    static std::uint64_t Hash(int tx, int tz, const std::vector<NavFloor>& floors);

    size_t capacity_;
    size_t fieldCapacity_;
    std::vector<Entry> entries_;
    std::vector<FieldEntry> fields_;
    std::uint64_t clock_ = 0;
};

}  // namespace sy
