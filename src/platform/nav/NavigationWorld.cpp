#include "platform/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <DetourCommon.h>

#include "platform/nav/AgentCrowd.h"
#include "platform/nav/DetourState.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

static_assert(std::is_same_v<dtPolyRef, unsigned>, "NearestPoly hands out polygon refs");

namespace {
// How far `p` is from the box round a polygon's corners, along the ground: its nearest point
// lies over the polygon's outline, so it is no nearer than that.
float OutlineDistance(const dtMeshTile& tile, const dtPoly& poly, glm::vec3 p) {
    const float* v = &tile.verts[poly.verts[0] * 3];
    float x0 = v[0], x1 = v[0], z0 = v[2], z1 = v[2];
    for (int j = 1; j < poly.vertCount; ++j) {
        v = &tile.verts[poly.verts[j] * 3];
        x0 = std::min(x0, v[0]), x1 = std::max(x1, v[0]);
        z0 = std::min(z0, v[2]), z1 = std::max(z1, v[2]);
    }
    float dx = std::max({x0 - p.x, p.x - x1, 0.0f});
    float dz = std::max({z0 - p.z, p.z - z1, 0.0f});
    return std::sqrt(dx * dx + dz * dz);
}

// Keeps the nearest point of the polygons a search box touches.
class NearestPoint : public dtPolyQuery {
  public:
    NearestPoint(const dtNavMeshQuery& q, glm::vec3 from) : query_(q), from_(from) {}
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            // One whose outline is farther than the nearest found so far (by more than
            // rounding) cannot be nearer.
            if (distance < std::numeric_limits<float>::infinity() &&
                OutlineDistance(*tile, *polys[i], from_) > distance + 1e-3f)
                continue;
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

// Detour's nearest polygon, found as its own search finds it (a point over a polygon within
// climbing height of it counts as on it), passing over polygons whose outline is farther than
// the nearest found so far (by more than rounding).
// Away from every edge of the polygon: no other polygon of its floor overlaps it there, and
// one of another floor is a head's height away.
bool ClearOfEdges(const dtMeshTile& tile, const dtPoly& poly, glm::vec3 p) {
    constexpr float kClear = 1e-3f;  // far more than Detour's rounding
    float verts[DT_VERTS_PER_POLYGON * 3];
    float edgeDist[DT_VERTS_PER_POLYGON], edgeT[DT_VERTS_PER_POLYGON];
    const int n = poly.vertCount;
    for (int i = 0; i < n; ++i)
        dtVcopy(&verts[i * 3], &tile.verts[poly.verts[i] * 3]);
    if (!dtDistancePtPolyEdgesSqr(&p.x, verts, n, edgeDist, edgeT)) return false;
    for (int i = 0; i < n; ++i)
        if (edgeDist[i] <= kClear * kClear) return false;
    return true;
}

class NearestPolygon : public dtPolyQuery {
  public:
    NearestPolygon(const dtNavMeshQuery& q, glm::vec3 from) : query_(q), from_(from) {}
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (distanceSqr < std::numeric_limits<float>::max()) {
                float outline = OutlineDistance(*tile, *polys[i], from_) - 1e-3f;
                if (outline > 0.0f && outline * outline > distanceSqr) continue;
            }
            float p[3];
            bool over = false;
            query_.closestPointOnPoly(refs[i], &from_.x, p, &over);
            float diff[3];
            dtVsub(diff, &from_.x, p);
            float d;
            if (over) {
                d = dtAbs(diff[1]) - tile->header->walkableClimb;
                d = d > 0 ? d * d : 0;
            } else {
                d = dtVlenSqr(diff);
            }
            if (d < distanceSqr) {
                distanceSqr = d;
                point = {p[0], p[1], p[2]};
                ref = refs[i];
            }
        }
    }
    float distanceSqr = std::numeric_limits<float>::max();
    glm::vec3 point{0.0f};
    dtPolyRef ref = 0;

  private:
    const dtNavMeshQuery& query_;
    glm::vec3 from_;
};
}  // namespace

NavigationWorld::NavigationWorld(World& world, NavSettings settings)
    : world_(world),
      settings_(settings),
      builder_(settings),
      tileCache_(NavTileCache::kTiles, size_t(std::max(0, settings.floorFieldsKept))),
      detour_(std::make_unique<DetourState>(settings)),
      crowd_(std::make_unique<AgentCrowd>(*detour_, settings)),
      pool_(settings.buildThreads) {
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
    Refresh(NavSources::Watch::None);
}

void NavigationWorld::Refresh(NavSources::Watch watch) {
    if (!detour_->ok()) return;
    if (!built_ || fullRebuild_) {
        RebuildAll();
        return;
    }
    sources_.Scan(PhysicsWorld::Of(world_), world_.time().frameCount, watch, changes_);
    if (!changes_.any()) return;
    crowd_->CarryOn(changes_.floorMoves);
    RebuildAreas(changes_.areas);
}

void NavigationWorld::RebuildAll() {
    sources_.Scan(PhysicsWorld::Of(world_), world_.time().frameCount, NavSources::Watch::All,
                  changes_);
    sources_.SettleAll(changes_);
    if (built_) crowd_->CarryOn(changes_.floorMoves);
    crowd_->MeshChanged();
    MeshChanged();
    for (auto [x, z] : tiles_)
        detour_->ReplaceTile(x, z, {});
    tiles_.clear();
    wanted_.clear();
    if (!sources_.empty()) TilesUnder(sources_.FloorBounds(), wanted_);
    SortTiles(wanted_);
    BuildTiles(wanted_);
    built_ = true;
    fullRebuild_ = false;
}

void NavigationWorld::RebuildAreas(const std::vector<Aabb>& areas) {
    wanted_.clear();
    for (const Aabb& a : areas)
        TilesUnder(a, wanted_);
    SortTiles(wanted_);
    BuildTiles(wanted_);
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

void NavigationWorld::BuildTiles(const std::vector<std::pair<int, int>>& tiles) {
    if (tiles.empty()) return;
    MeshChanged();
    if (jobs_.size() < tiles.size()) jobs_.resize(tiles.size());
    int misses = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        TileJob& job = jobs_[i];
        auto [tx, tz] = tiles[i];
        sources_.GeometryIn(builder_.Reach(tx, tz), job.geometry);
        job.reused = tileCache_.Find(tx, tz, job.geometry, job.tile);
        job.floors = job.reused ? nullptr : tileCache_.FindFloors(tx, tz, job.geometry.floors);
        tilesFromFloors_ += job.floors != nullptr;
        misses += !job.reused;
    }
    BuildMisses(tiles, misses);
    // Into the mesh in a fixed order, whichever thread built what.
    for (size_t i = 0; i < tiles.size(); ++i) {
        TileJob& job = jobs_[i];
        auto [tx, tz] = tiles[i];
        if (job.reused) {
            ++tilesReused_;
        } else {
            tileCache_.Keep(tx, tz, job.geometry, job.tile);
            if (job.newFloors)
                tileCache_.KeepFloors(tx, tz, job.geometry.floors, std::move(job.newFloors));
        }
        job.floors = nullptr;
        bool has = job.tile.data != nullptr;
        detour_->ReplaceTile(tx, tz, std::move(job.tile));
        job.tile = {};
        if (has) {
            tiles_.insert({tx, tz});
        } else {
            tiles_.erase({tx, tz});
        }
        ++tilesBuilt_;
    }
}

// Tiles are independent of each other, so several are built at once: the start's full build
// and a large floor coming to rest take a fraction of the time on a machine with cores to spare.
void NavigationWorld::BuildMisses(const std::vector<std::pair<int, int>>& tiles, int misses) {
    auto build = [&](size_t i) {
        TileJob& job = jobs_[i];
        if (job.reused) return;
        auto [tx, tz] = tiles[i];
        if (!job.floors) {
            job.newFloors = builder_.Floors(tx, tz, job.geometry, job.triangles);
            job.floors = job.newFloors.get();
        }
        job.tile = job.floors ? builder_.Build(tx, tz, job.geometry, *job.floors) : BuiltTile{};
    };
    pool_.Run(tiles.size(), misses, build);
}

void NavigationWorld::MeshChanged() {
    crowd_->MeshChanged();
    snappedCount_ = snappedNext_ = 0;
    endedCount_ = endedNext_ = 0;
}

unsigned NavigationWorld::NearestPoly(glm::vec3 p, float reach, glm::vec3& nearest) {
    for (int i = 0; i < snappedCount_; ++i) {
        const Snapped& s = snapped_[size_t(i)];
        if (std::memcmp(&s.point, &p, sizeof p) == 0 &&
            std::memcmp(&s.reach, &reach, sizeof reach) == 0) {
            nearest = s.nearest;
            return s.ref;
        }
    }
    // Most often on a polygon found before (a walker's next step): a point over one, within
    // climbing height of it and clear of its edges, has that one for its nearest, as the
    // search below would find.
    dtPolyRef ref = 0;
    for (int k = 0; k < snappedCount_ && reach >= 1.0f && !ref; ++k) {
        const Snapped& s =
            snapped_[size_t((snappedNext_ + int(snapped_.size()) - 1 - k) % int(snapped_.size()))];
        if (!s.ref) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        detour_->mesh().getTileAndPolyByRefUnsafe(s.ref, &tile, &poly);
        if (!ClearOfEdges(*tile, *poly, p)) continue;
        float on[3];
        bool over = false;
        detour_->query().closestPointOnPoly(s.ref, &p.x, on, &over);
        if (!over || std::abs(p.y - on[1]) > tile->header->walkableClimb) continue;
        nearest = {on[0], on[1], on[2]};
        ref = s.ref;
    }
    if (!ref) {
        const float extents[3] = {reach, reach, reach};
        NearestPolygon found(detour_->query(), p);
        if (dtStatusSucceed(
                detour_->query().queryPolygons(&p.x, extents, &detour_->filter(), &found)))
            ref = found.ref;
        if (ref) nearest = found.point;
    }
    snapped_[size_t(snappedNext_)] = {p, reach, ref, nearest};
    snappedNext_ = (snappedNext_ + 1) % int(snapped_.size());
    snappedCount_ = std::min(snappedCount_ + 1, int(snapped_.size()));
    return ref;
}

void NavigationWorld::UpdateCrowd(double dt) {
    // Still colliders are looked at when the walkers step (a tile changed in between would
    // only make them step early); those in motion every frame, so that the mesh follows one
    // that came to rest at once.
    Refresh(crowd_->NextStepIsFull() ? NavSources::Watch::All : NavSources::Watch::Moving);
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
    Refresh();  // a change forgets the answers
    for (int i = 0; i < endedCount_; ++i) {
        const Ended& e = ended_[size_t(i)];
        if (std::memcmp(&e.from, &from, sizeof from) == 0 &&
            std::memcmp(&e.to, &to, sizeof to) == 0 &&
            std::memcmp(&e.reach, &reach, sizeof reach) == 0) {
            if (e.found) end = e.end;
            return e.found;
        }
    }
    float straight[kMaxPathPolys * 3];
    int n = FindCorners(from, to, reach, straight);
    Ended& e = ended_[size_t(endedNext_)];
    e = {from, to, reach, n > 0, glm::vec3(0.0f)};
    if (n > 0) end = e.end = {straight[n * 3 - 3], straight[n * 3 - 2], straight[n * 3 - 1]};
    endedNext_ = (endedNext_ + 1) % int(ended_.size());
    endedCount_ = std::min(endedCount_ + 1, int(ended_.size()));
    return n > 0;
}

int NavigationWorld::FindCorners(glm::vec3 from, glm::vec3 to, float reach, float* corners) {
    Refresh();
    if (detour_->tileCount() == 0) return 0;
    const dtNavMeshQuery& q = detour_->query();
    glm::vec3 start, end;
    dtPolyRef startRef = NearestPoly(from, reach, start);
    if (!startRef) return 0;
    dtPolyRef endRef = NearestPoly(to, reach, end);
    if (!endRef) return 0;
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
