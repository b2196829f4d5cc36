/*
 * Builds one navigation tile in two steps that share their settings. Floors turns the floor boxes
 * into triangles, rasterises and filters them, and yields a compact field of open space. Build
 * copies that field, cuts obstacles out, shrinks the rest, and takes it through regions, contours
 * and polygons to packed Detour data. A step that fails, or finds nothing to work on, ends the
 * build with an empty result.
 */
#include "platform/nav/NavMeshTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/log/Log.h"

namespace sy {

// The bytes come from Detour's allocator, so they must go back through dtFree, whichever
// allocation functions are installed.
void NavTileDataFree::operator()(unsigned char* data) const {
    dtFree(data);
}

void NavFloorFieldFree::operator()(rcCompactHeightfield* field) const {
    rcFreeCompactHeightfield(field);
}

namespace {

class LogContext : public rcContext {
  public:
    // Logging stays on for the errors and warnings passed on below; timing is switched off as
    // nothing here reads it.
    LogContext() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A negative length would become a huge size_t, so it is clamped to give an empty text.
        std::string_view text(msg, size_t(std::max(0, len)));
        if (category == RC_LOG_ERROR) Log::Error("Navigation mesh: {}", text);
        if (category == RC_LOG_WARNING) Log::Warn("Navigation mesh: {}", text);
    }
};

// The free function is part of the type, so the deleter holds no state and each early return
// releases what was allocated so far.
template <class T, void (*Free)(T*)>
struct RcFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RcFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Top faces walkable; bottom faces solid, so that the space under a floor has a ceiling.
void AddFloor(NavTriangles& t, const NavFloor& f) {
    // Indices are shared by all floors: each adds 8 vertices (24 floats), so the second floor's
    // faces start at 8.
    int base = int(t.verts.size() / 3);
    for (glm::vec3 v : f.top)
        t.verts.insert(t.verts.end(), {v.x, v.y, v.z});
    for (glm::vec3 v : f.top)
        t.verts.insert(t.verts.end(), {v.x, f.bottom, v.z});
    // Corners 0 to 3 are the top and 4 to 7 the bottom below them. The bottom triangles are wound
    // the other way round, and the first two faces alone are marked walkable.
    const int faces[4][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            t.tris.push_back(base + faces[i][k]);
        t.areas.push_back(i < 2 ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
}

rcConfig MakeConfig(const NavSettings& s, int border) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells here, and rounding goes to the strict side: height and radius up,
    // climb down. A radius of 0.5 with cells of 0.2 is 2.5, kept as 3 cells; a climb of 0.4 at
    // 0.05 is 8.
    c.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = int(12.0f / s.cellSize);
    c.maxSimplificationError = 1.3f;
    // Region sizes are areas in cells: 64 cells of 0.2 by 0.2 cover 2.56 square units.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    // Detour accepts no polygons with more vertices than this, so the mesh must be made within its
    // limit.
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = s.cellSize * 6.0f;
    c.detailSampleMaxError = s.cellHeight;
    c.tileSize = s.tileSize;
    c.borderSize = border;
    // The border lies on both sides: 64 cells with a border of 6 give a field 76 cells wide.
    c.width = c.height = s.tileSize + 2 * border;
    return c;
}

// Without a floor the range stays inverted, from infinity down to minus infinity, so usable bounds
// need at least one.
void HeightRange(const NavGeometry& g, float& low, float& high) {
    low = std::numeric_limits<float>::infinity();
    high = -low;
    for (const NavFloor& f : g.floors) {
        low = std::min(low, f.bottom);
        high = std::max(high, f.top[0].y);
    }
}

// The heightfield of open space above the floors.
CompactHeightfield FloorSpace(rcContext& ctx, const rcConfig& cfg, const NavGeometry& g,
                              NavTriangles& t) {
    Heightfield hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    t.verts.clear(), t.tris.clear(), t.areas.clear();
    for (const NavFloor& f : g.floors)
        AddFloor(t, f);
    if (!rcRasterizeTriangles(&ctx, t.verts.data(), int(t.verts.size() / 3), t.tris.data(),
                              t.areas.data(), int(t.areas.size()), *hf, cfg.walkableClimb))
        return nullptr;
    // This filter can make spans walkable again, while the next two only take walkable ones away.
    // It has to run first, or it could bring back ledges they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return nullptr;
    return chf;
}

// A field as it was when made (later steps add distances and regions to it).
CompactHeightfield Copy(const rcCompactHeightfield& f) {
    CompactHeightfield c(rcAllocCompactHeightfield());
    if (!c) return nullptr;
    c->width = f.width;
    c->height = f.height;
    c->spanCount = f.spanCount;
    c->walkableHeight = f.walkableHeight;
    c->walkableClimb = f.walkableClimb;
    c->borderSize = f.borderSize;
    c->maxDistance = f.maxDistance;
    c->maxRegions = f.maxRegions;
    rcVcopy(c->bmin, f.bmin);
    rcVcopy(c->bmax, f.bmax);
    c->cs = f.cs;
    c->ch = f.ch;
    auto copy = [](auto*& to, const auto* from, size_t n) {
        using T = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<decltype(to)>>>;
        // At least one element is allocated even for an empty array, so null can only mean that
        // memory ran out.
        to = static_cast<T*>(rcAlloc(sizeof(T) * std::max<size_t>(n, 1), RC_ALLOC_PERM));
        if (to && n) std::memcpy(to, from, sizeof(T) * n);
        return to != nullptr;
    };
    size_t cells = size_t(f.width) * size_t(f.height), spans = size_t(f.spanCount);
    // On failure the arrays already copied are freed along with the field that holds them.
    if (!copy(c->cells, f.cells, cells) || !copy(c->spans, f.spans, spans) ||
        !copy(c->areas, f.areas, spans))
        return nullptr;
    if (f.dist && !copy(c->dist, f.dist, spans)) return nullptr;
    return c;
}

// The open space with walls and obstacles kept away from.
bool CutOut(rcContext& ctx, const rcConfig& cfg, const NavSettings& s, const NavGeometry& g,
            rcCompactHeightfield& chf) {
    for (const NavObstacle& o : g.obstacles) {
        float verts[12];
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                verts[i * 3 + k] = o.footprint[size_t(i)][k];
        // Floors within a head's height below the obstacle are blocked too; a floor level
        // with its top (one resting on it) is not.
        rcMarkConvexPolyArea(&ctx, verts, 4, o.low - s.agentHeight, o.high - s.cellHeight,
                             RC_NULL_AREA, chf);
    }
    // Shrinking comes after the obstacles are marked, so the agent's radius is kept from them as
    // well as from the floors' edges.
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf);
}

BuiltTile Pack(const rcPolyMesh& pm, const rcPolyMeshDetail& dm, const NavSettings& s, int tx,
               int tz) {
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    // These three are in world units, unlike the cell counts in rcConfig; the vertices are still
    // in cells, which is why cs and ch are passed too.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        Log::Error("Navigation mesh: tile {},{} could not be packed", tx, tz);
        return {};
    }
    // Ownership of Detour's buffer passes to the result here.
    return {NavTileData(data), size};
}

}  // namespace

int NavMeshTileBuilder::BorderCells() const {
    return int(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;
}

Aabb NavMeshTileBuilder::Reach(int tx, int tz) const {
    float w = tileWorldSize();
    float pad = float(BorderCells()) * settings_.cellSize;
    constexpr float kFar = 1e6f;
    return {{float(tx) * w - pad, -kFar, float(tz) * w - pad},
            {float(tx + 1) * w + pad, kFar, float(tz + 1) * w + pad}};
}

rcConfig NavMeshTileBuilder::Config(int tx, int tz, const NavGeometry& geometry) const {
    rcConfig cfg = MakeConfig(settings_, BorderCells());
    Aabb reach = Reach(tx, tz);
    float low, high;
    HeightRange(geometry, low, high);
    // The field needs room above the highest floor for an agent's headroom; the extra unit at
    // either end keeps floors off its limits.
    const float bmin[3] = {reach.min.x, low - 1.0f, reach.min.z};
    const float bmax[3] = {reach.max.x, high + settings_.agentHeight + 1.0f, reach.max.z};
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    return cfg;
}

NavFloorField NavMeshTileBuilder::Floors(int tx, int tz, const NavGeometry& geometry,
                                         NavTriangles& room) const {
    if (geometry.empty()) return nullptr;
    LogContext ctx;
    // The two pointer types differ only in their deleters, which free alike, so ownership is
    // released from one and taken by the other; a null stays null.
    return NavFloorField(FloorSpace(ctx, Config(tx, tz, geometry), geometry, room).release());
}

BuiltTile NavMeshTileBuilder::Build(int tx, int tz, const NavGeometry& geometry,
                                    const rcCompactHeightfield& floors) const {
    if (geometry.empty()) return {};
    LogContext ctx;
    rcConfig cfg = Config(tx, tz, geometry);
    // Cutting, shrinking and region building write into the field, so they work on a copy and the
    // caller's can serve again with other obstacles.
    CompactHeightfield chf = Copy(floors);
    // The order matters: the distance field measures what is left after cutting, and regions grow
    // from those distances.
    if (!chf || !CutOut(ctx, cfg, settings_, geometry, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return {};
    // No contours means nothing walkable is left, so the tile comes back empty without a log
    // message from here.
    if (cset->nconts == 0) return {};
    PolyMesh pm(rcAllocPolyMesh());
    PolyMeshDetail dm(rcAllocPolyMeshDetail());
    if (!pm || !dm || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm) ||
        !rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dm))
        return {};
    if (pm->npolys == 0) return {};
    for (int i = 0; i < pm->npolys; ++i) {
        // The flag must be worked out before the area is overwritten. Detour's standard filter
        // passes a polygon only if it shares a flag bit with the filter, so 0 shuts it out; area 0
        // corresponds to mask bit 1.
        pm->flags[i] = pm->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        pm->areas[i] = 0;
    }
    return Pack(*pm, *dm, settings_, tx, tz);
}

}  // namespace sy
