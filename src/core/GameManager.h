#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameItemGenProperties.h"
#include "core/LevelInfo.h"
#include "core/PickupGameTyps.h"
#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/haptics/HapticsSystem.h"
#include "platform/sdk/Event.h"

namespace sy {

class LockerItems;

// The scene's central component: selects the current restaurant, restores what earlier runs
// bought, holds the economy table and answers every economy question. Money is in coins; the
// player sees coins x baseGameMoneyDevisor.
class GameManager : public Component {
  public:
    static inline GameManager* instance = nullptr;

    static constexpr int kStartingCoins = 30;
    static constexpr int kDefaultMoneyDevisor = 20;
    static constexpr float kFastestGeneratorTime = 0.75f;  // seconds
    static constexpr int kMaxPassiveGeneratorLevel = 3;

    bool gameStarted = false;      // true from the first tap on
    float vibrationDelay = 0.15f;  // seconds between haptic pulses
    int baseGameMoneyDevisor = kDefaultMoneyDevisor;
    ItemUpgradeList itemUpgrades;    // a row's index is its persistent id
    float baseTimeToDeduct = 0.02f;  // production seconds removed per speed level
    int playerCapBasePrice = 0;
    int playerSpeedBasePrice = 0;
    float playerSpeedGrowthRate = 0.0f;
    float playerCapGrowthRate = 0.0f;
    std::vector<std::string> canvasImagesBG;     // order boards by line count - 1; sprite ids
    std::vector<std::string> canvasImagesBGVIP;  // sprite ids
    float queWaitTimeToSpawn = 0.5f;             // seconds
    Ref<LevelInfo> currentLevelData;
    std::vector<Ref<LevelInfo>> shopsInGame;  // index = restaurant number
    int assistantBasePrice = 0;
    int assistantCapBasePrice = 0;
    int assistantSpeedBasePrice = 0;
    float assistantGrowthRate = 0.0f;
    // Built inactive (startsActive false) so that the assistant's references are set before it
    // wakes.
    Template waiterPrefab;
    std::vector<Ref<GameObject>> lockerWaiterSpeed;     // per restaurant
    std::vector<Ref<GameObject>> lockerWaiterCapacity;  // per restaurant
    float suitCaseTimerToShow = 0.0f;
    float VIP_WaitTime = 0.0f;
    int VIP_PercentageAppearance = 0;
    int VIP_Continuous_Skips = 0;
    int VIP_Cooldown_Timer = 0;
    float phoneBoothEnableTimer = 5.0f;  // seconds a booth stays quiet before it rings
    float phoneBoothToDeActivate = 500.0f;
    bool partyActive = false;
    float party_Duration = 60.0f;

    void Awake() override;
    void Start() override;

    int ReturnEarning(PickupGameTyps gameType) const;
    float GeneratorTime(PickupGameTyps gameType) const;  // seconds, never below 0.75
    std::string ReturnIcon(PickupGameTyps gameType) const;
    std::shared_ptr<GameItemGenProperties> ReturnProperties(PickupGameTyps gameType) const;
    int ReturnWorkerAquired(PickupGameTyps gameType) const;
    int ReturnGeneratorPrice(PickupGameTyps gameType) const;
    int ReturnPassiveGeneratorLevel(PickupGameTyps gameType) const;  // at most 3
    int ReturnWorkerPrice(PickupGameTyps gameType) const;

    void UpgradeGenerator(PickupGameTyps generatorType);
    void UpgradePassiveGenerator(PickupGameTyps generatorType);
    void AquireWorker(PickupGameTyps generatorType);
    // Reloads the three stored levels of every row.
    void CheckUpgradeStatus();
    void ActivateWaiterInLevel(int levelID);
    void StartGame();
    // VIP customers come without an advertisement (the remote switch is off).
    bool GetVIPWithNOADs();
    // The whole current restaurant's lines turn into a party, and back.
    void ActivatePartyTime();
    void StopPartyTime();

    // The suitcase: shown suitCaseTimerToShow seconds after the first tap, for
    // kSuitCaseShownSeconds. Taking it ends this showing and starts the wait again.
    void StopSuitCase();
    // Reloads the scene after Delay seconds of scaled time.
    void RestartLevel(float Delay);
    // The next start is a continue (GlobalVariables::isContinue).
    void LooseGame();

    // One rate-limited haptic pulse each: a burst of calls closer together than vibrationDelay
    // gives one pulse, at its start. Played only while vibration is on in the store.
    void VibrateLight();
    void VibrateMedium();
    void VibrateHeavy();
    void VibrateFailure();
    void VibrateSucess();
    void VibrateWarning();
    // Ends the spacing window.
    void AllowVibration();
    // Restarts the spacing window: AllowVibration runs vibrationDelay seconds from now.
    void CallInvoke();

    static constexpr float kSuitCaseShownSeconds = 30.0f;
    static constexpr const char* kSuitCaseRoutine = "ActivateSuitCase";
    // Raised for every pulse the spacing lets through, whether or not vibration is on in the
    // store, so that sounds can follow the same moments at the same rate.
    Event<HapticPattern> onHapticPulse;

  private:
    Ref<LevelInfo> ShopForStoredLevel() const;
    LevelInfo* ShopAt(int levelID) const;
    std::shared_ptr<GameItemGenProperties> Row(PickupGameTyps gameType) const;
    std::vector<int> IndicesOf(const std::shared_ptr<GameItemGenProperties>& row) const;
    Routine RestoreRoutine();
    LockerItems* SavedSpot(int spotIndex) const;
    void SwitchOnSpot(int spotIndex);
    void AcquireSpot(int spotIndex, int storedLevel);
    void GiveStartingCoins();
    void HideLock(const std::vector<Ref<GameObject>>& locks, int levelID) const;
    Routine ActivateSuitCase();
    void ShowSuitCase(bool show);
    Routine ReloadAfter(float delay);
    void Vibrate(HapticPattern pattern);

    bool vibrationOn = false;        // a haptic pulse is within its spacing window
    bool pulseWindowClosed = false;  // like vibrationOn, but kept with vibration off too
    // Taken on creation, before the play clock writes the first-launch marker.
    bool newGame = false;
    bool VIP_NOADS = false;
};

}  // namespace sy
