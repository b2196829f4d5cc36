/*
 * Forwards game events to two services: design events go through Mernix, level progression through
 * AnalyticsSdk, which Start initializes. Update also watches the gameplay clock and reports the
 * player's coins every third minute. That report passes through TrackEvent like the callers' own
 * events, so developmentMode silences both, while level events are sent regardless.
 */
#include "ads/Analytics.h"

#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Mernix.h"

namespace sy {

namespace {
std::string LevelName(int gameLevel) {
    return "Level" + std::to_string(gameLevel);
}
}  // namespace

void Analytics::Awake() {
    SurviveReloads(instance);
}

void Analytics::Start() {
    AnalyticsSdk::Instance().Initialize();
}

void Analytics::Update() {
    TrackTimeStep();
}

// Runs every frame, so the stored minute keeps a step from being sent repeatedly. With a step of
// 3, minutes 1 and 2 return early. The first frame of minute 3 stores 3 and sends, and the later
// frames of that minute find 3 stored and stop.
void Analytics::TrackTimeStep() {
    EventsDateTime* clock = EventsDateTime::instance;
    if (!clock) return;
    const int minute = clock->GetGameplayTime(DateTimeFormat::Minutes);
    if (minute <= 0 || minute % kTimeStepMinutes != 0) return;
    if (GamePreferences::GetTrackTimer() == minute) return;  // sent in this run or an earlier one
    GamePreferences::SetTrackTimer(minute);
    // Before a GameManager exists the default divisor stands in, so the amount can still be
    // converted.
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                              : GameManager::kDefaultMoneyDevisor;
    const auto shown = Money::Shown(GamePreferences::GetAnalyticsGameCoins(), devisor);
    TrackEvent("W0:TimeStep:Minutes_Total_Money:" + std::to_string(minute), float(shown));
}

void Analytics::TrackEvent(const std::string& eventName) {
    if (developmentMode) return;
    // The SDK logs what it sends.
    Mernix::TrackDesignEvent(eventName, 0.0f);
}

void Analytics::TrackEvent(const std::string& eventName, float number) {
    if (developmentMode) return;
    Mernix::TrackDesignEvent(eventName, number);
}

void Analytics::GameStartLevel(int gameLevel) {
    AnalyticsSdk::Instance().AddProgressionEvent(ProgressionStatus::Start, LevelName(gameLevel));
}

void Analytics::GameEndLevel(int gameLevel, int score) {
    AnalyticsSdk::Instance().AddProgressionEvent(ProgressionStatus::Complete, LevelName(gameLevel),
                                                 score);
}

void Analytics::GameRetryLevel(int gameLevel) {
    AnalyticsSdk::Instance().AddProgressionEvent(ProgressionStatus::Fail, LevelName(gameLevel));
}

}  // namespace sy
