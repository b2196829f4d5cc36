#include "platform/nav/NavSources.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace sy {

namespace {
bool Same(const WorldShape& a, const WorldShape& b) {
    constexpr float kTolerance = 1e-4f;
    auto near = [](glm::vec3 x, glm::vec3 y) {
        return glm::all(glm::lessThanEqual(glm::abs(x - y), glm::vec3(kTolerance)));
    };
    return a.kind == b.kind && near(a.center, b.center) && near(a.halfExtents, b.halfExtents) &&
           near(a.p0, b.p0) && near(a.p1, b.p1) && std::abs(a.radius - b.radius) <= kTolerance &&
           glm::all(glm::lessThanEqual(glm::abs(a.axisX - b.axisX), glm::vec2(kTolerance)));
}

// Bit for bit: cheaper than comparing float by float, and never true where Same is not.
bool Identical(const WorldShape& a, const WorldShape& b) {
    static_assert(sizeof(WorldShape) == sizeof(ShapeKind) + 15 * sizeof(float),
                  "no padding, so that equal shapes have equal bytes");
    return std::memcmp(&a, &b, sizeof(WorldShape)) == 0;
}
// Bit for bit, as Identical; float by float, in registers: a memcmp of the fields put
// together in memory reads them back across the stores that made them, and waits for each.
bool SameFields(const Collider& c, const ColliderFields& fields) {
    auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    ColliderFields now = FieldsOf(c);
    return same(now.center.x, fields.center.x) & same(now.center.y, fields.center.y) &
           same(now.center.z, fields.center.z) & same(now.extent.x, fields.extent.x) &
           same(now.extent.y, fields.extent.y) & same(now.extent.z, fields.extent.z) &
           same(now.extent.w, fields.extent.w);
}
}  // namespace

bool NavSources::Walkable(const Collider& c) {
    // Only a box is made with the box kind: no cast to ask the type.
    return c.kind() == Collider::Kind::Box && static_cast<const BoxCollider&>(c).walkable &&
           !c.isTrigger();
}

void NavSources::Rescan(const PhysicsWorld& physics, long long frame, bool watchMotion,
                        Changes& changes) {
    std::vector<Collider*>& now = present_;
    now.clear();
    physics.ForEachCollider([&](Collider& c) {
        // The flags first: most colliders are neither, and ask no virtual call.
        if ((c.navObstacle || Walkable(c)) && !c.isCharacter()) now.push_back(&c);
    });
    std::sort(now.begin(), now.end());
    // Gone, or no longer marked: its old area changes.
    std::erase_if(sources_, [&](const Source& s) {
        Collider* c = s.collider.get();
        bool keep =
            c && std::binary_search(now.begin(), now.end(), c) && s.walkable == Walkable(*c);
        if (!keep && s.inMesh) changes.areas.push_back(s.shape.Bounds());
        return !keep;
    });
    // Those kept, by address, to tell the new ones from: a look each, not a walk of them all.
    std::vector<Collider*>& kept = kept_;
    kept.clear();
    for (const Source& s : sources_)
        kept.push_back(s.registered);
    std::sort(kept.begin(), kept.end());
    for (Collider* c : now) {
        if (std::binary_search(kept.begin(), kept.end(), c)) continue;
        Source& s = sources_.emplace_back(SourceOf(*c));
        if (s.walkable) {
            changes.areas.push_back(s.shape.Bounds());
            continue;
        }
        // An obstacle is taken in once it stands still: a machine being revealed appears
        // flat and grows, and would otherwise be built twice. Whether it stands still is for
        // the crowd's steps to tell, as for any motion.
        s.inMesh = false;
        s.moving = true;
        s.seenOn = watchMotion ? frame : kUnwatched;
        anyMoving_ = true;
    }
    version_ = physics.registryVersion();
}

NavSources::Source NavSources::SourceOf(Collider& c) {
    Source s;
    s.registered = &c;
    s.transform = &c.gameObject().transform();
    s.walkable = Walkable(c);
    s.collider = Ref<Collider>(&c);
    s.shape = s.seen = Look(s);
    return s;
}

const WorldShape& NavSources::Look(Source& s) {
    const WorldShape& now = s.registered->shape();
    // Counted after the world values were read: any later change moves it on.
    s.stamp = s.transform->changeCount();
    s.fields = FieldsOf(*s.registered);
    return now;
}

void NavSources::Scan(const PhysicsWorld& physics, long long frame, Watch watch, Changes& changes) {
    changes.clear();
    if (physics.registryVersion() != version_)
        Rescan(physics, frame, watch != Watch::None, changes);
    if (watch == Watch::None || (watch == Watch::Moving && !anyMoving_)) return;
    anyMoving_ = false;
    // Still colliders cost a look at their transform and their fields, each most likely out
    // of the cache by now: those a few places on are asked for ahead.
    constexpr size_t kAhead = 4;
    bool all = watch == Watch::All;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (all && i + kAhead < sources_.size()) Prefetch(sources_[i + kAhead]);
        Source& s = sources_[i];
        if (!all && !s.moving) continue;
        Watch1(s, frame, changes);
        anyMoving_ |= s.moving;
    }
}

void NavSources::Prefetch(const Source& s) {
    // The change count is a transform's last field.
    __builtin_prefetch(reinterpret_cast<const char*>(s.transform + 1) - sizeof(std::uint64_t));
    __builtin_prefetch(&s.registered->center());
}

void NavSources::Watch1(Source& s, long long frame, Changes& changes) {
    // Most colliders, most frames: untouched since seen where they were.
    if (!s.moving && s.transform->changeCount() == s.stamp && SameFields(*s.registered, s.fields))
        return;
    const WorldShape& now = Look(s);
    if (s.seenOn == kUnwatched) {
        s.seen = now;
        s.seenOn = frame;
        return;
    }
    if (!s.moving && Identical(now, s.seen)) return;
    if (!Same(now, s.seen)) {
        s.seen = now;
        s.seenOn = frame;
        s.moving = !s.inMesh || !Same(now, s.shape);
        return;
    }
    if (s.moving && frame != s.seenOn) Settle(s, now, changes);
}

void NavSources::Settle(Source& s, const WorldShape& now, Changes& changes) {
    s.moving = false;
    if (!s.inMesh) {
        changes.areas.push_back(now.Bounds());
    } else {
        changes.areas.push_back(s.shape.Bounds().Merged(now.Bounds()));
        if (s.walkable) changes.floorMoves.push_back({s.shape, now});
    }
    s.shape = now;
    s.inMesh = true;
}

void NavSources::SettleAll(Changes& changes) {
    for (Source& s : sources_)
        if (s.moving) Settle(s, s.seen, changes);
}

Aabb NavSources::FloorBounds() const {
    Aabb b{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (const Source& s : sources_)
        if (s.walkable) b = b.Merged(s.shape.Bounds());
    return b;
}

void NavSources::GeometryIn(const Aabb& area, NavGeometry& g) const {
    g.floors.clear();
    g.obstacles.clear();
    for (const Source& s : sources_) {
        if (!s.inMesh || !s.collider || !s.shape.Bounds().Overlaps(area)) continue;
        if (s.walkable) {
            g.floors.push_back(NavGeometry::FloorOf(s.shape));
        } else {
            g.obstacles.push_back(NavGeometry::ObstacleOf(s.shape));
        }
    }
}

}  // namespace sy
