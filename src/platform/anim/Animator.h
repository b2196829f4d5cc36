#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace sy {

// Named animation parameters and the current state. The game sets parameters and plays states;
// state-enter hooks let game code react when a state begins. The renderer reads the values.
class Animator : public Component {
  public:
    // Room for the few parameters an animator has, taken as it is made rather than in the frame
    // that first sets one.
    Animator() {
        floats_.reserve(4);
        bools_.reserve(4);
    }

    // Parameters are named by views so that the per-frame calls of game code with literal
    // names build no strings.
    void SetFloat(std::string_view name, float value);
    // Moves the parameter towards `value`, reaching it in about `dampTime` seconds (a critically
    // damped spring, so repeated calls converge without overshoot).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { Slot(bools_, name) = value; }
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value) { Slot(ints_, name) = value; }
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name) { Slot(triggers_, name) = true; }
    // True once per set trigger; the reader consumes it.
    bool ConsumeTrigger(std::string_view name);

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
    // A handful of names an animator: a flat list searched in order beats a tree of strings.
    template <class V>
    using Table = std::vector<std::pair<std::string, V>>;
    // The named entry's value (const for a const table), or null.
    template <class T>
    static auto Find(T& table, std::string_view name) -> decltype(&table.front().second) {
        for (auto& entry : table)
            if (entry.first == name) return &entry.second;
        return nullptr;
    }
    // The named entry, made (value-initialised) on first use.
    template <class V>
    static V& Slot(Table<V>& table, std::string_view name) {
        if (V* found = Find(table, name)) return *found;
        return table.emplace_back(std::string(name), V{}).second;
    }

    Table<Damped> floats_;
    Table<bool> bools_;
    Table<int> ints_;
    Table<bool> triggers_;
    std::multimap<std::string, std::function<void()>> hooks_;
    std::string state_;
};

}  // namespace sy
