#pragma once

// Private to the navigation sources: the Detour objects behind the world's navigation.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/nav/NavMeshTileBuilder.h"
#include "platform/nav/NavSettings.h"

namespace sy {

struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// The tiled mesh, a query object on it and the crowd that walks it. Tiles come and go; the
// three objects live as long as the world's navigation.
class DetourState {
  public:
    explicit DetourState(const NavSettings& settings);

    bool ok() const { return ok_; }
    dtNavMesh& mesh() { return *mesh_; }
    const dtNavMeshQuery& query() const { return *query_; }
    // For the searches that keep state in the query object (its small node pool).
    dtNavMeshQuery& scratchQuery() { return *query_; }
    dtCrowd& crowd() { return *crowd_; }
    // The crowd's agent in slot `idx` (a valid one): its agents lie in one array, which the
    // crowd's own lookup, a call into the library, only checks the index against.
    dtCrowdAgent& agent(int idx) { return slots_[idx]; }
    const dtQueryFilter& filter() const { return filter_; }
    int tileCount() const { return tileCount_; }
    int crowdCapacity() const { return crowdCapacity_; }

    // A fresh, empty crowd with room for `capacity` agents in place of the old one (whose
    // agents are gone with it).
    bool ResizeCrowd(int capacity);

    // Puts the tile's new data in place of its old one (none: the tile is removed).
    void ReplaceTile(int tx, int tz, BuiltTile tile);

  private:
    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    dtCrowdAgent* slots_ = nullptr;  // the crowd's
    dtQueryFilter filter_;
    float maxAgentRadius_ = 0.0f;
    int tileCount_ = 0;
    int crowdCapacity_ = 0;
    bool ok_ = false;
};

}  // namespace sy
