#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace sy {

namespace {
// A collider that keeps still this many steps joins the grid (which is then built again).
constexpr int kStepsToRest = 30;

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
    }
    Entry& e = entries_[size_t(slot)];
    e.collider = &c;
    e.serial = nextSerial_++;
    e.shape = c.shape();
    e.box = e.shape.Bounds();
    e.transform = &c.transform();
    e.transformCount = e.transform->changeCount();
    e.character = c.isCharacter();
    e.trigger = c.isTrigger && !e.character;
    (e.character ? movers_ : loose_).push_back(slot);
    c.slot_ = slot;
    c.serial_ = e.serial;
    ++liveCount_;
    ++registryVersion_;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.slot_ < 0) return;
    std::uint32_t serial = c.serial_;
    std::erase_if(pairs_, [serial](const Pair& p) {
        return LowSerial(p.key) == serial || HighSerial(p.key) == serial;
    });
    std::erase(entries_[size_t(c.slot_)].character ? movers_ : loose_, c.slot_);
    // The grid may still list the slot: it reads as not in the grid until the next build.
    entries_[size_t(c.slot_)] = Entry{};
    freeSlots_.push_back(c.slot_);
    c.slot_ = -1;
    c.serial_ = 0;
    --liveCount_;
    ++registryVersion_;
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
    bool any = false;
    for (auto& list : events_) {
        for (size_t i = 0; i < list.size(); ++i)
            Dispatch(list[i]);
        any |= !list.empty();
        list.clear();
    }
    // Callbacks may have moved solids: queries look again before trusting the grid.
    if (any) stale_ = true;
}

void PhysicsWorld::Refresh(Pass pass) {
    const bool step = pass == Pass::Step;
    bool settled = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider) continue;
        // Between steps only moved transforms are looked at; shape fields wait for the step.
        if (pass == Pass::Moved && e.transform->changeCount() == e.transformCount) continue;
        e.trigger = e.collider->isTrigger && !e.character;
        const WorldShape& now = e.collider->shape();
        e.transformCount = e.transform->changeCount();
        if (now == e.shape) {
            if (step && e.stillSteps < kStepsToRest) ++e.stillSteps;
            settled |= !e.inGrid && !e.character && e.stillSteps == kStepsToRest;
            continue;
        }
        e.shape = now;
        e.stillSteps = 0;
        Aabb box = now.Bounds();
        if (e.inGrid && !(box == e.box)) {
            e.inGrid = false;
            loose_.push_back(int(i));
        }
        e.box = box;
    }
    stale_ = false;
    if (settled) BuildGrid();
}

void PhysicsWorld::RefreshIfStale() {
    if (stale_) Refresh(Pass::Moved);
}

void PhysicsWorld::BuildGrid() {
    grid_.Begin(settings_.cellSize, settings_.maxCellsPerCollider);
    loose_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider || e.character) continue;
        e.inGrid = e.inGrid || e.stillSteps >= kStepsToRest;
        if (e.inGrid) {
            grid_.Add(int(i), e.box.Expanded(settings_.contactOffset));
        } else {
            loose_.push_back(int(i));
        }
    }
    grid_.Finish();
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

void PhysicsWorld::FindPairs(std::vector<Pair>& out) {
    out.clear();
    const float offset = settings_.contactOffset;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        if (!a.collider || !a.trigger) continue;
        ForEachCandidate(a.box.Expanded(offset), true, [&](int j) {
            const Entry& b = entries_[size_t(j)];
            if (size_t(j) == i) return;
            if (b.trigger && b.serial < a.serial) return;  // found from b's side
            if (&b.collider->gameObject() == &a.collider->gameObject()) return;
            if (!a.box.Overlaps(b.box, offset) || !Overlap(a.shape, b.shape, offset)) return;
            bool aFirst = a.serial < b.serial;
            std::uint64_t lo = aFirst ? a.serial : b.serial;
            std::uint64_t hi = aFirst ? b.serial : a.serial;
            out.push_back({lo << 32 | hi, aFirst ? int(i) : j, aFirst ? j : int(i)});
        });
    }
    std::sort(out.begin(), out.end());
}

void PhysicsWorld::QueueEvents() {
    for (auto& list : events_)
        list.clear();
    auto push = [this](EventKind kind, const Pair& p) {
        Collider* a = entries_[size_t(p.slotA)].collider;
        Collider* b = entries_[size_t(p.slotB)].collider;
        events_[size_t(kind)].push_back(
            {kind, Ref<Collider>(a), Ref<Collider>(b), LowSerial(p.key), HighSerial(p.key)});
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i].key < nextPairs_[j].key)) {
            push(EventKind::Exit, pairs_[i++]);
        } else if (i == pairs_.size() || nextPairs_[j].key < pairs_[i].key) {
            push(EventKind::Enter, nextPairs_[j++]);
        } else {
            push(EventKind::Stay, nextPairs_[j++]);
            ++i;
        }
    }
    pairs_.swap(nextPairs_);
}

bool PhysicsWorld::StillPaired(const Event& e) const {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    return a && b && a->serial_ == e.serialA && b->serial_ == e.serialB;
}

void PhysicsWorld::Dispatch(const Event& e) {
    if (!StillPaired(e)) return;
    Send(e.kind, *e.a, *e.b, e);
    if (!StillPaired(e)) return;
    Send(e.kind, *e.b, *e.a, e);
}

void PhysicsWorld::Send(EventKind kind, Collider& self, Collider& other, const Event& e) {
    GameObject& object = self.gameObject();
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (!c.isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter:
                c.OnTriggerEnter(other);
                break;
            case EventKind::Stay:
                c.OnTriggerStay(other);
                break;
            case EventKind::Exit:
                c.OnTriggerExit(other);
                break;
        }
        if (!StillPaired(e)) return;
    }
}

void PhysicsWorld::GatherBlockers(const Aabb& box, const GameObject& mover,
                                  std::vector<WorldShape>& out) {
    RefreshIfStale();
    ForEachCandidate(box, false, [&](int slot) {
        Collider& c = *entries_[size_t(slot)].collider;
        if (c.isTrigger) return;
        const WorldShape& shape = c.shape();
        if (!shape.Bounds().Overlaps(box)) return;
        const GameObject& o = c.gameObject();
        if (&o == &mover || o.IsChildOf(mover)) return;
        out.push_back(shape);
    });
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
        if (c->isTrigger && !c->isCharacter() && !includeTriggers) return;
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
