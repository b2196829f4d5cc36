/*
 * Stores named parameters in small tables and runs hooks when a state is entered. Setters make a
 * missing entry, while getters leave the tables alone and answer zero or false for an unknown
 * name. A trigger stays set until it is consumed.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

namespace sy {

void Animator::SetFloat(std::string_view name, float value) {
    Slot(floats_, name) = Damped{value, 0.0f};
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Damped& d = Slot(floats_, name);
    // No damping time means a jump to the target, which also keeps the division below away from
    // zero.
    if (dampTime <= 0.0f) {
        d = Damped{value, 0.0f};
        return;
    }
    // Critically damped spring step (the usual smooth-damp approximation).
    float omega = 2.0f / dampTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = d.value - value;
    float temp = (d.velocity + omega * change) * deltaTime;
    d.velocity = (d.velocity - omega * temp) * decay;
    float next = value + (change + temp) * decay;
    // Never step past the target.
    if ((value - d.value > 0.0f) == (next > value)) {
        // Going from 0 to 1, a step that lands on 1.02 is set to 1, and the speed is dropped so
        // the next call stays there.
        next = value;
        d.velocity = 0.0f;
    }
    d.value = next;
}

float Animator::GetFloat(std::string_view name) const {
    const Damped* d = Find(floats_, name);
    return d ? d->value : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const bool* b = Find(bools_, name);
    return b && *b;
}

int Animator::GetInteger(std::string_view name) const {
    const int* i = Find(ints_, name);
    return i ? *i : 0;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    bool* set = Find(triggers_, name);
    if (!set || !*set) return false;
    *set = false;
    return true;
}

void Animator::Play(const std::string& state) {
    state_ = state;
    auto [first, last] = hooks_.equal_range(state);
    // The hooks are copied first, so one that registers another hook or plays a state does not
    // disturb this loop.
    std::vector<std::function<void()>> run;
    for (auto it = first; it != last; ++it)
        run.push_back(it->second);
    for (auto& h : run)
        h();
}

void Animator::OnStateEnter(const std::string& state, std::function<void()> hook) {
    hooks_.emplace(state, std::move(hook));
}

}  // namespace sy
