#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Animator;
class NavMeshAgent;

// A dog: an eating dog eats for ever; the others wander like passers-by and, one step in four,
// stop to eat for a while.
class WanderDog : public Component {
  public:
    bool Eating = false;
    Ref<Animator> _characterAnimator;  // "InputMagnitude", "Eat"
    float wanderRadius = 5.0f;         // drawn on creation: 5..14
    float wanderTimer = 2.0f;          // drawn on creation: 2..9

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Ref<NavMeshAgent> botAgent;
    float timer = 0.0f;
};

}  // namespace sy
