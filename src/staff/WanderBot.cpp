/*
 * Draws a look, a reach and a step interval once on waking, then lets a timer choose a new
 * destination each time the interval has passed. The animator is fed every frame, between steps
 * too.
 */
#include "staff/WanderBot.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "staff/WanderPoint.h"

namespace sy {

namespace {
constexpr float kWalkingThreshold = 0.5f;  // squared speed
}

void WanderBot::Awake() {
    if (!customerMaterial.empty() && mainRenderer) {
        // The upper bound is exclusive, so with 3 materials the pick is 0, 1 or 2.
        int pick = Random::Range(0, int(customerMaterial.size()));
        mainRenderer->materials.assign(1, customerMaterial[size_t(pick)]);
    }
    if (!skinElements.empty()) {
        int pick = Random::Range(0, int(skinElements.size()));
        if (GameObject* look = skinElements[size_t(pick)].get()) look->SetActive(true);
    }
    wanderRadius = float(Random::Range(10, 15));
    wanderTimer = float(Random::Range(2, 10));
    botAgent = GetComponent<NavMeshAgent>();
    // Starts full, so the first Update with an agent sets off at once.
    timer = wanderTimer;
}

void WanderBot::Update() {
    NavMeshAgent* agent = botAgent.get();
    if (!agent) return;
    glm::vec3 v = agent->velocity();
    float speed2 = glm::dot(v, v);
    if (Animator* animator = _characterAnimator.get())
        animator->SetFloat("InputMagnitude", speed2 > kWalkingThreshold ? speed2 : 0.0f);
    timer += Time::deltaTime();
    if (timer < wanderTimer) return;
    glm::vec3 at = transform().position();
    agent->SetDestination(RandomWalkablePoint(world(), at, wanderRadius, agent->destination()));
    timer = 0.0f;
}

}  // namespace sy
