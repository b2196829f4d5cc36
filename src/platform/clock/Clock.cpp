/*
 * Moves a simulated clock on by the frame's unscaled time in the physics stage, and gives game
 * code the current world's clock; the first request in a world without one adds a system clock.
 */
#include "platform/clock/Clock.h"

namespace sy {

void SimulatedClock::Advance(double seconds) {
    if (seconds <= 0.0) return;
    elapsed_ += seconds;
    now_ = start_ + std::chrono::round<DateTime::duration>(std::chrono::duration<double>(elapsed_));
}

void ClockSystem::Step(FrameStage stage, World& world) {
    if (stage != FrameStage::Physics) return;
    if (simulated_) simulated_->Advance(world.time().unscaledDeltaTime);
}

ClockSystem& GameClock::System() {
    World& world = World::Current();
    if (ClockSystem* s = world.GetSystem<ClockSystem>()) return *s;
    return world.AddSystem<ClockSystem>(std::make_unique<SystemClock>());
}

DateTime GameClock::Now() {
    return System().clock().Now();
}

}  // namespace sy
