#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock/Clock.h"

namespace sy {

// The one gateway to the player's named progress values. Every operation reads or writes its
// key in the platform store at the moment it is called: no cache, no save step. Absent keys read
// as their defaults. Money is in coins.
class GamePreferences {
  public:
    // Base key texts. Per-id keys append a suffix in one of three forms, fixed per key:
    // dash (base-id), level (base-level-id, level read at the call) or bare (base + id).
    static constexpr std::string_view levelKey = "level";
    static constexpr std::string_view retryLevelKey = "retrylevel";
    static constexpr std::string_view vibrationKey = "vibration";
    static constexpr std::string_view soundKey = "sound";
    static constexpr std::string_view coinsKey = "coins";
    static constexpr std::string_view analyticsCoinsSuffix = "an";
    static constexpr std::string_view sfxVolumeKey = "sfxVolume";
    static constexpr std::string_view playerSpeedKey = "playerSpeed";
    static constexpr std::string_view playerCapKey = "playerCap";
    static constexpr std::string_view buildingKey = "aquiredBuilding";
    static constexpr std::string_view buildingYardKey = "aquiredBuildingYard";
    static constexpr std::string_view pilesKey = "aquiredPiles";
    static constexpr std::string_view workerKey = "aquiredWorker";
    static constexpr std::string_view itemGeneratorLevelKey = "itemGeneratorLevel";
    static constexpr std::string_view passiveGeneratorLevelKey = "passiveGeneratorLevel";
    static constexpr std::string_view managerKey = "aquiredManager";
    static constexpr std::string_view happinessLevelKey = "happinessLevel";
    static constexpr std::string_view satisfactionKey = "satisfaction";
    static constexpr std::string_view populationKey = "population";
    static constexpr std::string_view rankKey = "rank";
    static constexpr std::string_view rankPopulationKey = "rankPopulation";
    static constexpr std::string_view firstOpenKey = "lockFirstOpen";
    static constexpr std::string_view firstTimeEntryKey = "firstTimeEntry";
    static constexpr std::string_view firstLoginDateKey = "firstLoginDate";
    static constexpr std::string_view loginDateKey = "loginDate";
    static constexpr std::string_view playTimeSecondsKey = "playTimeSeconds";
    static constexpr std::string_view lockerMoneyRequiredKey = "lockerItemMoneyRequired";
    static constexpr std::string_view eventSentKey = "eventSent";
    static constexpr std::string_view watchedRvsKey = "watchedRvs";
    static constexpr std::string_view watchedIsKey = "watchedIS";
    static constexpr std::string_view trackTimerKey = "trackTimer";
    static constexpr std::string_view assistantLevelKey = "assistantLevel";
    static constexpr std::string_view numberOfAssistantsKey = "numberOfAssitants";
    static constexpr std::string_view assistantsCapKey = "assitantsCapResto";
    static constexpr std::string_view assistantsSpeedKey = "assitantsSpeedResto";
    static constexpr std::string_view playerLevelKey = "playerLevel";
    static constexpr std::string_view orderCountKey = "currentOrderCount";

    // First-use markers that their own features write straight to the store; listed here so
    // that no key is taken twice.
    static constexpr std::string_view pileOfMoneyUsedMarker = "PileOfMoneyUdes";
    static constexpr std::string_view idleCashGeneratorMarker =
        "IdlecashGenerator";  // + level + kind
    static constexpr std::string_view firstHireWaiterMarker = "FirstHireWaiter";
    static constexpr std::string_view firstWaiterCapMarker = "FirstWaiterCap";
    static constexpr std::string_view firstWaiterSpeedMarker = "FirstWaiterSpeed";
    static constexpr std::string_view firstOpenTrashMarker = "FirstOpenTrash";
    static constexpr std::string_view firstOpenUiMarker = "FirstOpenUI";

    static int GetLevel();
    static void SetLevel(int level);
    static int GetLevelRetry();
    static void SetLevelRetry(int level);

    // On only when the stored value is exactly 1.
    static bool IsVibrationOn();
    static void SetVibration(bool on);
    static bool IsSoundOn();
    static void SetSounds(bool on);

    static int GetGameCoins();
    static void AddGameCoins(int coins);
    // Leaves the wallet alone when it holds fewer than `coins`.
    static void SubtractGameCoins(int coins);
    static void SetCoins(int coinsCount);

    // Coins earned in total, for analytics.
    static int GetAnalyticsGameCoins();
    static void AddAnalyticsGameCoins(int coins);
    static void SetAnalyticsCoins(int coinsCount);

    static float GetSFxVolume();
    static void SetSFxVolume(float level);

    static int GetPlayerSpeedLevel();
    static void SetPlayerSpeedLevel(int level);
    static int GetPlayerCapLevel();
    static void SetPlayerCapLevel(int level);

    // Purchase spots by their SaveManager index; 0 = not bought, else the unlock level.
    static int GetIsBuildingAquired(int buildingId);
    static void SetIsBuildingAquired(int buildingId, int status);
    static int GetIsBuildingAquiredForAd(int buildingId);  // pinned to restaurant 0
    static int GetIsBuildingAquiredYard(int buildingId);
    static void SetIsBuildingAquiredYard(int buildingId, int status);
    static int GetIsPileOfMoneyAquired(int pileID);
    static void SetIsPileOfMoneyAquired(int pileID, int status);

    // Economy rows by their index in GameManager::itemUpgrades.
    static int GetIsWorkerAquired(int buildingId);
    static void SetIsWorkerAquired(int buildingId, int status);
    static int GetItemGeneratorLevel(int buildingId);
    static void SetItemGeneratorLevel(int buildingId, int status);
    static int GetPassiveItemGeneratorLevel(int buildingId);
    static void SetPassiveItemGeneratorLevel(int buildingId, int status);
    static int GetIsManagerAquired(int buildingId);
    static void SetIsManagerAquired(int buildingId, int status);

    static int GetHappinessLevel();
    static void SetHappinessLevel(int happinessLevel);
    static int GetSatisfaction();
    static void SetSatisfaction(int satisfaction);
    static int GetPopulation();
    static void SetPopulation(int population);
    static int GetRank();
    static void SetRank(int rank);
    static int GetRankPopulation();
    static void SetRankPopuation(int rank);

    static int GetFirstOpenStatus(int buildingId);
    static void SetFirstOpenStatus(int buildingId, int status);

    // Play clock. Dates are stored as date text to the whole second; an absent (or unreadable)
    // date reads as now.
    static int GetFirstTimeEntry();
    static void SetFirstTimeEntry(int value);
    // A new game: the store has neither the first-launch marker nor a wallet.
    static bool IsNewGame();
    static DateTime GetFirstLoginDate();
    static void SetFirstLoginDate(DateTime currentTime);
    // True when the first-launch date is present and readable.
    static bool HasFirstLoginDate();
    static DateTime GetLoginDate();
    static void SetLoginDate(DateTime currentTime);
    static int GetPlayTimeSeconds();
    static void SetPlayTimeSeconds(int seconds);

    static int GetLockerItemMoneyRequired(int buildingId);
    static void SetLockerItemMoneyRequired(int buildingId, int status);
    static bool GetLockerItemMoneyRequiredHasKey(int buildingId);
    static bool GetLockerItemEventSent(int buildingId);  // presence only
    static void SetLockerItemEventSent(int buildingId);

    static int GetWatchedRvs();
    static void AddWatchedRvs();
    static int GetWatchedIS();
    static void AddWatchedIS();
    static int GetTrackTimer();
    static void SetTrackTimer(int timer);
    static int GetAssistantLevel();
    static void SetAssistantLevel(int level);

    // Assistants by restaurant index.
    static int GetNumberOfAssitants(int levelID);
    static void AddNumberOfAssitants(int levelID);
    static int GetAssitantsCapInRest(int levelID);
    static void AddAssitantsCapInRest(int levelID);
    static int GetAssitantsSpeedInRest(int levelID);
    static void AddAssitantsSpeedInRest(int levelID);

    static int GetPlayerLevel();
    static void SetPlayerLevel(int level);
    static int GetOrderCount();
    static void SetOrderCount(int count);

    // Money and scores as shown: 999, 1.5K, 2.5M (at most two decimals, "." as the point).
    static std::string FormatNumberText(std::int64_t value);

  private:
    // A key text built in place: per-id keys are read every frame, and most are too long for a
    // string's own small buffer.
    class Key {
      public:
        explicit Key(std::string_view base) { Add(base); }
        Key& Add(std::string_view part);
        Key& Add(int id);
        operator std::string_view() const { return {text_, size_}; }

      private:
        char text_[64];
        std::size_t size_ = 0;
    };

    static Key DashKey(std::string_view base, int id);
    static Key LevelFormKey(std::string_view base, int id);
    static Key BareKey(std::string_view base, int id);
    static Key AnalyticsCoinsKey();
    static DateTime ReadDate(std::string_view key);
    static void WriteDate(std::string_view key, DateTime moment);
    static void Increment(std::string_view key);
};

}  // namespace sy
