#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sy {

// Named animation parameters and the current state. The game sets parameters and plays states;
// state-enter hooks let game code react when a state begins. The renderer reads the values.
class Animator : public Component {
  public:
    void SetFloat(const std::string& name, float value);
    // Moves the parameter towards `value`, reaching it in about `dampTime` seconds (a critically
    // damped spring, so repeated calls converge without overshoot).
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    // True once per set trigger; the reader consumes it.
    bool ConsumeTrigger(const std::string& name);

    // Enters a state (runs its hooks, even when re-entering the same state).
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    void OnStateEnter(const std::string& state, std::function<void()> hook);

    float speed = 1.0f;

  private:
    struct Damped {
        float value = 0.0f;
        float velocity = 0.0f;
    };
    std::map<std::string, Damped> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    std::multimap<std::string, std::function<void()>> hooks_;
    std::string state_;
};

}  // namespace sy
