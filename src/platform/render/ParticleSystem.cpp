#include "platform/render/ParticleSystem.h"

#include "platform/core/World.h"

namespace sy {

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace sy
