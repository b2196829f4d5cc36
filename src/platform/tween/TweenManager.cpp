#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sy {
namespace {

// Frame times are sums of 1/60; a tween due at exactly its duration must not slip a frame.
constexpr double kEpsilon = 1e-6;

double Cycle(const TweenRecord& r) {
    return r.started && r.duration > 0.0f ? std::floor(r.time / double(r.duration)) : 0.0;
}

// Progress at the end of the given play: a yoyo ends its odd plays where it began.
float EndProgress(const TweenRecord& r, double cycle) {
    bool backwards = r.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
    return backwards ? 0.0f : 1.0f;
}

void Call(std::function<void()>& slot) {
    // Moved out first: the callback may end its own tween or give it a new callback.
    auto call = std::exchange(slot, nullptr);
    if (call) call();
}

}  // namespace

TweenManager& TweenManager::Of(World& world) {
    if (auto* manager = world.GetSystem<TweenManager>()) return *manager;
    return world.AddSystem<TweenManager>();
}

void TweenManager::Step(FrameStage stage, World& world) {
    if (stage == FrameStage::Tweens) Advance(world.time().deltaTime);
}

void TweenManager::Advance(double dt) {
    if (dt > 0.0) {
        ++iterating_;
        // Tweens made during the walk wait for the next advance.
        size_t count = active_.size();
        for (size_t i = 0; i < count; ++i)
            AdvanceOne(active_[i], dt);
        --iterating_;
    }
    Compact();
}

TweenId TweenManager::Create(TweenKind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ % kChunk == 0) chunks_.push_back(std::make_unique<Chunk>());
        index = slotCount_++;
    }
    TweenRecord& r = Rec(index);
    std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.kind = kind;
    r.alive = true;
    r.ease = defaultEase_;
    active_.push_back(index);
    ++live_;
    return {index, generation, epoch_};
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    if (id.epoch != epoch_ || id.generation == 0 || id.index >= slotCount_) return nullptr;
    const TweenRecord& r = Rec(id.index);
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

TweenRecord* TweenManager::Find(TweenId id) {
    return const_cast<TweenRecord*>(std::as_const(*this).Find(id));
}

TweenCallbacks* TweenManager::Callbacks(TweenId id) {
    return Find(id) ? &Cb(id.index) : nullptr;
}

void TweenManager::AdvanceOne(std::uint32_t index, double dt) {
    TweenRecord& r = Rec(index);
    if (!r.alive) return;
    if (!r.SubjectAlive()) {
        Retire(index);
        return;
    }
    r.time += dt;
    if (!r.started) {
        if (r.time + kEpsilon < double(r.delay)) return;
        r.time = std::max(0.0, r.time - double(r.delay));  // the rest of the frame plays
        if (!Begin(index)) return;
    }
    Play(index);
}

// Fixes the start value, turns a speed into a duration and runs the start callback. False when
// the tween ended meanwhile.
bool TweenManager::Begin(std::uint32_t index) {
    TweenRecord& r = Rec(index);
    std::uint32_t generation = r.generation;
    r.Capture(Cb(index));
    if (!Same(index, generation)) return false;
    r.started = true;
    if (r.speedBased && r.kind != TweenKind::PunchScale)
        r.duration = r.duration > 0.0f ? float(r.Distance() / double(r.duration)) : 0.0f;
    Call(Cb(index).onStart);
    return Same(index, generation) && r.SubjectAlive();
}

void TweenManager::Play(std::uint32_t index) {
    TweenRecord& r = Rec(index);
    double d = double(r.duration);
    if (r.loops > 0 && r.time + kEpsilon >= d * r.loops) {
        Finish(index, EndProgress(r, double(r.loops - 1)));
        return;
    }
    float t = 1.0f;  // a zero-length tween looping for ever just holds its end
    if (d > 0.0) {
        double cycle = std::floor(r.time / d);
        double local = r.time / d - cycle;
        bool backwards = r.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
        t = float(backwards ? 1.0 - local : local);
    }
    std::uint32_t generation = r.generation;
    r.Apply(Cb(index), Evaluate(r.ease, t));
    if (Same(index, generation)) RunUpdate(index);
}

bool TweenManager::RunUpdate(std::uint32_t index) {
    TweenRecord& r = Rec(index);
    if (!r.hasUpdate) return true;
    std::uint32_t generation = r.generation;
    TweenCallbacks& cb = Cb(index);
    auto call = std::exchange(cb.onUpdate, nullptr);
    call();
    if (!Same(index, generation)) return false;
    // Put back unless the callback replaced or removed it.
    if (!cb.onUpdate && r.hasUpdate) cb.onUpdate = std::move(call);
    return true;
}

void TweenManager::Finish(std::uint32_t index, float p) {
    TweenRecord& r = Rec(index);
    std::uint32_t generation = r.generation;
    r.Apply(Cb(index), p);
    if (!Same(index, generation) || !RunUpdate(index)) return;
    auto done = std::exchange(Cb(index).onComplete, nullptr);
    Retire(index);
    if (done) done();
}

void TweenManager::Complete(std::uint32_t index) {
    TweenRecord& r = Rec(index);
    if (!r.SubjectAlive()) {
        Retire(index);
        return;
    }
    if (!r.started) {
        r.time = 0.0;
        if (!Begin(index)) return;
    }
    double cycle = r.loops > 0 ? double(r.loops - 1) : Cycle(r);
    Finish(index, EndProgress(r, cycle));
}

void TweenManager::Retire(std::uint32_t index) {
    // Callbacks and handles are dropped in Compact: the retiring code may be inside one of them.
    TweenRecord& r = Rec(index);
    r.alive = false;
    if (++r.generation == 0) r.generation = 1;
    --live_;
    hasDead_ = true;
}

void TweenManager::Kill(TweenId id, bool complete) {
    if (!Find(id)) return;
    ++iterating_;
    if (complete) {
        Complete(id.index);
    } else {
        Retire(id.index);
    }
    --iterating_;
    Compact();
}

template <class Match>
int TweenManager::EndMatching(Match match, bool complete) {
    ++iterating_;
    int ended = 0;
    // Only the tweens that exist now: those started by completion callbacks live on.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t index = active_[i];
        if (!Rec(index).alive || !match(Rec(index))) continue;
        ++ended;
        if (complete) {
            Complete(index);
        } else {
            Retire(index);
        }
    }
    --iterating_;
    Compact();
    return ended;
}

int TweenManager::Kill(const GameObject& target, bool complete) {
    return EndMatching(
        [&target](const TweenRecord& r) { return r.hasObject && r.object.get() == &target; },
        complete);
}

int TweenManager::KillAll(bool complete) {
    return EndMatching([](const TweenRecord&) { return true; }, complete);
}

void TweenManager::ClearAll() {
    releasePending_ = true;
    KillAll(false);
}

bool TweenManager::IsTweening(const GameObject& target) const {
    return std::any_of(active_.begin(), active_.end(), [&](std::uint32_t index) {
        const TweenRecord& r = Rec(index);
        return r.alive && r.hasObject && r.object.get() == &target && r.SubjectAlive();
    });
}

void TweenManager::Compact() {
    if (iterating_ > 0) return;
    if (hasDead_) {
        hasDead_ = false;
        // In place and in order; no scratch buffer, so a frame with endings allocates nothing.
        size_t kept = 0;
        for (std::uint32_t index : active_) {
            if (Rec(index).alive) {
                active_[kept++] = index;
                continue;
            }
            Cb(index) = TweenCallbacks{};
            Rec(index).object.reset();
            Rec(index).component.reset();
            free_.push_back(index);
        }
        active_.resize(kept);
    }
    if (releasePending_ && active_.empty()) ReleasePool();
    releasePending_ = false;
}

void TweenManager::ReleasePool() {
    // No live tween is left to be named by an old id, so the generations may start over.
    chunks_.clear();
    chunks_.shrink_to_fit();
    active_.shrink_to_fit();
    free_.clear();
    free_.shrink_to_fit();
    slotCount_ = 0;
    ++epoch_;
}

}  // namespace sy
