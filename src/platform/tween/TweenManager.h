#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRecord.h"

namespace sy {

// Names one tween. The generation changes whenever a slot is reused and the epoch whenever the
// pool is released, so a stale id finds nothing instead of a stranger's tween.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: names no tween
    std::uint32_t epoch = 0;
};

// Every tween of one world, advanced in the frame's tween stage by the scaled frame time.
// Records live in fixed chunks, so callbacks may start and kill tweens while the pool is being
// walked; dead slots are recycled once no walk is running.
class TweenManager : public WorldSystem, public EngineObject {
  public:
    // The world's manager, added on first use.
    static TweenManager& Of(World& world);
    static TweenManager& Current() { return Of(World::Current()); }

    void Step(FrameStage stage, World& world) override;
    // Moves every tween on by dt seconds. Nothing moves at dt 0 (time scale 0).
    void Advance(double dt);

    // A new tween that starts on the next advance. Returns an id to look the record up with.
    TweenId Create(TweenKind kind);
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    TweenCallbacks* Callbacks(TweenId id);

    // Completing jumps to the end value and runs the complete callback; a tween whose
    // target is gone ends silently either way. Returns the number of tweens ended.
    void Kill(TweenId id, bool complete);
    int Kill(const GameObject& target, bool complete);
    int KillAll(bool complete);
    // Ends every tween without callbacks and gives the pool's memory back.
    void ClearAll();

    bool IsTweening(const GameObject& target) const;
    int activeCount() const { return live_; }

    // The ease of new tweens other than jumps and punches (which start linear).
    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease ease) { defaultEase_ = ease; }

  private:
    static constexpr std::uint32_t kChunk = 256;
    struct Chunk {
        std::array<TweenRecord, kChunk> records;
        std::array<TweenCallbacks, kChunk> callbacks;
    };

    TweenRecord& Rec(std::uint32_t index) {
        return chunks_[index / kChunk]->records[index % kChunk];
    }
    const TweenRecord& Rec(std::uint32_t index) const {
        return chunks_[index / kChunk]->records[index % kChunk];
    }
    TweenCallbacks& Cb(std::uint32_t index) {
        return chunks_[index / kChunk]->callbacks[index % kChunk];
    }
    bool Same(std::uint32_t index, std::uint32_t generation) const {
        const TweenRecord& r = Rec(index);
        return r.alive && r.generation == generation;
    }

    void AdvanceOne(std::uint32_t index, double dt);
    bool Begin(std::uint32_t index);
    void Play(std::uint32_t index);
    bool RunUpdate(std::uint32_t index);
    void Finish(std::uint32_t index, float p);
    void Complete(std::uint32_t index);
    void Retire(std::uint32_t index);
    void Compact();
    void ReleasePool();
    template <class Match>
    int EndMatching(Match match, bool complete);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> active_;  // in creation order, so tweens run in a stable order
    std::vector<std::uint32_t> free_;
    std::uint32_t slotCount_ = 0;
    std::uint32_t epoch_ = 1;
    int iterating_ = 0;  // walks over active_ in progress; slots are recycled only at 0
    int live_ = 0;
    bool hasDead_ = false;
    bool releasePending_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace sy
