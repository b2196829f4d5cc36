/*
 * Keeps the play time either as a start on the world clock, while playing and enabled, or as held
 * seconds, and converts between them at each change.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sy {

double ParticleSystem::Now() const {
    return world().time().time;
}

void ParticleSystem::Play() {
    playing_ = true;
    held_ = 0.0;
    startedAt_ = running_ ? Now() : 0.0;
}

void ParticleSystem::Stop() {
    // Must precede clearing playing_, after which RunTime only answers the old held_.
    held_ = RunTime();
    playing_ = false;
}

float ParticleSystem::elapsed() const {
    const double t = RunTime();
    return float(loop ? t : std::min(t, double(duration)));
}

void ParticleSystem::OnEnable() {
    running_ = true;
    // With 2 seconds held and the clock at 10, the start becomes 8, so disabled time is not
    // counted.
    startedAt_ = Now() - held_;
}

void ParticleSystem::OnDisable() {
    held_ = RunTime();
    running_ = false;
}

}  // namespace sy
