#include "platform/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/nav/AgentCrowd.h"
#include "platform/nav/DetourState.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

namespace {
// Keeps the nearest point of the polygons a search box touches.
class NearestPoint : public dtPolyQuery {
  public:
    NearestPoint(const dtNavMeshQuery& q, glm::vec3 from) : query_(q), from_(from) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float p[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &from_.x, p, nullptr))) continue;
            float d = glm::distance(from_, glm::vec3(p[0], p[1], p[2]));
            if (d < distance) distance = d, point = {p[0], p[1], p[2]};
        }
    }
    float distance = std::numeric_limits<float>::infinity();
    glm::vec3 point{0.0f};

  private:
    const dtNavMeshQuery& query_;
    glm::vec3 from_;
};
}  // namespace

NavigationWorld::NavigationWorld(World& world, NavSettings settings)
    : world_(world),
      settings_(settings),
      builder_(settings),
      detour_(std::make_unique<DetourState>(settings)),
      crowd_(std::make_unique<AgentCrowd>(*detour_, settings)) {
    PhysicsWorld::Of(world).AddBeforeTriggers([this](double dt) { UpdateCrowd(dt); });
}

NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Of(World& world) {
    if (auto* nav = world.GetSystem<NavigationWorld>()) return *nav;
    return world.AddSystem<NavigationWorld>(world);
}

int NavigationWorld::tileCount() const {
    return detour_->tileCount();
}

void NavigationWorld::Build() {
    fullRebuild_ = true;
    Refresh();
}

void NavigationWorld::Refresh() {
    Refresh(false);
}

void NavigationWorld::Refresh(bool watchMotion) {
    if (!detour_->ok()) return;
    if (!built_ || fullRebuild_) {
        RebuildAll();
        return;
    }
    sources_.Scan(PhysicsWorld::Of(world_), world_.time().frameCount, watchMotion, changes_);
    if (!changes_.any()) return;
    crowd_->CarryOn(changes_.floorMoves);
    RebuildAreas(changes_.areas);
}

void NavigationWorld::RebuildAll() {
    sources_.Scan(PhysicsWorld::Of(world_), world_.time().frameCount, true, changes_);
    sources_.SettleAll(changes_);
    if (built_) crowd_->CarryOn(changes_.floorMoves);
    for (auto [x, z] : tiles_)
        detour_->ReplaceTile(x, z, {});
    tiles_.clear();
    wanted_.clear();
    if (!sources_.empty()) TilesUnder(sources_.FloorBounds(), wanted_);
    SortTiles(wanted_);
    for (auto [x, z] : wanted_)
        BuildTile(x, z);
    built_ = true;
    fullRebuild_ = false;
}

void NavigationWorld::RebuildAreas(const std::vector<Aabb>& areas) {
    wanted_.clear();
    for (const Aabb& a : areas)
        TilesUnder(a, wanted_);
    SortTiles(wanted_);
    for (auto [x, z] : wanted_)
        BuildTile(x, z);
}

void NavigationWorld::SortTiles(std::vector<std::pair<int, int>>& tiles) {
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
}

void NavigationWorld::TilesUnder(const Aabb& area, std::vector<std::pair<int, int>>& out) const {
    if (area.min.x > area.max.x || area.min.z > area.max.z) return;
    // A tile's border reaches this far beyond it, so changes there matter to it too.
    float pad =
        float(std::ceil(settings_.agentRadius / settings_.cellSize) + 3) * settings_.cellSize;
    float w = builder_.tileWorldSize();
    int x0 = int(std::floor((area.min.x - pad) / w)), x1 = int(std::floor((area.max.x + pad) / w));
    int z0 = int(std::floor((area.min.z - pad) / w)), z1 = int(std::floor((area.max.z + pad) / w));
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            out.push_back({x, z});
}

void NavigationWorld::BuildTile(int tx, int tz) {
    sources_.GeometryIn(builder_.Reach(tx, tz), geometry_);
    BuiltTile tile;
    if (tileCache_.Find(tx, tz, geometry_, tile)) {
        ++tilesReused_;
    } else {
        tile = builder_.Build(tx, tz, geometry_);
        tileCache_.Keep(tx, tz, geometry_, tile);
    }
    bool has = tile.data != nullptr;
    detour_->ReplaceTile(tx, tz, std::move(tile));
    if (has) {
        tiles_.insert({tx, tz});
    } else {
        tiles_.erase({tx, tz});
    }
    ++tilesBuilt_;
}

void NavigationWorld::UpdateCrowd(double dt) {
    Refresh(true);
    crowd_->Update(float(dt));
}

bool NavigationWorld::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance,
                                     int areaMask) {
    hit = NavMeshHit{};
    Refresh();
    if ((areaMask & kWalkableArea) == 0 || !(maxDistance >= 0.0f) || detour_->tileCount() == 0)
        return false;
    glm::vec3 reach(std::min(maxDistance, 1e6f));
    NearestPoint nearest(detour_->query(), source);
    detour_->query().queryPolygons(&source.x, &reach.x, &detour_->filter(), &nearest);
    if (nearest.distance > maxDistance) return false;
    hit = {true, nearest.point, nearest.distance, kWalkableArea};
    return true;
}

bool NavigationWorld::CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners,
                                    float reach) {
    corners.clear();
    float straight[kMaxPathPolys * 3];
    int n = FindCorners(from, to, reach, straight);
    for (int i = 0; i < n; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return n > 0;
}

bool NavigationWorld::PathEnd(glm::vec3 from, glm::vec3 to, glm::vec3& end, float reach) {
    float straight[kMaxPathPolys * 3];
    int n = FindCorners(from, to, reach, straight);
    if (n > 0) end = {straight[n * 3 - 3], straight[n * 3 - 2], straight[n * 3 - 1]};
    return n > 0;
}

int NavigationWorld::FindCorners(glm::vec3 from, glm::vec3 to, float reach, float* corners) {
    Refresh();
    if (detour_->tileCount() == 0) return 0;
    const dtNavMeshQuery& q = detour_->query();
    const float extents[3] = {reach, reach, reach};
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (dtStatusFailed(
            q.findNearestPoly(&from.x, extents, &detour_->filter(), &startRef, &start.x)) ||
        !startRef)
        return 0;
    if (dtStatusFailed(q.findNearestPoly(&to.x, extents, &detour_->filter(), &endRef, &end.x)) ||
        !endRef)
        return 0;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, &start.x, &end.x, &detour_->filter(), polys,
                                  &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return 0;
    // A partial path (the goal unreachable) ends short of it; refuse it.
    if (polys[polyCount - 1] != endRef) return 0;
    int cornerCount = 0;
    if (dtStatusFailed(q.findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr,
                                          nullptr, &cornerCount, kMaxPathPolys)))
        return 0;
    return cornerCount;
}

}  // namespace sy
