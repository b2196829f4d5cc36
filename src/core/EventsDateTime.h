#pragma once

#include <cstdint>
#include <optional>

#include "core/DateTimeFormat.h"
#include "platform/clock/Clock.h"
#include "platform/core/Component.h"

namespace sy {

class PrefsStore;

// Two clocks kept in the store: the time since the game's first launch (wall clock) and the
// play time, the seconds during which the game ran in the foreground. Play time is banked from
// the stored login moment, which keeps whole seconds only, so banking several times a frame
// still counts every second exactly once.
class EventsDateTime : public Component {
  public:
    static inline EventsDateTime* instance = nullptr;

    void Awake() override { BindSingleton(instance); }
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    // Whole units since the first launch; 0 for an unknown unit.
    int GetTimeSinceStart(DateTimeFormat format) const;
    // Whole units of play time; banks the running time first. 0 for an unknown unit.
    int GetGameplayTime(DateTimeFormat format);
    // Adds the whole seconds since the login moment to the play time; the moment stays.
    void AddGameplayTime();

    bool inFocus() const { return gameInFocus; }

  private:
    void Bank(DateTime now);
    void Bank(DateTime now, DateTime login);
    void MoveLoginDate(DateTime now, DateTime login);

    bool gameInFocus = true;
    // The play time a call in focus left, which stays the answer for the rest of that second
    // while the store does not change: banking then finds less than a second and the login
    // moment is that second already. Several systems ask every frame.
    struct Banked {
        const PrefsStore* store = nullptr;
        std::uint64_t changes = 0;
        DateTime second{};
        int seconds = 0;
    };
    std::optional<Banked> banked_;
};

}  // namespace sy
