/*
 * Measures play time as the gap between a stored login moment and the clock, and adds the whole
 * seconds of that gap to a stored total. Start, focus changes and the play time query move the
 * moment on, so time away is left out and a banked second is not added again. The focus flag
 * decides whether a gap counts at all. The time since the first launch needs no banking: it is
 * worked out on request from a stored date.
 */
#include "core/EventsDateTime.h"

#include <chrono>
#include <cmath>

#include "core/GamePreferences.h"
#include "core/Money.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sy {

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;

double SecondsBetween(DateTime from, DateTime to) {
    return std::chrono::duration<double>(to - from).count();
}

int WholeUnits(double seconds, double unit) {
    return Money::Clamp(std::floor(seconds / unit));
}

// Days are floored before weeks, so 13 days and 23 hours count as 13 days and give 1 week.
int Weeks(double seconds) {
    return Money::Clamp(std::floor(float(std::floor(seconds / kDay)) / 7.0f));
}

int InUnit(double seconds, DateTimeFormat format) {
    switch (format) {
        case DateTimeFormat::Seconds:
            return WholeUnits(seconds, 1.0);
        case DateTimeFormat::Minutes:
            return WholeUnits(seconds, kMinute);
        case DateTimeFormat::Hours:
            return WholeUnits(seconds, kHour);
        case DateTimeFormat::Days:
            return WholeUnits(seconds, kDay);
        case DateTimeFormat::Weeks:
            return Weeks(seconds);
    }
    return 0;
}

}  // namespace

void EventsDateTime::Start() {
    DateTime now = GameClock::Now();
    if (GamePreferences::GetFirstTimeEntry() == 0) {
        GamePreferences::SetFirstTimeEntry(1);
        GamePreferences::SetFirstLoginDate(now);
    } else if (!GamePreferences::HasFirstLoginDate()) {
        // An unreadable date reads as the current time, so without a new one the time since the
        // first launch would stay near 0.
        Log::Warn("the store has no readable first-launch date; counting from now on");
        GamePreferences::SetFirstLoginDate(now);
    }
    // Time between runs never counts as play.
    GamePreferences::SetLoginDate(now);
}

void EventsDateTime::Bank(DateTime now) {
    // Out of focus nothing counts, even if frames keep running.
    if (!gameInFocus) return;
    Bank(now, GamePreferences::GetLoginDate());
}

void EventsDateTime::Bank(DateTime now, DateTime login) {
    // A clock set back counts nothing.
    double elapsed = SecondsBetween(login, now);
    if (elapsed < 1.0) return;
    int seconds = Money::Clamp(std::floor(elapsed));
    GamePreferences::SetPlayTimeSeconds(Money::Add(GamePreferences::GetPlayTimeSeconds(), seconds));
}

// The moment also moves backwards: after the clock is set back Bank adds nothing, and this lets
// counting resume from the new time.
void EventsDateTime::MoveLoginDate(DateTime now, DateTime login) {
    // The stored moment keeps whole seconds: within the second it holds, a write would store
    // the same text again, and this runs several times a frame.
    if (std::chrono::floor<std::chrono::seconds>(now) == login) return;
    GamePreferences::SetLoginDate(now);
}

void EventsDateTime::AddGameplayTime() {
    Bank(GameClock::Now());
}

int EventsDateTime::GetGameplayTime(DateTimeFormat format) {
    int seconds = 0;
    if (gameInFocus) {
        DateTime now = GameClock::Now();
        const DateTime second = std::chrono::floor<std::chrono::seconds>(now);
        const PrefsStore& store = PlayerPrefs::Store();
        if (std::optional<std::uint64_t> changes = store.changeCount();
            banked_ && changes && banked_->store == &store && banked_->changes == *changes &&
            banked_->second == second) {
            seconds = banked_->seconds;
        } else {
            // Banking leaves the login moment as it is: one read serves both steps.
            DateTime login = GamePreferences::GetLoginDate();
            Bank(now, login);
            MoveLoginDate(now, login);
            seconds = GamePreferences::GetPlayTimeSeconds();
            banked_.reset();
            // Read after this call's own writes, which could otherwise make the saved answer look
            // outdated at once.
            if (std::optional<std::uint64_t> after = store.changeCount())
                banked_ = Banked{&store, *after, second, seconds};
        }
    } else {
        seconds = GamePreferences::GetPlayTimeSeconds();
    }
    if (format == DateTimeFormat::Seconds) return seconds;
    return InUnit(double(seconds), format);
}

int EventsDateTime::GetTimeSinceStart(DateTimeFormat format) const {
    double span = SecondsBetween(GamePreferences::GetFirstLoginDate(), GameClock::Now());
    // With the clock behind the first launch, a span of -0.5 would floor to -1; it counts as 0
    // instead.
    return InUnit(span < 0.0 ? 0.0 : span, format);
}

void EventsDateTime::OnApplicationFocus(bool focus) {
    DateTime now = GameClock::Now();
    if (!focus) {
        // Bank checks the focus flag, so it must run before the flag is cleared.
        Bank(now);
        gameInFocus = false;
        GamePreferences::SetLoginDate(now);
    } else if (!gameInFocus) {
        // A repeated focus event in the foreground must not get here, or seconds not yet banked
        // would be lost.
        GamePreferences::SetLoginDate(now);
        gameInFocus = true;
    }
}

void EventsDateTime::OnApplicationQuit() {
    // Start moves the login moment on the next run, so the seconds banked here are not counted
    // again.
    AddGameplayTime();
}

}  // namespace sy
