/*
 * Runs a timer that, at each step, either sends the dog to a new point or starts its eating
 * animation. A dog marked as Eating skips all of this after Start.
 */
#include "staff/WanderDog.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "staff/WanderPoint.h"

namespace sy {

namespace {
constexpr float kWalkingThreshold = 0.5f;  // squared speed
constexpr int kEatOneIn = 4;
}  // namespace

void WanderDog::Awake() {
    wanderRadius = float(Random::Range(5, 15));
    wanderTimer = float(Random::Range(2, 10));
    botAgent = GetComponent<NavMeshAgent>();
    timer = wanderTimer;
}

void WanderDog::Start() {
    if (Eating && _characterAnimator) _characterAnimator->SetBool("Eat", true);
}

void WanderDog::Update() {
    if (Eating) return;
    NavMeshAgent* agent = botAgent.get();
    if (!agent) return;
    glm::vec3 v = agent->velocity();
    float speed2 = glm::dot(v, v);
    Animator* animator = _characterAnimator.get();
    if (animator) animator->SetFloat("InputMagnitude", speed2 > kWalkingThreshold ? speed2 : 0.0f);
    timer += Time::deltaTime();
    if (timer < wanderTimer) return;
    // Draws 0 to 3: 1, 2 and 3 walk on, 0 eats.
    if (Random::Range(0, kEatOneIn) != 0) {
        if (animator) animator->SetBool("Eat", false);
        glm::vec3 at = transform().position();
        agent->SetDestination(RandomWalkablePoint(world(), at, wanderRadius, agent->destination()));
    } else if (animator) {
        // The destination is left alone, and the timer restarts below, so the meal lasts at least
        // one full interval.
        animator->SetBool("Eat", true);
    }
    timer = 0.0f;
}

}  // namespace sy
