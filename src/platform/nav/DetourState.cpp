/*
 * Sets up the tiled mesh, then the query and the crowd that are initialised from it, and swaps
 * single tiles while they live. The constructor records in ok_ whether all three worked, and
 * ReplaceTile does nothing without it. ResizeCrowd can run again later, and its new crowd starts
 * without agents.
 */
#include "platform/nav/DetourState.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace sy {

DetourState::DetourState(const NavSettings& s)
    : mesh_(dtAllocNavMesh()), query_(dtAllocNavMeshQuery()), maxAgentRadius_(s.maxAgentRadius) {
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = float(s.tileSize) * s.cellSize;
    params.maxTiles = s.maxTiles;
    params.maxPolys = s.maxPolysPerTile;
    // The chain stops at the first failure, so nothing is initialised from a missing mesh. Slots
    // are clamped: 50 asked for with maxAgents 20 gives 20, and 0 gives 1.
    ok_ = mesh_ && query_ && dtStatusSucceed(mesh_->init(&params)) &&
          dtStatusSucceed(query_->init(mesh_.get(), 4096)) &&
          ResizeCrowd(std::clamp(s.firstAgentSlots, 1, std::max(1, s.maxAgents)));
    if (!ok_)
        Log::Error("Navigation: the mesh could not be set up (tiles {} × polygons {})", s.maxTiles,
                   s.maxPolysPerTile);
    filter_.setIncludeFlags(1);
    filter_.setExcludeFlags(0);
}

bool DetourState::ResizeCrowd(int capacity) {
    std::unique_ptr<dtCrowd, DetourFree> crowd(dtAllocCrowd());
    // Failing here leaves the old crowd, its slots and its capacity in place.
    if (!crowd || !crowd->init(capacity, maxAgentRadius_, mesh_.get())) return false;
    // Medium-quality velocity sampling: the crowd's default samples deeper than a restaurant's
    // walkers need, at several times the cost.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    crowd_ = std::move(crowd);
    slots_ = crowd_->getEditableAgent(0);
    crowdCapacity_ = capacity;
    return true;
}

void DetourState::ReplaceTile(int tx, int tz, BuiltTile tile) {
    if (!ok_) return;
    // The old tile has to go first, since addTile refuses a position that is still occupied.
    if (dtTileRef old = mesh_->getTileRefAt(tx, tz, 0)) {
        mesh_->removeTile(old, nullptr, nullptr);
        --tileCount_;
    }
    if (!tile.data) return;
    dtStatus status = mesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
        Log::Error("Navigation: tile {},{} could not be added (more than {} tiles?)", tx, tz,
                   mesh_->getMaxTiles());
        return;
    }
    tile.data.release();  // the mesh owns it now
    ++tileCount_;
}

}  // namespace sy
