/*
 * Turns typed reads and writes of game state into keyed entries of PlayerPrefs, and formats large
 * numbers for display. Keys are built on the spot from a base name and ids, in one of several
 * forms, and a getter and its setter must use the same form to meet at the same entry. Some forms
 * include the current restaurant level, so the same id leads to another entry once SetLevel has
 * run. Absent entries read as a default that is not written back. Dates are stored as text, and
 * each write is also reported to the clock system when there is one.
 */
#include "core/GamePreferences.h"

#include <algorithm>
#include <charconv>

#include "core/Money.h"
#include "core/WalletLedger.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace sy {

namespace {

int GetInt(std::string_view key, int defaultValue = 0) {
    return PlayerPrefs::GetInt(key, defaultValue);
}
void SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}

// Rounds the shortest decimal text of `value` to two decimals, half away from zero, and drops
// trailing zeros: the "0.##" pattern. Only non-negative values reach it.
std::string TwoDecimals(float value) {
    char buf[64];
    // Fixed notation keeps exponents out of the text. No terminator is written, so result.ptr
    // marks the end.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, result.ptr);
    std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // Without the point, a carry can run through decimals and whole digits alike. For 1.999 the
    // digits are 1999 with three kept: the dropped 9 rounds 199 up to 200, which reads as 2 once
    // the zeros are gone.
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    std::size_t keep = point + 2;  // integer digits plus two decimals
    if (digits.size() > keep) {
        // The decision rests on the decimal text, not on the binary value: 1.005 is held as
        // slightly less, yet its text ends in 5 and gives 1.01.
        bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        for (std::size_t i = keep; roundUp && i-- > 0;) {
            roundUp = digits[i] == '9';
            digits[i] = roundUp ? '0' : char(digits[i] + 1);
        }
        // Still set only if every kept digit was a 9. For 999.999 the digits 99999 become 00000,
        // and the new leading 1 moves the point one place, giving 1000.
        if (roundUp) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    std::string whole = digits.substr(0, point);
    std::string decimals = digits.substr(point);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return decimals.empty() ? whole : whole + "." + decimals;
}

}  // namespace

// Text that does not fit is cut off rather than written past the buffer. No terminator is added,
// so size_ alone marks the end of the key.
GamePreferences::Key& GamePreferences::Key::Add(std::string_view part) {
    // Every base and id fits: the longest key is a base of 23 letters and two ids.
    std::size_t n = std::min(part.size(), sizeof text_ - size_);
    part.copy(text_ + size_, n);
    size_ += n;
    return *this;
}

GamePreferences::Key& GamePreferences::Key::Add(int id) {
    auto result = std::to_chars(text_ + size_, text_ + sizeof text_, id);
    // If the number does not fit, the size stays and the key reads as if no id had been added.
    if (result.ec == std::errc()) size_ = std::size_t(result.ptr - text_);
    return *this;
}

GamePreferences::Key GamePreferences::DashKey(std::string_view base, int id) {
    return Key(base).Add("-").Add(id);
}

// Reads the stored level on each call: at level 2, id 5 ends the key in \"-2-5\", and after a
// change to level 3 the same id ends in \"-3-5\".
GamePreferences::Key GamePreferences::LevelFormKey(std::string_view base, int id) {
    return Key(base).Add("-").Add(GetLevel()).Add("-").Add(id);
}

// Nothing separates base and id, so a base must not equal another base followed by digits: \"a\"
// with 12 and \"a1\" with 2 would share one entry.
GamePreferences::Key GamePreferences::BareKey(std::string_view base, int id) {
    return Key(base).Add(id);
}

GamePreferences::Key GamePreferences::AnalyticsCoinsKey() {
    return Key(coinsKey).Add(analyticsCoinsSuffix);
}

// An absent counter starts from 0, so the first call stores 1.
void GamePreferences::Increment(std::string_view key) {
    PlayerPrefs::SetInt(key, Money::Add(PlayerPrefs::GetInt(key, 0), 1));
}

int GamePreferences::GetLevel() {
    return GetInt(levelKey);
}
void GamePreferences::SetLevel(int level) {
    SetInt(levelKey, level);
}
int GamePreferences::GetLevelRetry() {
    return GetInt(retryLevelKey);
}
void GamePreferences::SetLevelRetry(int level) {
    SetInt(retryLevelKey, level);
}

bool GamePreferences::IsVibrationOn() {
    // On until the player chooses otherwise; a stored value other than 1 counts as off.
    return GetInt(vibrationKey, 1) == 1;
}
void GamePreferences::SetVibration(bool on) {
    SetInt(vibrationKey, on ? 1 : 0);
}
bool GamePreferences::IsSoundOn() {
    return GetInt(soundKey, 1) == 1;
}
void GamePreferences::SetSounds(bool on) {
    SetInt(soundKey, on ? 1 : 0);
}

int GamePreferences::GetGameCoins() {
    return GetInt(coinsKey);
}
void GamePreferences::AddGameCoins(int coins) {
    SetInt(coinsKey, Money::Add(GetGameCoins(), coins));
}
// Pays in full or not at all, and the caller is not told which: with 30 coins a price of 30 leaves
// 0, while a price of 31 leaves 30. Callers that grant something in return have to check the
// balance themselves.
void GamePreferences::SubtractGameCoins(int coins) {
    int current = GetGameCoins();
    if (current < coins) return;
    SetInt(coinsKey, Money::Subtract(current, coins));
    // Reached only after a real payment, so refused ones do not enter the ledger.
    WalletLedger::Current().coinsPaid += coins;
}
// Also creates the coins entry, after which IsNewGame answers false.
void GamePreferences::SetCoins(int coinsCount) {
    SetInt(coinsKey, coinsCount);
}

int GamePreferences::GetAnalyticsGameCoins() {
    return GetInt(AnalyticsCoinsKey());
}
// A balance of its own: spending through SubtractGameCoins leaves it unchanged.
void GamePreferences::AddAnalyticsGameCoins(int coins) {
    SetInt(AnalyticsCoinsKey(), Money::Add(GetAnalyticsGameCoins(), coins));
}
void GamePreferences::SetAnalyticsCoins(int coinsCount) {
    SetInt(AnalyticsCoinsKey(), coinsCount);
}

float GamePreferences::GetSFxVolume() {
    return PlayerPrefs::GetFloat(sfxVolumeKey, 1.0f);
}
void GamePreferences::SetSFxVolume(float level) {
    PlayerPrefs::SetFloat(sfxVolumeKey, level);
}

int GamePreferences::GetPlayerSpeedLevel() {
    return GetInt(playerSpeedKey);
}
void GamePreferences::SetPlayerSpeedLevel(int level) {
    SetInt(playerSpeedKey, level);
}
int GamePreferences::GetPlayerCapLevel() {
    return GetInt(playerCapKey);
}
void GamePreferences::SetPlayerCapLevel(int level) {
    SetInt(playerCapKey, level);
}

int GamePreferences::GetIsBuildingAquired(int buildingId) {
    return GetInt(LevelFormKey(buildingKey, buildingId));
}
void GamePreferences::SetIsBuildingAquired(int buildingId, int status) {
    SetInt(LevelFormKey(buildingKey, buildingId), status);
}
int GamePreferences::GetIsBuildingAquiredForAd(int buildingId) {
    // The level part is fixed at 0, so this reads the entry that GetIsBuildingAquired uses while
    // the stored level is 0, whatever the level is now.
    return GetInt(Key(buildingKey).Add("-0-").Add(buildingId));
}
// The key has no level part, so a yard building keeps its status when the restaurant level
// changes.
int GamePreferences::GetIsBuildingAquiredYard(int buildingId) {
    return GetInt(DashKey(buildingYardKey, buildingId));
}
void GamePreferences::SetIsBuildingAquiredYard(int buildingId, int status) {
    SetInt(DashKey(buildingYardKey, buildingId), status);
}
int GamePreferences::GetIsPileOfMoneyAquired(int pileID) {
    return GetInt(DashKey(pilesKey, pileID));
}
void GamePreferences::SetIsPileOfMoneyAquired(int pileID, int status) {
    SetInt(DashKey(pilesKey, pileID), status);
}

// GameManager passes the index of an economy row as the id here and for both generator levels.
// Reordering that table would hand one item's progress to another.
int GamePreferences::GetIsWorkerAquired(int buildingId) {
    return GetInt(BareKey(workerKey, buildingId));
}
void GamePreferences::SetIsWorkerAquired(int buildingId, int status) {
    SetInt(BareKey(workerKey, buildingId), status);
}
int GamePreferences::GetItemGeneratorLevel(int buildingId) {
    return GetInt(BareKey(itemGeneratorLevelKey, buildingId));
}
void GamePreferences::SetItemGeneratorLevel(int buildingId, int status) {
    SetInt(BareKey(itemGeneratorLevelKey, buildingId), status);
}
int GamePreferences::GetPassiveItemGeneratorLevel(int buildingId) {
    return GetInt(BareKey(passiveGeneratorLevelKey, buildingId));
}
void GamePreferences::SetPassiveItemGeneratorLevel(int buildingId, int status) {
    SetInt(BareKey(passiveGeneratorLevelKey, buildingId), status);
}
int GamePreferences::GetIsManagerAquired(int buildingId) {
    return GetInt(BareKey(managerKey, buildingId));
}
void GamePreferences::SetIsManagerAquired(int buildingId, int status) {
    SetInt(BareKey(managerKey, buildingId), status);
}

int GamePreferences::GetHappinessLevel() {
    return GetInt(happinessLevelKey);
}
void GamePreferences::SetHappinessLevel(int happinessLevel) {
    SetInt(happinessLevelKey, happinessLevel);
}
int GamePreferences::GetSatisfaction() {
    return GetInt(satisfactionKey);
}
void GamePreferences::SetSatisfaction(int satisfaction) {
    SetInt(satisfactionKey, satisfaction);
}
int GamePreferences::GetPopulation() {
    return GetInt(populationKey);
}
void GamePreferences::SetPopulation(int population) {
    SetInt(populationKey, population);
}
int GamePreferences::GetRank() {
    // A store without a rank reads as 20000, so 0 does not mean unset here.
    return GetInt(rankKey, 20000);
}
void GamePreferences::SetRank(int rank) {
    SetInt(rankKey, rank);
}
int GamePreferences::GetRankPopulation() {
    return GetInt(rankPopulationKey, 40000);
}
void GamePreferences::SetRankPopuation(int rank) {
    SetInt(rankPopulationKey, rank);
}

int GamePreferences::GetFirstOpenStatus(int buildingId) {
    return GetInt(DashKey(firstOpenKey, buildingId));
}
void GamePreferences::SetFirstOpenStatus(int buildingId, int status) {
    SetInt(DashKey(firstOpenKey, buildingId), status);
}

// An absent date gives the current time silently; a value that is no date gives it with a warning.
// Neither case writes anything back, so repeated reads return ever later moments until a date is
// stored.
DateTime GamePreferences::ReadDate(std::string_view key) {
    ClockSystem& clock = GameClock::System();
    DateTime now = clock.clock().Now();
    // A default of our own tells "no text" from a stored text with one lookup; only then is
    // the key looked up again, to tell an absent key from one holding another type.
    static constexpr char kNoText[] = "";
    std::string_view text = PlayerPrefs::GetStringView(key, std::string_view(kNoText, 0));
    if (text.data() == kNoText && !PlayerPrefs::HasKey(key)) return now;
    // Now resolves the hour repeated when daylight saving time ends (see DateText::Parse).
    if (auto moment = clock.writtenDates().Parse(text, now)) return *moment;
    Log::Warn("stored date \"{}\" = \"{}\" is not a date; reading it as now", key, text);
    return now;
}

void GamePreferences::WriteDate(std::string_view key, DateTime moment) {
    // The text is formatted into this buffer, which has to stay alive until both the store and the
    // clock have been given the text.
    DateText::Chars chars;
    std::string_view text = DateText::Format(moment, chars);
    PlayerPrefs::SetString(key, text);
    // A world without a clock yet gets none from a write: it reads the text back in full.
    if (ClockSystem* clock = World::Current().GetSystem<ClockSystem>())
        clock->writtenDates().Wrote(text, moment);
}

int GamePreferences::GetFirstTimeEntry() {
    return GetInt(firstTimeEntryKey);
}
void GamePreferences::SetFirstTimeEntry(int value) {
    SetInt(firstTimeEntryKey, value);
}
// Both signs are needed: a store that holds coins but no first-entry marker belongs to an earlier
// player, whose wallet the starting coins would overwrite.
bool GamePreferences::IsNewGame() {
    return GetFirstTimeEntry() == 0 && !PlayerPrefs::HasKey(coinsKey);
}
DateTime GamePreferences::GetFirstLoginDate() {
    return ReadDate(firstLoginDateKey);
}
void GamePreferences::SetFirstLoginDate(DateTime currentTime) {
    WriteDate(firstLoginDateKey, currentTime);
}
// Parses the text itself, because ReadDate would hide an unreadable date behind the current time.
bool GamePreferences::HasFirstLoginDate() {
    return PlayerPrefs::HasKey(firstLoginDateKey) &&
           DateText::Parse(PlayerPrefs::GetStringView(firstLoginDateKey)).has_value();
}
DateTime GamePreferences::GetLoginDate() {
    return ReadDate(loginDateKey);
}
void GamePreferences::SetLoginDate(DateTime currentTime) {
    WriteDate(loginDateKey, currentTime);
}
int GamePreferences::GetPlayTimeSeconds() {
    return GetInt(playTimeSecondsKey);
}
void GamePreferences::SetPlayTimeSeconds(int seconds) {
    SetInt(playTimeSecondsKey, seconds);
}

int GamePreferences::GetLockerItemMoneyRequired(int buildingId) {
    return GetInt(DashKey(lockerMoneyRequiredKey, buildingId));
}
void GamePreferences::SetLockerItemMoneyRequired(int buildingId, int status) {
    SetInt(DashKey(lockerMoneyRequiredKey, buildingId), status);
}
// Tells an amount of 0 from one that was never stored; the getter returns 0 for both.
bool GamePreferences::GetLockerItemMoneyRequiredHasKey(int buildingId) {
    return PlayerPrefs::HasKey(DashKey(lockerMoneyRequiredKey, buildingId));
}
// Only the presence of the entry counts, so storing 0 under this key would not clear it.
bool GamePreferences::GetLockerItemEventSent(int buildingId) {
    return PlayerPrefs::HasKey(DashKey(eventSentKey, buildingId));
}
void GamePreferences::SetLockerItemEventSent(int buildingId) {
    SetInt(DashKey(eventSentKey, buildingId), 1);
}

int GamePreferences::GetWatchedRvs() {
    return GetInt(watchedRvsKey);
}
void GamePreferences::AddWatchedRvs() {
    Increment(watchedRvsKey);
}
int GamePreferences::GetWatchedIS() {
    return GetInt(watchedIsKey);
}
void GamePreferences::AddWatchedIS() {
    Increment(watchedIsKey);
}
int GamePreferences::GetTrackTimer() {
    return GetInt(trackTimerKey);
}
void GamePreferences::SetTrackTimer(int timer) {
    SetInt(trackTimerKey, timer);
}
int GamePreferences::GetAssistantLevel() {
    return GetInt(assistantLevelKey);
}
void GamePreferences::SetAssistantLevel(int level) {
    SetInt(assistantLevelKey, level);
}

int GamePreferences::GetNumberOfAssitants(int levelID) {
    return GetInt(BareKey(numberOfAssistantsKey, levelID));
}
// Changes the stored count only. The assistant itself is created by
// GameManager::ActivateWaiterInLevel, and on the next scene start the count decides how many come
// back.
void GamePreferences::AddNumberOfAssitants(int levelID) {
    Increment(BareKey(numberOfAssistantsKey, levelID));
}
int GamePreferences::GetAssitantsCapInRest(int levelID) {
    return GetInt(BareKey(assistantsCapKey, levelID));
}
void GamePreferences::AddAssitantsCapInRest(int levelID) {
    Increment(BareKey(assistantsCapKey, levelID));
}
int GamePreferences::GetAssitantsSpeedInRest(int levelID) {
    return GetInt(BareKey(assistantsSpeedKey, levelID));
}
void GamePreferences::AddAssitantsSpeedInRest(int levelID) {
    Increment(BareKey(assistantsSpeedKey, levelID));
}

int GamePreferences::GetPlayerLevel() {
    return GetInt(playerLevelKey);
}
void GamePreferences::SetPlayerLevel(int level) {
    SetInt(playerLevelKey, level);
}
int GamePreferences::GetOrderCount() {
    return GetInt(orderCountKey);
}
void GamePreferences::SetOrderCount(int count) {
    SetInt(orderCountKey, count);
}

// 999 stays as it is, 1500 becomes 1.5K and 2340000 becomes 2.34M. There is no step above M, so
// 1500000000 reads 1500M. Negative values take the first branch and are written out in full, which
// keeps them away from TwoDecimals.
std::string GamePreferences::FormatNumberText(std::int64_t value) {
    if (value <= 999) return std::to_string(value);
    if (value <= 999999) return TwoDecimals(float(value) / 1000.0f) + "K";
    return TwoDecimals(float(value) / 1000000.0f) + "M";
}

}  // namespace sy
