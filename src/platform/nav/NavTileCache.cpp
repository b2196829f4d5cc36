/*
 * Keeps finished tiles and floor fields in two bounded lists, so that a rebuild can skip work done
 * before. A lookup hashes the tile's coordinates and geometry, scans the list for that hash, then
 * compares the full key. Callers look first and store only after a miss, since storing doesn't
 * check for an equal entry. Both lists stamp their entries from one counter, which picks the entry
 * to overwrite once a list is full.
 */
#include "platform/nav/NavTileCache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

namespace sy {

namespace {
class Fnv {
  public:
    // Works on raw bytes, so 0.0f and -0.0f hash differently; geometries that differ only so miss,
    // which costs a rebuild but never gives a wrong tile.
    void Add(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(glm::vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// The entry to write: a new one while there is room, else the least recently used, whose
// lists are overwritten in place so that a full cache takes nothing more from the heap.
template <class E>
E& Slot(std::vector<E>& entries, size_t capacity) {
    if (entries.size() < capacity) return entries.emplace_back();
    // With room for two and lastUse 5 and 3, the second is overwritten. The list must not be empty
    // here, so callers turn away a capacity of zero first.
    return *std::min_element(entries.begin(), entries.end(),
                             [](const E& a, const E& b) { return a.lastUse < b.lastUse; });
}

void AddFloors(Fnv& h, int tx, int tz, const std::vector<NavFloor>& floors) {
    h.Add(&tx, sizeof tx);
    h.Add(&tz, sizeof tz);
    for (const NavFloor& f : floors) {
        for (glm::vec3 v : f.top)
            h.Add(v);
        h.Add(f.bottom);
    }
}
}  // namespace

std::uint64_t NavTileCache::Hash(int tx, int tz, const std::vector<NavFloor>& floors) {
    Fnv h;
    AddFloors(h, tx, tz, floors);
    return h.value();
}

std::uint64_t NavTileCache::Hash(int tx, int tz, const NavGeometry& g) {
    Fnv h;
    AddFloors(h, tx, tz, g.floors);
    h.Add(-1.0f);  // floors and obstacles apart
    for (const NavObstacle& o : g.obstacles) {
        for (glm::vec3 v : o.footprint)
            h.Add(v);
        h.Add(o.low), h.Add(o.high);
    }
    return h.value();
}

bool NavTileCache::Find(int tx, int tz, const NavGeometry& geometry, BuiltTile& out) {
    std::uint64_t hash = Hash(tx, tz, geometry);
    for (Entry& e : entries_) {
        // The hash only rules entries out cheaply; equal hashes can still collide, so the geometry
        // decides.
        if (e.hash != hash || e.tx != tx || e.tz != tz || !(e.geometry == geometry)) continue;
        e.lastUse = ++clock_;
        out = {};
        // A hit without data: the tile is known to have nothing walkable, and the caller need not
        // build it.
        if (e.data.empty()) return true;
        // Detour's allocator, because the copy is handed on to the mesh while the entry keeps its
        // own bytes.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(e.data.size()), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, e.data.data(), e.data.size());
        out = {NavTileData(data), int(e.data.size())};
        return true;
    }
    return false;
}

void NavTileCache::Keep(int tx, int tz, const NavGeometry& geometry, const BuiltTile& tile) {
    if (capacity_ == 0) return;
    Entry& e = Slot(entries_, capacity_);
    e.tx = tx, e.tz = tz;
    e.hash = Hash(tx, tz, geometry);
    e.geometry = geometry;  // a vector's copy keeps its room when the copy fits
    if (tile.data) {
        e.data.assign(tile.data.get(), tile.data.get() + tile.size);
    } else {
        e.data.clear();
    }
    e.lastUse = ++clock_;
}

const rcCompactHeightfield* NavTileCache::FindFloors(int tx, int tz,
                                                     const std::vector<NavFloor>& floors) {
    std::uint64_t hash = Hash(tx, tz, floors);
    for (FieldEntry& e : fields_) {
        if (e.hash != hash || e.tx != tx || e.tz != tz || e.floors != floors) continue;
        e.lastUse = ++clock_;
        return e.field.get();
    }
    return nullptr;
}

// Overwriting an entry frees its old field, and with it a pointer FindFloors gave out; BuildTiles
// therefore stores fields only after BuildMisses has used them.
void NavTileCache::KeepFloors(int tx, int tz, const std::vector<NavFloor>& floors,
                              NavFloorField field) {
    if (fieldCapacity_ == 0 || !field) return;
    FieldEntry& e = Slot(fields_, fieldCapacity_);
    e.tx = tx, e.tz = tz;
    e.hash = Hash(tx, tz, floors);
    e.floors = floors;
    e.field = std::move(field);
    e.lastUse = ++clock_;
}

}  // namespace sy
