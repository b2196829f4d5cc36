#pragma once

#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavBuildPool.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshTileBuilder.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavSources.h"
#include "platform/nav/NavTileCache.h"

namespace sy {

class AgentCrowd;
class DetourState;

// The world's navigation mesh and crowd. The mesh is made (Recast, in square tiles) from the
// solid boxes marked walkable, minus the colliders marked as obstacles; Build makes all of it,
// and the first query or agent update builds it if nobody has. Afterwards, every use first
// checks those colliders for any that appeared or went, and crowd steps for any that moved:
// tiles under them are rebuilt, and agents standing on a floor that moved are carried along with
// it. Agents are stepped at the start of each physics step. The mesh has one area, "Walkable",
// bit 0 of an area mask.
class NavigationWorld : public WorldSystem {
  public:
    static constexpr int kAllAreas = -1;
    static constexpr int kWalkableArea = 1;

    // Custom settings: add the system yourself before anything uses navigation.
    explicit NavigationWorld(World& world, NavSettings settings = {});
    ~NavigationWorld() override;
    static NavigationWorld& Of(World& world);

    void Build();
    // The whole mesh is made again at the next use (for flags changed on live colliders).
    void MarkDirty() { fullRebuild_ = true; }
    // Brings the mesh up to date with the colliders it is made of that came or went; those that
    // moved are looked at when the crowd steps (every third frame, and every frame while in
    // motion).
    void Refresh();

    // The walkable point nearest `source` no further than maxDistance; false when none is.
    // The corners of the shortest walkable path from `from` to `to` (both snapped onto the mesh
    // within `reach`), `to`'s snapped point last. False when either end is off the mesh or no
    // path joins them.
    bool CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                       float reach = 2.0f);
    // As CalculatePath, for callers that need only its last corner; never allocates.
    bool PathEnd(glm::vec3 from, glm::vec3 to, glm::vec3& end, float reach = 2.0f);
    bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance,
                        int areaMask = kAllAreas);

    int tileCount() const;
    long long tilesBuilt() const { return tilesBuilt_; }    // builds so far, for tests and logs
    long long tilesReused() const { return tilesReused_; }  // of those, taken from earlier builds
    // Of those built, the ones that started from their floors' field kept from an earlier build.
    long long tilesFromFloors() const { return tilesFromFloors_; }
    const NavSettings& settings() const { return settings_; }
    AgentCrowd& crowd() { return *crowd_; }

    void OnSceneUnload() override { fullRebuild_ = true; }

  private:
    static constexpr int kMaxPathPolys = 256;
    // The path's corners into `corners` (kMaxPathPolys of them at most); 0 when there is none.
    int FindCorners(glm::vec3 from, glm::vec3 to, float reach, float* corners);
    // The mesh polygon nearest `p` within `reach` (0 when none is) and the point on it; the
    // last few answers are kept until the mesh changes, since path searches start from where
    // the avatar stands, to places asked about again and again.
    unsigned NearestPoly(glm::vec3 p, float reach, glm::vec3& nearest);  // a dtPolyRef
    void MeshChanged();
    void UpdateCrowd(double dt);
    void Refresh(NavSources::Watch watch);
    void RebuildAll();
    void RebuildAreas(const std::vector<Aabb>& areas);
    void BuildTiles(const std::vector<std::pair<int, int>>& tiles);
    void BuildMisses(const std::vector<std::pair<int, int>>& tiles, int misses);
    void TilesUnder(const Aabb& area, std::vector<std::pair<int, int>>& out) const;
    static void SortTiles(std::vector<std::pair<int, int>>& tiles);

    World& world_;
    NavSettings settings_;
    NavMeshTileBuilder builder_;
    NavSources sources_;
    NavTileCache tileCache_;
    std::unique_ptr<DetourState> detour_;
    std::unique_ptr<AgentCrowd> crowd_;
    std::set<std::pair<int, int>> tiles_;  // tiles holding mesh
    // A tile to build: its geometry, and what was built from it (or taken from the cache).
    struct TileJob {
        NavGeometry geometry;
        BuiltTile tile;
        bool reused = false;
        const rcCompactHeightfield* floors = nullptr;  // kept from before, if any
        NavFloorField newFloors;                       // made by this build, to keep
        NavTriangles triangles;                        // kept for its room
    };
    // Kept for their room: the last scan's changes, the tiles to build, their jobs.
    NavSources::Changes changes_;
    std::vector<std::pair<int, int>> wanted_;
    std::vector<TileJob> jobs_;
    struct Snapped {
        glm::vec3 point;
        float reach;
        unsigned ref;
        glm::vec3 nearest;
    };
    std::array<Snapped, 8> snapped_{};
    int snappedCount_ = 0, snappedNext_ = 0;
    // The last few PathEnd answers, until the mesh changes: a caller that stands still asks
    // the same again.
    struct Ended {
        glm::vec3 from, to;
        float reach;
        bool found;
        glm::vec3 end;
    };
    std::array<Ended, 8> ended_{};
    int endedCount_ = 0, endedNext_ = 0;
    NavBuildPool pool_;
    bool built_ = false;
    bool fullRebuild_ = false;
    long long tilesBuilt_ = 0;
    long long tilesReused_ = 0;
    long long tilesFromFloors_ = 0;
};

}  // namespace sy
