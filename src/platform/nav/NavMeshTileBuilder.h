#pragma once

#include <memory>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"
#include "platform/physics/Aabb.h"

struct rcCompactHeightfield;
struct rcConfig;

namespace sy {

// Releases tile data made by the mesh builder (until a mesh takes it over).
struct NavTileDataFree {
    void operator()(unsigned char* data) const;
};
using NavTileData = std::unique_ptr<unsigned char, NavTileDataFree>;

// The open space over a tile's floors, before obstacles are cut out of it.
struct NavFloorFieldFree {
    void operator()(rcCompactHeightfield* field) const;
};
using NavFloorField = std::unique_ptr<rcCompactHeightfield, NavFloorFieldFree>;

// The triangles a tile's floors are rasterised from; kept by callers for their room.
struct NavTriangles {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

struct BuiltTile {
    NavTileData data;  // empty: nothing walkable in the tile
    int size = 0;
};

// Turns floors and obstacles into the navigation data of one square tile of the ground plane:
// floors' top faces are rasterised, ledges and low headroom filtered, obstacles cut out, and
// what is left shrunk by the agent radius before it becomes polygons.
class NavMeshTileBuilder {
  public:
    explicit NavMeshTileBuilder(const NavSettings& settings) : settings_(settings) {}

    float tileWorldSize() const { return float(settings_.tileSize) * settings_.cellSize; }
    // Where geometry can change tile (tx, tz): the tile and the border around it.
    Aabb Reach(int tx, int tz) const;
    // A tile is built in two steps. The first depends on the floors only (and is half a
    // build's cost): a tile whose obstacles changed starts again from the second with the
    // floors' field kept from before, which the second leaves as it was. Empty when there is
    // nothing to walk on.
    NavFloorField Floors(int tx, int tz, const NavGeometry& geometry, NavTriangles& room) const;
    BuiltTile Build(int tx, int tz, const NavGeometry& geometry,
                    const rcCompactHeightfield& floors) const;

  private:
    int BorderCells() const;
    rcConfig Config(int tx, int tz, const NavGeometry& geometry) const;

    NavSettings settings_;
};

}  // namespace sy
