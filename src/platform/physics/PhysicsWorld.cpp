#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/GameObject.h"

namespace sy {

namespace {
// A collider that keeps still this many steps joins the grid (which is then built again).
constexpr int kStepsToRest = 30;

// How far beyond its reach a collider in motion notes the grid's colliders, for its next moves.
constexpr float kNearMargin = 0.5f;

// Changed triggers in motion that a step looks for partners for alone; more, and all look.
constexpr int kFewTriggers = 4;

bool Within(const Aabb& inner, const Aabb& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

std::uint32_t LowSerial(std::uint64_t key) {
    return std::uint32_t(key >> 32);
}
std::uint32_t HighSerial(std::uint64_t key) {
    return std::uint32_t(key & 0xffffffffu);
}
}  // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* physics = world.GetSystem<PhysicsWorld>()) return *physics;
    return world.AddSystem<PhysicsWorld>();
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders leave before their world's systems go; this only guards the watches' list and
    // the colliders' setters.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].collider) {
            EndWatch(int(i));
            entries_[i].collider->physics_ = nullptr;
        }
}

void PhysicsWorld::AddBeforeTriggers(std::function<void(double)> call) {
    beforeTriggers_.push_back(std::move(call));
}

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(entries_.size());
        entries_.emplace_back();
        stamps_.push_back(0);
        changedAt_.push_back(0);
        near_.emplace_back();
    }
    Entry& e = entries_[size_t(slot)];
    e.collider = &c;
    e.object = &c.gameObject();
    e.serial = nextSerial_++;
    e.shape = c.shape();
    e.box = e.shape.Bounds();
    e.transform = &c.transform();
    e.transformCount = c.shapeStamp_;
    e.character = c.isCharacter();
    e.trigger = c.isTrigger() && !e.character;
    if (!e.character && !c.isTrigger()) NoteSolidChange(e.box);
    if (e.character) {
        e.moverIndex = int(movers_.size());
        movers_.push_back(slot);
        moverBoxes_.push_back(e.box);
    } else {
        loose_.push_back(slot);
    }
    c.slot_ = slot;
    c.serial_ = e.serial;
    c.physics_ = this;
    if (e.character) StartWatch(slot);
    NoteChanged(slot);
    ++liveCount_;
    ++registryVersion_;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    std::uint32_t serial = c.serial_;
    std::erase_if(pairs_, [serial](const Pair& p) {
        return LowSerial(p.key) == serial || HighSerial(p.key) == serial;
    });
    Entry& e = entries_[size_t(c.slot_)];
    if (e.inGrid) {
        restingStale_ = true;
        ++gridChanges_;
    }
    EndWatch(c.slot_);
    if (!e.character && !(c.isTrigger() && e.trigger)) NoteSolidChange(e.box);
    if (e.character) {
        movers_.erase(movers_.begin() + e.moverIndex);
        moverBoxes_.erase(moverBoxes_.begin() + e.moverIndex);
        for (size_t i = size_t(e.moverIndex); i < movers_.size(); ++i)
            entries_[size_t(movers_[i])].moverIndex = int(i);
    } else {
        std::erase(loose_, c.slot_);
    }
    if (e.changed) std::erase(changed_, c.slot_);
    if (e.written) std::erase(written_, c.slot_);
    // The grid may still list the slot: it reads as not in the grid until the next build.
    e = Entry{};
    freeSlots_.push_back(c.slot_);
    c.slot_ = -1;
    c.serial_ = 0;
    c.physics_ = nullptr;
    --liveCount_;
    ++registryVersion_;
}

void PhysicsWorld::NoteWritten(int slot) {
    Entry& e = entries_[size_t(slot)];
    if (e.written) return;
    e.written = true;
    written_.push_back(slot);
}

void PhysicsWorld::Step(FrameStage stage, World& world) {
    if (stage != FrameStage::Physics) return;
    double dt = world.time().deltaTime;
    for (size_t i = 0; i < beforeTriggers_.size(); ++i)
        beforeTriggers_[i](dt);
    if (dt <= 0.0) {
        stale_ = true;  // no step to refresh the shapes, yet code may still move things
        return;
    }
    Refresh(Pass::Step);
    FindPairs(nextPairs_);
    QueueEvents();
    // Leaving one zone before entering the next keeps a "clear on exit" from undoing an entry.
    sendingSince_ = registryVersion_;
    bool any = false;
    for (size_t kind = 0; kind < 3; ++kind) {
        std::vector<Pair>& list = events_[kind];
        for (size_t i = 0; i < list.size(); ++i)
            Dispatch(EventKind(kind), list[i]);
        any |= !list.empty();
        list.clear();
    }
    // Callbacks may have moved solids: queries look again before trusting the grid.
    if (any) stale_ = true;
}

void PhysicsWorld::Refresh(Pass pass) {
    bool settled = false;
    // The watched colliders (the grid's members and the movers) to look at: those whose
    // transform moved and, on a step or a full pass, those whose fields were written. The grid's
    // members first and in slot order, as a refresh that unsettles several must keep the order
    // in which they join the loose ones.
    checks_.clear();
    for (std::uint32_t slot : moved_) {
        entries_[slot].watch = WatchState::None;
        ListCheck(int(slot));
    }
    moved_.clear();
    for (int slot : polled_) {
        const Entry& e = entries_[size_t(slot)];
        if (e.transform->changeCount() != e.transformCount) ListCheck(slot);
    }
    if (pass != Pass::Moved) {
        // The loose ones are all looked at below: with the watched ones listed here, every
        // written one is, so the list starts afresh.
        for (int slot : written_) {
            const Entry& e = entries_[size_t(slot)];
            if (e.written && (e.inGrid || e.character)) ListCheck(slot);
        }
        written_.clear();
    }
    const auto movers = std::partition(checks_.begin(), checks_.end(), [this](int slot) {
        return !entries_[size_t(slot)].character;
    });
    std::sort(checks_.begin(), movers);
    // The loose ones, every time, as they count towards their rest; the grid's members that
    // leave join them behind them. Between steps queries read the loose triggers' shapes
    // themselves; they need the loose solids (for kept blockers) as they stand.
    const size_t looseCount = loose_.size();
    for (size_t i = 0; i < looseCount; ++i) {
        const int slot = loose_[i];
        if (pass != Pass::Moved || !entries_[size_t(slot)].trigger) Check(slot, pass, settled);
    }
    for (int slot : checks_) {
        Entry& e = entries_[size_t(slot)];
        e.listed = false;
        if (pass == Pass::Moved && e.character) {
            // Queries read the movers' shapes themselves: the step looks at it.
            if (e.watch == WatchState::None) {
                moved_.push_back(std::uint32_t(slot));
                e.watch = WatchState::Watching;
            }
            continue;
        }
        Check(slot, pass, settled);
        if (!e.inGrid && !e.character) continue;
        if (e.watch == WatchState::None) StartWatch(slot);
    }
    stale_ = false;
    if (settled) BuildGrid();
}

// Takes in where the collider stands now; a moved one leaves the grid. A step's look also
// counts towards its rest; between steps, only a moved transform is looked at.
void PhysicsWorld::Check(int slot, Pass pass, bool& settled) {
    Entry& e = entries_[size_t(slot)];
    const Collider& c = *e.collider;
    const bool moved = e.transform->changeCount() != e.transformCount;
    if (pass == Pass::Moved && !moved) return;
    // What is taken now includes what was written: the written_ list may forget it.
    const bool written = e.written;
    e.written = false;
    if (written) {
        const bool trigger = c.isTrigger() && !e.character;
        if (trigger != e.trigger) {
            // Its resting pairs were found as the other kind; it joins again at once.
            e.trigger = trigger;
            NoteChanged(slot);
            if (!e.character) NoteSolidChange(e.box);
            if (e.inGrid) Unsettle(slot);
        }
    }
    // A still collider costs its transform's count and its entry alone. A field written back
    // to what it was gives the same shape, and counts as still.
    bool same = !moved && !written;
    if (!same) {
        const WorldShape& now = c.shape();
        e.transformCount = c.shapeStamp_;
        same = now == e.shape;
        // A solid given a new parent where it stands may now belong to a mover, which
        // must not keep it among its blockers.
        if (same && moved && !e.character && !c.isTrigger()) NoteSolidChange(e.box);
        if (!same) {
            NoteChanged(slot);
            e.shape = now;
            e.stillSteps = 0;
            Aabb box = now.Bounds();
            if (!e.character && !c.isTrigger()) NoteSolidChange(e.box.Merged(box));
            // Its resting pairs were found with the old shape, even when the box is the same.
            if (e.inGrid) Unsettle(slot);
            e.box = box;
            if (e.character) moverBoxes_[size_t(e.moverIndex)] = box;
        }
    }
    if (same) {
        if (pass == Pass::Step && e.stillSteps < kStepsToRest) ++e.stillSteps;
        settled |= !e.inGrid && !e.character && e.stillSteps == kStepsToRest;
    }
}

// Its transform's watch lists it once it moved; one on a transform watched already (for
// another of its colliders) has its count read instead.
void PhysicsWorld::StartWatch(int slot) {
    Entry& e = entries_[size_t(slot)];
    Transform& t = *e.transform;
    if (t.changeCount() != e.transformCount) {
        // Moved since it was taken in: the next refresh looks, as if the watch had ended.
        moved_.push_back(std::uint32_t(slot));
        e.watch = WatchState::Watching;
    } else if (!t.watchList()) {
        t.Watch(moved_, std::uint32_t(slot));
        e.watch = WatchState::Watching;
    } else {
        polled_.push_back(slot);
        e.watch = WatchState::Polled;
    }
}

void PhysicsWorld::EndWatch(int slot) {
    Entry& e = entries_[size_t(slot)];
    if (e.watch == WatchState::Watching) {
        Transform& t = *e.transform;
        if (t.watchList() == &moved_ && t.watchToken() == std::uint32_t(slot)) {
            t.Unwatch();
        } else {
            std::erase(moved_, std::uint32_t(slot));
        }
    } else if (e.watch == WatchState::Polled) {
        std::erase(polled_, slot);
    }
    e.watch = WatchState::None;
}

void PhysicsWorld::ListCheck(int slot) {
    Entry& e = entries_[size_t(slot)];
    if (e.listed) return;
    e.listed = true;
    checks_.push_back(slot);
}

void PhysicsWorld::NoteChanged(int slot) {
    Entry& e = entries_[size_t(slot)];
    if (e.changed) return;
    e.changed = true;
    changed_.push_back(slot);
}

void PhysicsWorld::RefreshIfStale() {
    if (stale_) Refresh(Pass::Moved);
}

void PhysicsWorld::Unsettle(int slot) {
    ++gridChanges_;
    EndWatch(slot);
    entries_[size_t(slot)].inGrid = false;
    loose_.push_back(slot);
    restingStale_ = true;
}

void PhysicsWorld::NoteSolidChange(const Aabb& box) {
    solidChangeBoxes_[solidChanges_ % solidChangeBoxes_.size()] = box;
    ++solidChanges_;
}

bool PhysicsWorld::SolidsChangedWithin(const Aabb& region, std::uint64_t count) {
    RefreshIfStale();
    if (solidChanges_ - count > solidChangeBoxes_.size()) return true;
    for (std::uint64_t n = count; n < solidChanges_; ++n)
        if (solidChangeBoxes_[n % solidChangeBoxes_.size()].Overlaps(region)) return true;
    return false;
}

void PhysicsWorld::BuildGrid() {
    ++gridChanges_;
    // Before any joins: one that left and joins again must not keep its old pairs.
    DropLeftRestingPairs();
    grid_.Begin(settings_.cellSize, settings_.maxCellsPerCollider);
    triggerGrid_.Begin(settings_.cellSize, settings_.maxCellsPerCollider);
    loose_.clear();
    joined_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider || e.character) continue;
        if (!e.inGrid && e.stillSteps >= kStepsToRest) {
            e.inGrid = e.joining = true;
            joined_.push_back(int(i));
        }
        if (e.inGrid) {
            grid_.Add(int(i), e.box.Expanded(settings_.contactOffset));
            if (e.trigger) triggerGrid_.Add(int(i), e.box.Expanded(settings_.contactOffset));
        } else {
            loose_.push_back(int(i));
        }
    }
    grid_.Finish();
    triggerGrid_.Finish();
    foundPairs_.clear();
    for (int slot : joined_)
        FindRestingPairs(slot, foundPairs_);
    for (int slot : joined_) {
        Entry& e = entries_[size_t(slot)];
        e.joining = false;
        StartWatch(slot);
    }
    std::sort(foundPairs_.begin(), foundPairs_.end());
    mergedPairs_.clear();
    std::merge(restingPairs_.begin(), restingPairs_.end(), foundPairs_.begin(), foundPairs_.end(),
               std::back_inserter(mergedPairs_));
    restingPairs_.swap(mergedPairs_);
}

// The pairs of a collider joining the grid with the others in it; a pair of two that join
// together is found from the side of the older one.
void PhysicsWorld::FindRestingPairs(int slot, std::vector<Pair>& out) {
    const Entry& a = entries_[size_t(slot)];
    std::uint32_t s = NextStamp();
    PartnersGrid(a).ForEachOverlapping(a.box.Expanded(settings_.contactOffset), [&](int other) {
        const Entry& b = entries_[size_t(other)];
        if (other == slot || !b.inGrid || stamps_[size_t(other)] == s) return;
        stamps_[size_t(other)] = s;
        if (b.joining && b.serial < a.serial) return;
        TryPair(slot, other, out);
    });
}

void PhysicsWorld::DropLeftRestingPairs() {
    if (!restingStale_) return;
    std::erase_if(restingPairs_, [this](const Pair& p) {
        const Entry& a = entries_[size_t(p.slotA)];
        const Entry& b = entries_[size_t(p.slotB)];
        return !a.inGrid || !b.inGrid || a.serial != LowSerial(p.key) ||
               b.serial != HighSerial(p.key);
    });
    restingStale_ = false;
}

std::uint32_t PhysicsWorld::NextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

template <class F>
void PhysicsWorld::ForEachCandidate(const Aabb& box, bool withMovers, F&& f) {
    std::uint32_t s = NextStamp();
    auto once = [&](int slot) {
        if (stamps_[size_t(slot)] == s) return;
        stamps_[size_t(slot)] = s;
        if (entries_[size_t(slot)].collider) f(slot);
    };
    grid_.ForEachNear(box, [&](int slot) {
        if (entries_[size_t(slot)].inGrid) once(slot);
    });
    for (size_t i = 0; i < loose_.size(); ++i)
        once(loose_[i]);
    if (!withMovers) return;
    for (size_t i = 0; i < movers_.size(); ++i)
        once(movers_[i]);
}

// Adds the pair when it needs reporting: a trigger in it, two objects, shapes that touch.
void PhysicsWorld::TryPair(int slotA, int slotB, std::vector<Pair>& out) const {
    const Entry* a = &entries_[size_t(slotA)];
    const Entry* b = &entries_[size_t(slotB)];
    if (!a->trigger && !b->trigger) return;
    if (!a->box.Overlaps(b->box, settings_.contactOffset) || a->object == b->object) return;
    // The trigger (the older of two) comes first in the shape test, whichever side found it.
    if (!a->trigger || (b->trigger && b->serial < a->serial)) {
        std::swap(a, b);
        std::swap(slotA, slotB);
    }
    const float offset = settings_.contactOffset;
    if (!Overlap(a->shape, b->shape, offset)) return;
    bool aFirst = a->serial < b->serial;
    std::uint64_t lo = aFirst ? a->serial : b->serial;
    std::uint64_t hi = aFirst ? b->serial : a->serial;
    if (!aFirst) {
        std::swap(a, b);
        std::swap(slotA, slotB);
    }
    out.push_back({lo << 32 | hi, slotA, slotB, a->object, b->object});
}

void PhysicsWorld::FindPairs(std::vector<Pair>& out) {
    DropLeftRestingPairs();
    foundPairs_.clear();
    out.clear();
    // Beside a grid that did not change, only the colliders in motion whose shape changed (or
    // that are new) may have new partners, and the other pairs stand; unless many of those
    // are triggers, which pair with all in motion: then all look, as they would anyway.
    bool incremental = searched_ && gridChanges_ == gridChangesAtSearch_;
    searched_ = true;
    gridChangesAtSearch_ = gridChanges_;
    int changedTriggers = 0;
    for (int slot : changed_) {
        Entry& e = entries_[size_t(slot)];
        e.changed = false;
        changedTriggers += e.trigger;
    }
    if (changedTriggers > kFewTriggers) incremental = false;
    if (!incremental) {
        // What moves, against what rests around it and among itself; the pairs at rest stand.
        changed_.clear();
        for (int slot : loose_)
            FindGridPairs(slot);
        for (int slot : movers_)
            FindGridPairs(slot);
        SweepMoving();
        std::sort(foundPairs_.begin(), foundPairs_.end());
        std::merge(restingPairs_.begin(), restingPairs_.end(), foundPairs_.begin(),
                   foundPairs_.end(), std::back_inserter(out));
        return;
    }
    const std::uint32_t mark = ++searches_;
    for (int slot : changed_)
        changedAt_[size_t(slot)] = mark;
    keptPairs_.clear();
    for (const Pair& p : pairs_)
        if (changedAt_[size_t(p.slotA)] != mark && changedAt_[size_t(p.slotB)] != mark)
            keptPairs_.push_back(p);
    for (int slot : changed_) {
        FindGridPairs(slot);
        FindChangedMovingPairs(slot, mark);
    }
    changed_.clear();
    if (foundPairs_.empty()) {
        out.swap(keptPairs_);
        return;
    }
    std::sort(foundPairs_.begin(), foundPairs_.end());
    std::merge(keptPairs_.begin(), keptPairs_.end(), foundPairs_.begin(), foundPairs_.end(),
               std::back_inserter(out));
}

// The pairs of a collider in motion with the grid.
void PhysicsWorld::FindGridPairs(int slot) {
    const Entry& a = entries_[size_t(slot)];
    const float offset = settings_.contactOffset;
    const Aabb reach = a.box.Expanded(offset);
    Near& near = near_[size_t(slot)];
    if (!(near.serial == a.serial && near.gridChanges == gridChanges_ &&
          near.trigger == a.trigger && Within(reach, near.region))) {
        // The grid's colliders a little beyond its reach, which serve its next moves as long as
        // they stay within that and the grid stands.
        near.region = reach.Expanded(kNearMargin);
        near.serial = a.serial;
        near.gridChanges = gridChanges_;
        near.trigger = a.trigger;
        near.crowded = false;
        near.count = 0;
        std::uint32_t s = NextStamp();
        PartnersGrid(a).ForEachOverlapping(near.region, [&](int other) {
            if (!entries_[size_t(other)].inGrid || stamps_[size_t(other)] == s) return;
            stamps_[size_t(other)] = s;
            if (near.count == Near::kItems) {
                near.crowded = true;
            } else {
                near.boxes[near.count] = entries_[size_t(other)].box;
                near.items[near.count++] = other;
            }
        });
    }
    if (near.crowded) {
        // Too many to keep: searched each time.
        std::uint32_t s = NextStamp();
        PartnersGrid(a).ForEachOverlapping(reach, [&](int other) {
            if (!entries_[size_t(other)].inGrid || stamps_[size_t(other)] == s) return;
            stamps_[size_t(other)] = s;
            TryPair(slot, other, foundPairs_);
        });
        return;
    }
    for (int i = 0; i < near.count; ++i)
        if (a.box.Overlaps(near.boxes[i], offset)) TryPair(slot, near.items[i], foundPairs_);
}

// The pairs of a changed collider in motion with the others in motion that the search marked
// `mark` has not tried it with: a pair of two changed ones is tried from the side of the lower
// slot. No pair comes without a trigger, and only loose colliders are triggers.
void PhysicsWorld::FindChangedMovingPairs(int slot, std::uint32_t mark) {
    const Entry& a = entries_[size_t(slot)];
    auto tryWith = [&](int other) {
        if (other == slot || (changedAt_[size_t(other)] == mark && other < slot)) return;
        TryPair(slot, other, foundPairs_);
    };
    for (int other : loose_)
        if (a.trigger || entries_[size_t(other)].trigger) tryWith(other);
    if (!a.trigger) return;
    // Most movers are far from it: their boxes alone tell, as the pair test would.
    const float offset = settings_.contactOffset;
    for (size_t i = 0; i < movers_.size(); ++i)
        if (a.box.Overlaps(moverBoxes_[i], offset)) tryWith(movers_[i]);
}

// The pairs among all in motion: a sweep along x, over their extents alone.
void PhysicsWorld::SweepMoving() {
    sweep_.clear();
    bool anyTrigger = false;
    auto add = [&](int slot) {
        const Entry& e = entries_[size_t(slot)];
        sweep_.push_back({e.box.min.x, e.box.max.x + settings_.contactOffset, slot, e.trigger});
        anyTrigger |= e.trigger;
    };
    for (int slot : loose_)
        add(slot);
    for (int slot : movers_)
        add(slot);
    // None of it pairs without a trigger (movers are none).
    if (!anyTrigger) return;
    std::sort(sweep_.begin(), sweep_.end(),
              [](const Extent& a, const Extent& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < sweep_.size(); ++i)
        for (size_t j = i + 1; j < sweep_.size() && sweep_[j].minX <= sweep_[i].reachX; ++j)
            if (sweep_[i].trigger || sweep_[j].trigger)
                TryPair(sweep_[i].slot, sweep_[j].slot, foundPairs_);
}

void PhysicsWorld::QueueEvents() {
    for (auto& list : events_)
        list.clear();
    auto& exits = events_[size_t(EventKind::Exit)];
    auto& enters = events_[size_t(EventKind::Enter)];
    auto& stays = events_[size_t(EventKind::Stay)];
    // Mostly the pairs stay the same from one step to the next: then the old list, which is
    // the same pairs, is the stays' (a pair's serials tell its slots and objects).
    if (pairs_.size() == nextPairs_.size() &&
        std::equal(pairs_.begin(), pairs_.end(), nextPairs_.begin(),
                   [](const Pair& a, const Pair& b) { return a.key == b.key; })) {
        stays.swap(pairs_);
        pairs_.swap(nextPairs_);
        return;
    }
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i].key < nextPairs_[j].key)) {
            exits.push_back(pairs_[i++]);
        } else if (i == pairs_.size() || nextPairs_[j].key < pairs_[i].key) {
            enters.push_back(nextPairs_[j++]);
        } else {
            stays.push_back(nextPairs_[j++]);
            ++i;
        }
    }
    pairs_.swap(nextPairs_);
}

// Registered colliders are alive, so a pair whose slots still hold its serials is live.
bool PhysicsWorld::StillPaired(const Pair& p) const {
    // Until a callback switches some collider off, every pair is.
    if (registryVersion_ == sendingSince_) return true;
    return entries_[size_t(p.slotA)].serial == LowSerial(p.key) &&
           entries_[size_t(p.slotB)].serial == HighSerial(p.key);
}

void PhysicsWorld::Dispatch(EventKind kind, const Pair& p) {
    // Most objects have no trigger hooks: telling so here spares them a call.
    if (!StillPaired(p)) return;
    if (p.objectA->triggerComponentCount() > 0) Send(kind, *p.objectA, p.slotB, p);
    if (!StillPaired(p) || p.objectB->triggerComponentCount() == 0) return;
    Send(kind, *p.objectB, p.slotA, p);
}

void PhysicsWorld::Send(EventKind kind, const GameObject& object, int other, const Pair& p) {
    // Only the components with a trigger hook: most objects have none, and cost a count.
    for (int i = 0; i < object.triggerComponentCount(); ++i) {
        Component& c = object.triggerComponent(i);
        if (!c.isActiveAndEnabled()) continue;
        Collider& with = *entries_[size_t(other)].collider;
        switch (kind) {
            case EventKind::Enter:
                c.OnTriggerEnter(with);
                break;
            case EventKind::Stay:
                c.OnTriggerStay(with);
                break;
            case EventKind::Exit:
                c.OnTriggerExit(with);
                break;
        }
        if (!StillPaired(p)) return;
    }
}

void PhysicsWorld::GatherBlockers(const Aabb& box, const GameObject& mover,
                                  std::vector<WorldShape>& out) {
    RefreshIfStale();
    gathered_.clear();
    ForEachCandidate(box, false, [&](int slot) {
        const Entry& e = entries_[size_t(slot)];
        // Unwritten and unmoved since the physics took its shape, its entry tells as the
        // collider would, at no look at the collider.
        if (!e.written && e.transform->changeCount() == e.transformCount &&
            (e.trigger || !e.box.Overlaps(box)))
            return;
        const Collider& c = *e.collider;
        if (c.isTrigger()) return;
        if (!c.shape().Bounds().Overlaps(box)) return;
        const GameObject& o = c.gameObject();
        if (&o == &mover || o.IsChildOf(mover)) return;
        gathered_.push_back(slot);
    });
    // One order whatever the grid looks like, so that a mover's result does not depend on
    // where the grid's cells fall or on what it gathered before.
    std::sort(gathered_.begin(), gathered_.end(), [this](int a, int b) {
        return entries_[size_t(a)].serial < entries_[size_t(b)].serial;
    });
    for (int slot : gathered_)
        out.push_back(entries_[size_t(slot)].collider->shape());
}

template <class F>
void PhysicsWorld::RaycastCells(glm::vec3 o, glm::vec3 d, float maxDistance, F&& test,
                                const float& best) {
    if (grid_.empty()) return;
    const float cs = grid_.cellSize();
    const float lo[2] = {grid_.minCell(0) * cs, grid_.minCell(1) * cs};
    const float hi[2] = {(grid_.maxCell(0) + 1) * cs, (grid_.maxCell(1) + 1) * cs};
    const float oc[2] = {o.x, o.z};
    const float dc[2] = {d.x, d.z};
    float t0 = 0.0f, t1 = maxDistance;
    for (int a = 0; a < 2; ++a) {
        if (std::abs(dc[a]) < 1e-12f) {
            if (oc[a] < lo[a] || oc[a] > hi[a]) return;
            continue;
        }
        float ta = (lo[a] - oc[a]) / dc[a];
        float tb = (hi[a] - oc[a]) / dc[a];
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
    }
    if (t0 > t1) return;
    glm::vec3 start = o + d * t0;
    int cell[2] = {std::clamp(grid_.Cell(start.x), grid_.minCell(0), grid_.maxCell(0)),
                   std::clamp(grid_.Cell(start.z), grid_.minCell(1), grid_.maxCell(1))};
    int step[2];
    float tMax[2], tDelta[2];
    for (int a = 0; a < 2; ++a) {
        step[a] = dc[a] > 0.0f ? 1 : (dc[a] < 0.0f ? -1 : 0);
        if (step[a] == 0) {
            tMax[a] = tDelta[a] = kInfinity;
            continue;
        }
        float boundary = float(cell[a] + (step[a] > 0 ? 1 : 0)) * cs;
        tMax[a] = (boundary - oc[a]) / dc[a];
        tDelta[a] = cs / std::abs(dc[a]);
    }
    for (;;) {
        grid_.ForEachInCell(cell[0], cell[1], test);
        int a = tMax[0] < tMax[1] ? 0 : 1;
        float tNext = tMax[a];
        // Anything hit before this cell's exit lies in a cell already visited.
        if (tNext >= t1 || best <= tNext) return;
        cell[a] += step[a];
        tMax[a] += tDelta[a];
        if (cell[a] < grid_.minCell(a) || cell[a] > grid_.maxCell(a)) return;
    }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           RaycastHit& hit, bool includeTriggers) {
    float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0.0f)) return false;
    glm::vec3 dir = direction / len;
    RefreshIfStale();
    float best = maxDistance;
    int bestSlot = -1;
    ShapeRayHit bestHit;
    std::uint32_t s = NextStamp();
    auto test = [&](int slot) {
        if (stamps_[size_t(slot)] == s) return;
        stamps_[size_t(slot)] = s;
        Collider* c = entries_[size_t(slot)].collider;
        if (!c) return;
        if (c->isTrigger() && !c->isCharacter() && !includeTriggers) return;
        ShapeRayHit h;
        if (sy::Raycast(c->shape(), origin, dir, best, h) && h.distance <= best) {
            best = h.distance;
            bestSlot = slot;
            bestHit = h;
        }
    };
    auto testInGrid = [&](int slot) {
        if (entries_[size_t(slot)].inGrid) test(slot);
    };
    for (size_t i = 0; i < loose_.size(); ++i)
        test(loose_[i]);
    for (size_t i = 0; i < movers_.size(); ++i)
        test(movers_[i]);
    for (int slot : grid_.largeItems())
        testInGrid(slot);
    RaycastCells(origin, dir, maxDistance, testInGrid, best);
    if (bestSlot < 0) return false;
    hit.collider = Ref<Collider>(entries_[size_t(bestSlot)].collider);
    hit.distance = bestHit.distance;
    hit.point = origin + dir * bestHit.distance;
    hit.normal = bestHit.normal;
    return true;
}

}  // namespace sy
