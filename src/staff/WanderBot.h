#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace sy {

class Animator;
class MeshRenderer;
class NavMeshAgent;

// A passer-by: every few seconds it walks to a random walkable point nearby. Each keeps its
// own step interval and reach for its whole life, so a crowd does not move in step.
class WanderBot : public Component {
  public:
    Ref<Animator> _characterAnimator;           // "InputMagnitude"
    float wanderRadius = 10.0f;                 // drawn on creation: 10..14
    float wanderTimer = 2.0f;                   // seconds between steps, drawn on creation: 2..9
    std::vector<Ref<GameObject>> skinElements;  // one is shown
    std::vector<MaterialPtr> customerMaterial;  // one is applied to mainRenderer
    Ref<MeshRenderer> mainRenderer;

    void Awake() override;
    void Update() override;

  private:
    Ref<NavMeshAgent> botAgent;
    float timer = 0.0f;
};

}  // namespace sy
