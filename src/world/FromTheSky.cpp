/*
 * Creates a pile of money at a start marker and tweens it to an end marker, playing the pile's
 * particle effect on landing.
 */
#include "world/FromTheSky.h"

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "production/ItemGenerator.h"

namespace sy {

namespace {
constexpr float kFallSeconds = 0.5f;
}

void FromTheSky::Awake() {
    BindSingleton(instance);
}

GameObject* FromTheSky::CreateCrate() {
    if (!pileOfMoney || !startPos || !endPos) return nullptr;
    GameObject& pile =
        world().Instantiate(pileOfMoney, startPos->transform().position(), glm::quat(1, 0, 0, 0));
    // The callback runs half a second later, when the station may be gone, so it captures a Ref
    // and tests it.
    Ref<ItemGenerator> station(pile.GetComponentInChildren<ItemGenerator>(true));
    Tween::Move(pile.transform(), endPos->transform().position(), kFallSeconds)
        .SetEase(Ease::InQuart)
        .OnComplete([station] {
            if (station && station->fromTheSkyPileOfMoney) station->fromTheSkyPileOfMoney->Play();
        });
    return &pile;
}

}  // namespace sy
