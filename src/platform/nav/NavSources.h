#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/Collider.h"

namespace sy {

class PhysicsWorld;

// A walkable floor that moved since the mesh was last built: agents standing on it go along.
struct FloorMove {
    WorldShape before;
    WorldShape after;
};

// The colliders the navigation mesh is made of: solid boxes marked walkable and colliders
// marked as obstacles. Scan compares them with what the mesh was built from and tells which
// areas must be rebuilt. Membership is looked at again only when the physics registry changed
// (so a flag set on a collider after its first frame needs NavigationWorld::MarkDirty); shapes
// are compared by scans that watch motion, which is what notices a floor lifted to another
// height. A collider in motion (a floor lifted over several frames, an object growing as it is
// revealed) counts as changed once, on the first frame it is found where it was on the frame
// before: the mesh is rebuilt for where it came to rest, not for every place it passed. A new
// obstacle is taken in the same way, once at rest (a few frames after it came, if it came
// still); a new floor at once, for queries that want to walk on it. Motion is watched at the
// same point of a frame (the crowd's step), so that a tween moving something later in each
// frame never looks like rest to a look taken before it; still colliders are looked at only
// on some frames (Watch::All), those in motion on every one (Watch::Moving).
class NavSources {
  public:
    struct Changes {
        std::vector<Aabb> areas;
        std::vector<FloorMove> floorMoves;
        bool any() const { return !areas.empty(); }
        void clear() { areas.clear(), floorMoves.clear(); }
    };

    // What a scan looks at besides colliders that came or went: nothing, those found in
    // motion before (so that coming to rest is seen at once), or all of them.
    enum class Watch { None, Moving, All };
    // `frame` tells scans of one frame from the next.
    void Scan(const PhysicsWorld& physics, long long frame, Watch watch, Changes& changes);
    // Takes every collider in motion where it stands now, as a full rebuild does.
    void SettleAll(Changes& changes);
    void Forget() { sources_.clear(), version_ = ~std::uint64_t(0); }

    bool empty() const { return sources_.empty(); }
    Aabb FloorBounds() const;
    void GeometryIn(const Aabb& area, NavGeometry& out) const;

  private:
    struct Source {
        // Registered with the physics, which every scan first makes sure of, hence alive: a
        // scan of still colliders reads these without a look at the handle.
        Collider* registered = nullptr;
        const Transform* transform = nullptr;
        // What `seen` was derived from: while the transform's change count and the shape
        // fields are these, the collider is where it was seen, and a scan reads nothing else.
        std::uint64_t stamp = 0;
        ColliderFields fields;
        bool moving = false;
        bool walkable = false;
        bool inMesh = true;  // false: new, and not yet at rest
        Ref<Collider> collider;
        WorldShape shape;  // where the mesh has it
        WorldShape seen;   // where it was last seen, on frame `seenOn`
        long long seenOn = 0;
    };
    static Source SourceOf(Collider& c);
    // Reads where `s` stands now and notes what that was derived from.
    static const WorldShape& Look(Source& s);
    // A new obstacle found by a scan that does not watch motion: the next that does takes its
    // first look.
    static constexpr long long kUnwatched = -1;
    void Rescan(const PhysicsWorld& physics, long long frame, bool watchMotion, Changes& changes);
    static void Watch1(Source& s, long long frame, Changes& changes);
    // A hint only: loads what Watch1 reads of a still collider.
    static void Prefetch(const Source& s);
    static void Settle(Source& s, const WorldShape& now, Changes& changes);
    static bool Walkable(const Collider& c);

    std::vector<Source> sources_;
    std::vector<Collider*> present_;  // Rescan's lists, kept for their room
    std::vector<Collider*> kept_;
    std::uint64_t version_ = ~std::uint64_t(0);
    bool anyMoving_ = false;  // false: no source is in motion
};

}  // namespace sy
