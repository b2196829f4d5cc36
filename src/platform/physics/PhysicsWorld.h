#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SpatialGrid.h"

namespace sy {

// The world's colliders. Each frame's physics step (after the pending Starts, before Update)
// finds the trigger overlaps where the colliders stand now and sends exits, then enters, then
// stays (a pair entered this step gets its first stay on the next one). Pairs need at least one
// trigger; colliders of one object never pair. A collider that is disabled, deactivated or
// destroyed leaves its pairs silently, so enabling it again inside a zone enters anew. While
// the time scale is 0 the step sends nothing, as the world stands still. Ray casts and movers
// query a uniform grid of the colliders at rest, so costs stay linear in the number of
// colliders: a collider joins the grid once it has kept still for a moment, leaves it when it
// moves, and the grid is built again only when one joins. Pairs of two colliders at rest are
// found when the second joins and kept while both stay; the colliders in motion (movers and
// those not in the grid) look for partners, in the grid around them and among themselves, when
// their shape changes, and keep them while it does not. A collider that keeps still costs
// nothing, as its transform tells when it moves and its setters when its fields are written; so
// a step costs what moves plus what overlaps.
class PhysicsWorld : public WorldSystem {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(PhysicsSettings settings = {}) : settings_(settings) {}
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // The world's physics, created on first use.
    static PhysicsWorld& Of(World& world);

    void Step(FrameStage stage, World& world) override;

    // The first solid collider (or trigger too, if asked) along the ray within maxDistance.
    // A collider that contains the origin is not hit. `direction` need not be unit length.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = false);
    // Makes queries see transforms moved since the last step at once.
    void SyncTransforms() { Refresh(Pass::Full); }

    // Runs at the start of every physics step, before triggers are found; navigation agents
    // move there so that triggers see them where they stand.
    void AddBeforeTriggers(std::function<void(double deltaTime)> call);

    int colliderCount() const { return liveCount_; }
    int overlapCount() const { return int(pairs_.size()); }
    // Changes whenever a collider registers or unregisters.
    std::uint64_t registryVersion() const { return registryVersion_; }
    template <class F>
    void ForEachCollider(F&& f) const {
        for (const Entry& e : entries_)
            if (e.collider) f(*e.collider);
    }

    // Solid shapes whose bounds reach `box` that can block `mover` (not movers, not its own
    // hierarchy), in the order their colliders registered.
    void GatherBlockers(const Aabb& box, const GameObject& mover, std::vector<WorldShape>& out);
    // Grows whenever a solid collider registers, unregisters, changes shape or turns trigger
    // (as the step or a query sees it); with SolidsChangedWithin a mover can tell whether what
    // it gathered still holds.
    std::uint64_t solidChangeCount() const { return solidChanges_; }
    // Whether a solid whose bounds (before or after) reach `region` changed since `count`.
    bool SolidsChangedWithin(const Aabb& region, std::uint64_t count);

    void Register(Collider& c);
    void Unregister(Collider& c);
    // A shape field or the trigger flag of the collider in `slot` was given a new value: the
    // next step (or SyncTransforms) looks at it.
    void NoteWritten(int slot);

  private:
    enum class WatchState : std::uint8_t {
        None,
        Watching,  // its transform's watch lists it in moved_ (or did: it is there)
        Polled,    // its transform is watched for another collider: in polled_
    };
    struct alignas(64) Entry {
        // What the look at a collider in motion reads, in one cache line.
        Collider* collider = nullptr;  // registered, hence alive; cleared when it leaves
        Transform* transform = nullptr;
        std::uint64_t transformCount = 0;  // its change count when the shape was taken
        bool trigger = false;
        bool character = false;
        bool inGrid = false;
        bool joining = false;                 // joins the grid in the build under way
        WatchState watch = WatchState::None;  // while watched
        bool changed = false;                 // in changed_
        bool listed = false;                  // in checks_
        bool written = false;                 // a field written since the shape was taken
        int stillSteps = 0;                   // physics steps since its shape last changed (capped)
        int moverIndex = -1;                  // a mover's place in movers_ and moverBoxes_
        // What a search for partners reads of a collider in motion, and a pair test of the
        // other side before its shape, in the next.
        alignas(64) const GameObject* object = nullptr;
        Aabb box;
        std::uint32_t serial = 0;
        WorldShape shape;
    };
    static_assert(offsetof(Entry, object) == 64);
    // The grid's colliders around a collider in motion, as last searched, with their boxes
    // (which stay while the grid does), so that its next moves read nothing else.
    struct Near {
        static constexpr int kItems = 6;
        Aabb region;
        std::uint64_t gridChanges = 0;  // the grid's then
        std::uint32_t serial = 0;       // of the collider searched for; 0 when none
        std::int16_t count = 0;
        bool trigger = false;  // which grid it searched
        bool crowded = false;  // more than kItems: not kept
        int items[kItems];
        Aabb boxes[kItems];
    };
    // A collider in motion's extent along x, for a sweep.
    struct Extent {
        float minX, reachX;
        int slot;
        bool trigger;
    };
    // Also an event: the lists it sits in tell which.
    struct Pair {
        std::uint64_t key;
        int slotA, slotB;  // slots when found; the serials in the key say if still valid
        // Their objects, which a registered collider keeps, so that sending costs no look at
        // the colliders.
        const GameObject* objectA;
        const GameObject* objectB;
        friend bool operator<(const Pair& a, const Pair& b) { return a.key < b.key; }
    };
    enum class EventKind { Exit, Enter, Stay };  // the order they are sent in

    // Takes in the shapes where colliders stand now; moved ones leave the grid. Each pass looks
    // at the loose colliders and at the watched ones (the grid's members and the movers) that
    // moved, which their transforms' watches tell; a step (or SyncTransforms) also looks at the
    // watched ones whose fields were written. Between steps, the pass after trigger callbacks
    // looks at moved transforms of the grid's members and loose solids only (a written shape
    // field is seen from the next step on, or at once after SyncTransforms).
    enum class Pass { Step, Full, Moved };
    void Refresh(Pass pass);
    void ListCheck(int slot);
    void Check(int slot, Pass pass, bool& settled);
    void StartWatch(int slot);
    void EndWatch(int slot);
    // Its shape or trigger flag changed, or it is new: its partners in motion are searched again.
    void NoteChanged(int slot);
    void FindGridPairs(int slot);
    void FindChangedMovingPairs(int slot, std::uint32_t mark);
    void SweepMoving();
    void RefreshIfStale();
    void BuildGrid();
    void Unsettle(int slot);
    void NoteSolidChange(const Aabb& box);
    void FindPairs(std::vector<Pair>& out);
    void FindRestingPairs(int slot, std::vector<Pair>& out);
    // Where a collider's partners at rest may be: anywhere for a trigger, among the triggers
    // for a solid or a mover.
    const SpatialGrid& PartnersGrid(const Entry& e) const {
        return e.trigger ? grid_ : triggerGrid_;
    }
    void TryPair(int slotA, int slotB, std::vector<Pair>& out) const;
    void DropLeftRestingPairs();
    void QueueEvents();
    void Dispatch(EventKind kind, const Pair& p);
    bool StillPaired(const Pair& p) const;
    void Send(EventKind kind, const GameObject& self, int other, const Pair& p);
    std::uint32_t NextStamp();
    // Each live collider that may overlap `box` once: the grid's near it, then the loose ones,
    // then (if asked) the movers.
    template <class F>
    void ForEachCandidate(const Aabb& box, bool withMovers, F&& f);
    template <class F>
    void RaycastCells(glm::vec3 origin, glm::vec3 dir, float maxDistance, F&& test,
                      const float& best);

    PhysicsSettings settings_;
    std::vector<Entry> entries_;
    std::vector<int> freeSlots_;
    std::vector<int> loose_;   // not in the grid: in motion, or registered since it was built
    std::vector<int> movers_;  // characters: never in the grid, never blockers
    // The movers' boxes beside their slots, so that a trigger in motion tests them all without
    // a look at their entries.
    std::vector<Aabb> moverBoxes_;
    std::vector<int> written_;          // colliders whose fields were written since a step looked
    std::vector<std::uint32_t> moved_;  // watched ones whose transform changed since it was watched
    std::vector<int> polled_;           // watched ones that share a watched transform
    std::vector<int> checks_;           // the watched ones a refresh looks at
    std::vector<int> changed_;          // colliders in motion changed since the last search
    std::vector<std::uint32_t> changedAt_;  // by slot: the last search that took it as changed
    std::vector<Near> near_;                // by slot
    std::vector<Extent> sweep_;
    std::uint32_t searches_ = 0;
    bool searched_ = false;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::uint32_t nextSerial_ = 1;
    int liveCount_ = 0;
    std::uint64_t registryVersion_ = 0;
    std::uint64_t sendingSince_ = 0;  // the registry's version when this step's sending began
    SpatialGrid grid_;
    SpatialGrid triggerGrid_;  // the triggers of grid_
    bool stale_ = false;       // colliders may have moved since the last refresh
    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> nextPairs_;
    // Pairs of two colliders in the grid, sorted by key; kept until one of them leaves it.
    std::vector<Pair> restingPairs_;
    bool restingStale_ = false;     // a collider left the grid: its resting pairs must go
    std::vector<Pair> foundPairs_;  // scratch of the searches
    std::vector<Pair> keptPairs_;
    std::uint64_t gridChanges_ = 0;  // grows when a collider joins or leaves the grid
    std::uint64_t gridChangesAtSearch_ = 0;
    std::vector<Pair> mergedPairs_;
    std::vector<int> joined_;
    std::vector<int> gathered_;
    std::vector<Pair> events_[3];  // by kind, in the order they are sent
    // The boxes of the latest solid changes, by change number modulo the ring's size.
    std::array<Aabb, 32> solidChangeBoxes_{};
    std::uint64_t solidChanges_ = 0;
    std::vector<std::function<void(double)>> beforeTriggers_;
};

}  // namespace sy
