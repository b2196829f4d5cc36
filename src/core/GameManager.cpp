/*
 * Rebuilds the player's progress from the store when the scene starts, then answers price and
 * level queries and runs upgrades, assistants, parties, the suitcase and haptics. Awake picks the
 * restaurant the store names; Start launches a coroutine that brings back bought spots and hired
 * assistants over several frames. An upgrade is written to the store first and then copied into
 * the shared economy rows, where the queries read it. A row is found by item kind, but its levels
 * are stored by list index. An item kind without a row logs an error and gives a fallback value.
 */
#include "core/GameManager.h"

#include "production/ItemGenerator.h"

#include "platform/tween/Tween.h"

#include <algorithm>

#include "core/DVR.h"
#include "core/GamePreferences.h"
#include "core/GlobalVariables.h"
#include "core/Money.h"
#include "core/SaveManager.h"
#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "staff/Waiter.h"
#include "ui/UIController.h"
#include "world/LockerItems.h"

namespace sy {

void GameManager::Awake() {
    BindSingleton(instance);
    newGame = GamePreferences::IsNewGame();
    world().settings().multiTouchEnabled = false;
    currentLevelData = ShopForStoredLevel();
    world().settings().targetFrameRate = 60;
}

void GameManager::Start() {
    // Tweens left over from before a reload must not animate the new scene.
    Tween::ClearAll();
    StartCoroutine("RestoreRoutine", RestoreRoutine());
    CheckUpgradeStatus();
}

// A stored level outside the list, or one whose slot is empty, falls back to the first restaurant.
// The stored number itself is not corrected. The result is null only when the first slot cannot be
// used either, so users of currentLevelData check it.
Ref<LevelInfo> GameManager::ShopForStoredLevel() const {
    int level = GamePreferences::GetLevel();
    if (LevelInfo* shop = ShopAt(level)) return shop;
    if (shopsInGame.empty() || !shopsInGame.front()) {
        Log::Error("the scene lists no restaurants; the game manager has no current restaurant");
        return nullptr;
    }
    Log::Error(
        "stored restaurant level {} is not one of the scene's {} restaurants; playing "
        "restaurant 0",
        level, shopsInGame.size());
    return shopsInGame.front();
}

// The range check comes before the conversion to size_t, where a negative level would become a
// huge index. An empty slot also gives null.
LevelInfo* GameManager::ShopAt(int levelID) const {
    if (levelID < 0 || levelID >= int(shopsInGame.size())) return nullptr;
    return shopsInGame[std::size_t(levelID)].get();
}

std::shared_ptr<GameItemGenProperties> GameManager::Row(PickupGameTyps gameType) const {
    auto row = FindItemRow(itemUpgrades, gameType);
    if (!row) Log::Error("the economy table has no row for item kind \"{}\"", NameOf(gameType));
    return row;
}

// Compares row objects, not item kinds: in a list A, B, A the row A gives 0 and 2, while a
// separate row of the same kind is left out. An empty row gives no indices, which turns an upgrade
// of an unknown kind into a no-op.
std::vector<int> GameManager::IndicesOf(const std::shared_ptr<GameItemGenProperties>& row) const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < itemUpgrades.size(); ++i)
        if (row && itemUpgrades[i] == row) indices.push_back(int(i));
    return indices;
}

int GameManager::ReturnEarning(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    return row ? row->itemEarning : 0;
}

float GameManager::GeneratorTime(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    if (!row) return kFastestGeneratorTime;
    // At the default deduction of 0.02, a base of 2 seconds gives 1.8 at level 10; at level 100
    // nothing would be left, so the lower bound of 0.75 applies.
    float time = row->itemGenerationBaseSpeed - baseTimeToDeduct * float(row->itemSpeedLevel);
    return std::max(kFastestGeneratorTime, time);
}

std::string GameManager::ReturnIcon(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    return row ? row->spriteImageIcon : std::string();
}

std::shared_ptr<GameItemGenProperties> GameManager::ReturnProperties(
    PickupGameTyps gameType) const {
    return Row(gameType);
}

int GameManager::ReturnWorkerAquired(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    return row ? row->workerUnlocked : 0;
}

int GameManager::ReturnGeneratorPrice(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    return row ? row->generatorBasePrice : 0;
}

int GameManager::ReturnPassiveGeneratorLevel(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    // UpgradePassiveGenerator raises the stored level without a limit, so the cap is applied here,
    // on reading.
    return row ? std::min(row->passiveGeneratorLevel, kMaxPassiveGeneratorLevel) : 0;
}

int GameManager::ReturnWorkerPrice(PickupGameTyps gameType) const {
    auto row = Row(gameType);
    return row ? row->itemWorkerBasePrice : 0;
}

// Every index that lists the row gets its own stored level raised by one. The order inside the
// loop matters: store, then rows, then station, so the row already holds the stored levels when
// the station is told to update.
void GameManager::UpgradeGenerator(PickupGameTyps generatorType) {
    for (int i : IndicesOf(Row(generatorType))) {
        GamePreferences::SetItemGeneratorLevel(
            i, Money::Add(GamePreferences::GetItemGeneratorLevel(i), 1));
        CheckUpgradeStatus();
        // The station takes the new production time at once.
        if (ItemGenerator* station = itemUpgrades[size_t(i)]->itemGenerator.get())
            station->UpdateTimer();
    }
}

void GameManager::UpgradePassiveGenerator(PickupGameTyps generatorType) {
    for (int i : IndicesOf(Row(generatorType))) {
        GamePreferences::SetPassiveItemGeneratorLevel(
            i, Money::Add(GamePreferences::GetPassiveItemGeneratorLevel(i), 1));
        CheckUpgradeStatus();
        if (ItemGenerator* station = itemUpgrades[size_t(i)]->itemGenerator.get())
            station->UpdatePassiveGenMaximumLevel();
    }
}

void GameManager::AquireWorker(PickupGameTyps generatorType) {
    for (int i : IndicesOf(Row(generatorType))) {
        // A flag, not a count: buying the worker again stores the same 1.
        GamePreferences::SetIsWorkerAquired(i, 1);
        if (ItemGenerator* station = itemUpgrades[size_t(i)]->itemGenerator.get())
            station->ActivateAutomaticGenerator();
        CheckUpgradeStatus();
    }
}

// For a row listed at several indices the last index wins, since each pass overwrites the same
// object: stored speed levels 3 at index 0 and 5 at index 2 leave the row at 5.
void GameManager::CheckUpgradeStatus() {
    for (std::size_t i = 0; i < itemUpgrades.size(); ++i) {
        GameItemGenProperties* row = itemUpgrades[i].get();
        if (!row) continue;
        row->itemSpeedLevel = GamePreferences::GetItemGeneratorLevel(int(i));
        row->passiveGeneratorLevel = GamePreferences::GetPassiveItemGeneratorLevel(int(i));
        row->workerUnlocked = GamePreferences::GetIsWorkerAquired(int(i));
    }
}

// Spots come first, then the starting coins, then the assistants, with waits in between. Code that
// runs during the first frames can therefore see a restaurant that is only partly restored.
Routine GameManager::RestoreRoutine() {
    int restored = 0;
    if (!SaveManager::Instance)
        Log::Error("the scene has no SaveManager; no bought spot is restored");
    // Without a SaveManager the count is 0, so the spot loop is skipped but coins and assistants
    // are still handled.
    const int spotCount = SaveManager::Instance ? int(SaveManager::Instance->savedItems.size()) : 0;
    for (int i = 0; i < spotCount; ++i) {
        const int storedLevel = GamePreferences::GetIsBuildingAquired(i);
        if (storedLevel <= 0) continue;
        // The spot is switched on before the wait and acquired after it, so its object has been
        // active for a frame by then. Both steps look it up by index, which avoids holding a raw
        // pointer across the wait.
        SwitchOnSpot(i);
        co_await WaitForSeconds(0.0000001);  // one frame: restored spots appear one per frame
        ++restored;
        AcquireSpot(i, storedLevel);
    }
    // Only a new store gets the starting coins: a store whose spots did not come back (another
    // level, rows of the wrong type) still holds the player's wallet.
    if (newGame) GiveStartingCoins();
    // All restaurants get their assistants back, not just the current one. Stored counts of 2 and
    // 1 bring back three assistants, 0.1 seconds apart.
    for (int r = 0; r < int(shopsInGame.size()); ++r) {
        const int hired = GamePreferences::GetNumberOfAssitants(r);
        for (int k = 0; k < hired; ++k) {
            co_await WaitForSeconds(0.1);
            ActivateWaiterInLevel(r);
        }
    }
}

// An index out of range gives null silently; only an empty slot within the list is reported.
LockerItems* GameManager::SavedSpot(int spotIndex) const {
    SaveManager* save = SaveManager::Instance;
    if (!save || spotIndex < 0 || spotIndex >= int(save->savedItems.size())) return nullptr;
    LockerItems* spot = save->savedItems[std::size_t(spotIndex)].get();
    if (!spot) Log::Error("saved purchase spot {} is bought but missing from the scene", spotIndex);
    return spot;
}

void GameManager::SwitchOnSpot(int spotIndex) {
    if (LockerItems* spot = SavedSpot(spotIndex)) spot->gameObject().SetActive(true);
}

void GameManager::AcquireSpot(int spotIndex, int storedLevel) {
    if (LockerItems* spot = SavedSpot(spotIndex)) spot->AquireBuilding(storedLevel);
}

// Overwrites both balances instead of adding to them, so it must run only for a new store.
void GameManager::GiveStartingCoins() {
    GamePreferences::SetCoins(kStartingCoins);
    GamePreferences::SetAnalyticsCoins(kStartingCoins);
    if (UIController* ui = UIController::Instance) ui->UpdateCurrentScore();
}

// Adds an assistant to the scene only; the stored number of hired assistants is not changed here.
// That lets RestoreRoutine call it once per stored assistant without raising the count.
void GameManager::ActivateWaiterInLevel(int levelID) {
    LevelInfo* shop = ShopAt(levelID);
    if (!shop) {
        Log::Error("cannot add an assistant to restaurant {}: the scene has {} restaurants",
                   levelID, shopsInGame.size());
        return;
    }
    if (!waiterPrefab) {
        Log::Error("cannot add an assistant to restaurant {}: the scene sets no assistant template",
                   levelID);
        return;
    }
    GameObject* spawn = shop->botSpawnPoint.get();
    if (!spawn) Log::Error("restaurant {} has no assistant spawn point; using its origin", levelID);
    Transform& at = spawn ? spawn->transform() : shop->transform();
    // The assistant becomes a child of the restaurant's object and starts at the spawn point's
    // position and rotation.
    GameObject& waiter =
        world().Instantiate(waiterPrefab, at.position(), at.rotation(), &shop->gameObject());
    Waiter* assistant = waiter.GetComponent<Waiter>();
    if (!assistant) {
        Log::Error("the assistant template carries no Waiter; restaurant {} gets none", levelID);
        // Nothing has been registered yet at this point, so destroying the copy is enough, and the
        // upgrade locks stay in place.
        world().Destroy(waiter);
        return;
    }
    // Set before it wakes: switching it on drops any job, which reads the restaurant's lines.
    assistant->shopForWaiter = *shop;
    assistant->restaurantID = levelID;
    waiter.SetActive(true);
    shop->waiterInShop.emplace_back(*assistant);
    // Having an assistant opens that restaurant's speed and capacity upgrades. This runs for each
    // one, though the first has already hidden the locks.
    HideLock(lockerWaiterSpeed, levelID);
    HideLock(lockerWaiterCapacity, levelID);
}

// The lock lists may be shorter than the list of restaurants; a restaurant without an entry is
// skipped.
void GameManager::HideLock(const std::vector<Ref<GameObject>>& locks, int levelID) const {
    if (levelID < 0 || levelID >= int(locks.size())) return;
    if (GameObject* lock = locks[std::size_t(levelID)].get()) lock->SetActive(false);
}

// ---- VIPs and parties --------------------------------------------------------------------

bool GameManager::GetVIPWithNOADs() {
    VIP_NOADS = !DVR::VIP_CUSTOMER_RV();
    return VIP_NOADS;
}

// The flag is set even when there is no current restaurant. Customers in inactive lines and the
// birthday kid keep their present form.
void GameManager::ActivatePartyTime() {
    partyActive = true;
    LevelInfo* shop = currentLevelData.get();
    if (!shop) return;
    for (const Ref<QueManager>& que : shop->queManagersInLevel) {
        if (!que || !que->isActiveQue) continue;
        for (const Ref<Customer>& customer : que->peopleInQue)
            if (customer && !customer->isBirthdayKid) customer->EvolveToPartyKid();
    }
    if (ParticleSystem* particles = shop->partyTimeParticles.get()) particles->Play();
}

void GameManager::StopPartyTime() {
    partyActive = false;
    LevelInfo* shop = currentLevelData.get();
    if (!shop) return;
    for (const Ref<QueManager>& que : shop->queManagersInLevel) {
        if (!que || !que->isActiveQue) continue;
        que->StopPartyTime();
        // Unlike at the start of the party, the birthday kid is not left out here.
        for (const Ref<Customer>& customer : que->peopleInQue)
            if (customer) customer->EvoloveBackToCustomer();
    }
    if (ParticleSystem* particles = shop->partyTimeParticles.get()) particles->Stop();
}

void GameManager::StartGame() {
    gameStarted = true;
    if (GlobalVariables::instance) {
        GlobalVariables::instance->isContinue = false;
    } else {
        Log::Error("the scene has no GlobalVariables; the continue flag is not cleared");
    }
    StartCoroutine(kSuitCaseRoutine, ActivateSuitCase());
}

// ---- timed events ------------------------------------------------------------------------

Routine GameManager::ActivateSuitCase() {
    // The wait begins when the routine starts, which is at StartGame or after a suitcase was
    // taken. The routine does not loop: a suitcase that nobody takes is hidden and no further wait
    // follows from here.
    co_await WaitForSeconds(suitCaseTimerToShow);
    ShowSuitCase(true);
    VibrateWarning();  // something worth a look turned up
    co_await WaitForSeconds(kSuitCaseShownSeconds);
    ShowSuitCase(false);
    // A suitcase that goes while its offer is open takes the offer with it: the avatar's zone
    // is switched off and sends no exit.
    if (UIController* ui = UIController::Instance) ui->CloseSuiteCasePopup();
}

void GameManager::ShowSuitCase(bool show) {
    LevelInfo* shop = currentLevelData.get();
    if (GameObject* suitCase = shop ? shop->levelSuitCase.get() : nullptr)
        suitCase->SetActive(show);
}

void GameManager::StopSuitCase() {
    // The running routine has to stop first, or its later steps would hide the next suitcase early
    // and close its offer. Once stopped it no longer hides the present one, so that is done here
    // before the new wait starts.
    StopCoroutine(kSuitCaseRoutine);
    ShowSuitCase(false);
    StartCoroutine(kSuitCaseRoutine, ActivateSuitCase());
}

void GameManager::RestartLevel(float Delay) {
    StartCoroutine("RestartLevel", ReloadAfter(Delay));
}

Routine GameManager::ReloadAfter(float delay) {
    co_await WaitForSeconds(delay);
    world().LoadScene(world().sceneName());
}

void GameManager::LooseGame() {
    if (GlobalVariables::instance) GlobalVariables::instance->isContinue = true;
}

// ---- haptics -----------------------------------------------------------------------------

void GameManager::Vibrate(HapticPattern pattern) {
    // Two flags are needed because the event is spaced even while vibration is off. If the player
    // switches vibration on within a closed window, vibrationOn is still false and the next call
    // can play at once.
    if (GamePreferences::IsVibrationOn() && !vibrationOn) {
        vibrationOn = true;
        Haptics::Play(pattern);
    }
    if (!pulseWindowClosed) {
        pulseWindowClosed = true;
        onHapticPulse.Raise(pattern);
    }
    // Runs for suppressed calls too, so each call extends the window. With a delay of 0.15, calls
    // at 0, 0.1 and 0.2 seconds give one pulse at 0, and the window opens again at 0.35.
    CallInvoke();
}

void GameManager::AllowVibration() {
    vibrationOn = false;
    pulseWindowClosed = false;
}

void GameManager::CallInvoke() {
    // Without the cancel, the timer of an earlier call would still fire and open the window in the
    // middle of a burst.
    CancelInvoke("AllowVibration");
    Invoke("AllowVibration", vibrationDelay, [this] { AllowVibration(); });
}

void GameManager::VibrateLight() {
    Vibrate(HapticPattern::Light);
}

void GameManager::VibrateMedium() {
    Vibrate(HapticPattern::Medium);
}

void GameManager::VibrateHeavy() {
    Vibrate(HapticPattern::Heavy);
}

void GameManager::VibrateFailure() {
    Vibrate(HapticPattern::Failure);
}

void GameManager::VibrateSucess() {
    Vibrate(HapticPattern::Success);
}

void GameManager::VibrateWarning() {
    Vibrate(HapticPattern::Warning);
}

}  // namespace sy
