/*
 * Stocks a stack of slots over time and hands items out from its top. Start launches the
 * Production coroutine, which calls GenerateItem once per generation time while CanGenerate finds
 * room; GetLastGeneratedObject drops the item it returns from geneartedPickups, which makes room
 * again. CreateManualPickUp runs beside this and makes single items for a waiter or the player
 * without using the slots or the stock list. A pile of money starts no production here and is
 * destroyed by Update once its list is empty. Both coroutines take their wait from waitTimer, so
 * UpdateTimer has to run before they start.
 */
#include "production/ItemGenerator.h"

#include <algorithm>
#include <string>

#include "ads/Analytics.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "production/PickUps.h"
#include "staff/Waiter.h"
#include "world/OutDoorLocker.h"

namespace sy {

namespace {
constexpr int kPassiveStep = 15;  // capacity per passive level

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// The value of first-use events: play time so far.
float GameplaySeconds() {
    if (!EventsDateTime::instance) return 0.0f;
    return float(EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds));
}

void TrackFirstUse(const std::string& eventName) {
    if (Analytics::instance) Analytics::instance->TrackEvent(eventName, GameplaySeconds());
}

// ":first_used" while the marker key is absent (it is then written), ":used" afterwards.
std::string FirstUseSuffix(const std::string& markerKey) {
    if (PlayerPrefs::HasKey(markerKey)) return ":used";
    PlayerPrefs::SetInt(markerKey, 1);
    return ":first_used";
}
}  // namespace

void ItemGenerator::Awake() {
    generatorActive = true;
}

void ItemGenerator::Start() {
    if (pileOfMoney) return;
    // Only a pile of money has a frame's work: it goes once emptied.
    StopUpdates();
    // Comes before ActivateAutomaticGenerator because Production reads waitTimer for its first
    // wait, and the field starts at 0.
    UpdateTimer();
    SetActive(generatorInterface, false);
    for (const auto& skin : skinLevelUnlock)
        SetActive(skin, false);
    if (moneyGenerator && isPassiveGenerator) {
        int level = PassiveLevel();
        // Level 0 gives 15 places, level 2 gives 2 * 15 + 15 = 45.
        maxGeneratorPos = level * kPassiveStep + kPassiveStep;
        ShowSkin(level);
    }
    SetActive(fullCanvas, false);
    ActivateAutomaticGenerator();
}

void ItemGenerator::Update() {
    if (pileOfMoney && geneartedPickups.empty()) world().Destroy(gameObject());
}

int ItemGenerator::Capacity() const {
    return isPassiveGenerator ? maxGeneratorPos : int(positions.size());
}

// Counts the stock list, not the slots. A passive generator's limit can exceed its number of
// slots; GenerateItem then finds no free slot and makes nothing.
bool ItemGenerator::CanGenerate() const {
    return int(geneartedPickups.size()) < Capacity();
}

void ItemGenerator::UpdateTimer() {
    if (GameManager::instance) waitTimer = GameManager::instance->GeneratorTime(genertorType);
}

// Without a GameManager the level is 0, which means the smallest capacity and the first skin.
int ItemGenerator::PassiveLevel() const {
    return GameManager::instance ? GameManager::instance->ReturnPassiveGeneratorLevel(genertorType)
                                 : 0;
}

// Call after the passive level has changed. All skins are hidden first so that only the new
// level's look stays visible; a running Production sees the larger capacity at its next round.
void ItemGenerator::UpdatePassiveGenMaximumLevel() {
    for (const auto& skin : skinLevelUnlock)
        SetActive(skin, false);
    int level = PassiveLevel();
    maxGeneratorPos = level * kPassiveStep + kPassiveStep;
    ShowSkin(level);
}

// A level outside the list shows no skin at all: with four skins, level 4 leaves them all hidden.
void ItemGenerator::ShowSkin(int level) {
    if (level >= 0 && level < int(skinLevelUnlock.size()))
        SetActive(skinLevelUnlock[size_t(level)], true);
}

void ItemGenerator::ActivateAutomaticGenerator() {
    // The flag doubles as the mark that production has been started, so a second call cannot run
    // two Production loops on one stack.
    if (isAutomaticGenerator) return;
    isAutomaticGenerator = true;
    if (!isPassiveGenerator) ShowWorker();
    StartCoroutine("Production", Production());
}

void ItemGenerator::ShowWorker() {
    GameObject* worker = characterWorker.get();
    if (!worker) return;
    // Flattened to zero height before it is made active, so the worker rises from the floor
    // instead of flashing up at full size.
    worker->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    worker->SetActive(true);
    Tween::Scale(worker->transform(), 1.0f, 1.0f).SetEase(Ease::OutBack);
    // The Animator is looked up on the first child of the worker's first child. With another
    // hierarchy workerAnimator is not assigned here, and SetWorking skips a null one.
    if (worker->childCount() > 0 && worker->child(0).childCount() > 0)
        workerAnimator = worker->child(0).child(0).GetComponent<Animator>();
}

void ItemGenerator::SetWorking(bool working) {
    if (moneyGenerator) return;
    if (Animator* animator = workerAnimator.get()) animator->SetBool("Working", working);
}

void ItemGenerator::StartFill(float duration) {
    Image* bar = fillProgressImage.get();
    if (!bar) return;
    bar->setFillAmount(0.0f);
    Tween::Fill(*bar, 1.0f, duration).SetEase(Ease::Linear);
}

Routine ItemGenerator::Production() {
    // The first step only fills the bar: the first item comes one generation time later.
    SetWorking(true);
    StartFill(waitTimer);
    co_await WaitForSeconds{waitTimer};
    for (;;) {
        // One copy serves both the bar's fill and the wait below, so the bar is full just when the
        // next item is due, even if waitTimer changes in between.
        const float duration = waitTimer;  // an upgrade takes effect from here
        if (CanGenerate()) {
            SetWorking(true);
            GenerateItem(duration);
        } else {
            // A full station looks again only after another whole generation time, so an item
            // taken right after this check is replaced up to one period later. GenerateItem
            // switches the two canvases back.
            SetWorking(false);
            SetActive(fullCanvas, true);
            SetActive(fillProgressCanvas, false);
        }
        co_await WaitForSeconds{duration};
    }
}

GameObject* ItemGenerator::FirstFreeSlot() const {
    int searched = int(positions.size());
    // With a capacity of 30 but 20 slots only indexes 0 to 19 are searched; with a capacity of 15
    // the slots from index 15 on stay unused.
    if (isPassiveGenerator) searched = std::min(searched, maxGeneratorPos);
    for (int i = 0; i < searched; ++i) {
        GameObject* slot = positions[size_t(i)].get();
        if (slot && slot->childCount() == 0) return slot;
    }
    return nullptr;
}

void ItemGenerator::GenerateItem(float duration) {
    if (Image* bar = fillProgressImage.get()) bar->setFillAmount(0.0f);
    GameObject* slot = FirstFreeSlot();
    if (!slot) return;
    // Being made as the slot's child marks the slot as occupied at once, before the jump has
    // ended, so the next search passes over it.
    GameObject& item = world().Instantiate(pickUpObject, slot);
    if (GameObject* from = generatedPoint.get())
        item.transform().setPosition(from->transform().position());
    // The target is the slot's own origin in local space. The item was first placed at
    // generatedPoint, so it appears to jump from there onto the stack.
    Tween::LocalJump(item.transform(), glm::vec3(0.0f), 4.0f, 1, 0.5f);
    geneartedPickups.emplace_back(item.GetComponent<PickUps>());
    // Ends the previous fill before a new one starts; otherwise two tweens could drive the same
    // bar.
    KillGeneratoe();
    StartFill(duration);
    SetActive(fullCanvas, false);
    SetActive(fillProgressCanvas, true);
}

void ItemGenerator::KillGeneratoe() {
    if (Image* bar = fillProgressImage.get()) Tween::Kill(*bar);
}

// The usage events go out before the search, so even a request that finds no item counts as the
// first use. The two flags limit them to once per station object.
PickUps* ItemGenerator::GetLastGeneratedObject() {
    if (pileOfMoney && !firstOpen) SendPileFirstUse();
    if (moneyGenerator && !moneyGeneratorFirstUsed) SendMoneyGeneratorFirstUse();
    // Testing before the decrement lets an unsigned index reach 0 without wrapping: three slots
    // are visited as 2, 1, 0.
    for (size_t i = positions.size(); i-- > 0;) {
        GameObject* slot = positions[i].get();
        if (!slot || slot->childCount() == 0) continue;
        PickUps* item = slot->child(0).GetComponent<PickUps>();
        // Frees a place for CanGenerate. The item itself is still the slot's child, so the slot
        // counts as occupied until the caller moves the item away.
        std::erase_if(geneartedPickups, [item](const Ref<PickUps>& p) { return p.get() == item; });
        return item;
    }
    return nullptr;
}

void ItemGenerator::SendPileFirstUse() {
    firstOpen = true;
    // The pile is identified by its index in pilesOfMoney, so the order of that list decides which
    // flag is set.
    if (OutDoorLocker* yard = OutDoorLocker::instance) {
        for (size_t i = 0; i < yard->pilesOfMoney.size(); ++i)
            if (yard->pilesOfMoney[i].get() == this)
                GamePreferences::SetIsPileOfMoneyAquired(int(i), 1);
    }
    std::string level = std::to_string(GamePreferences::GetLevel());
    // All piles share this one marker key, so only the first pile ever used reports ":first_used".
    // The money generators' marker includes level and kind and gives one first use for each such
    // pair.
    TrackFirstUse("W0:Usage:Idlecash" + level + FirstUseSuffix("PileOfMoneyUdes"));
}

void ItemGenerator::SendMoneyGeneratorFirstUse() {
    moneyGeneratorFirstUsed = true;
    std::string levelAndKind = std::to_string(GamePreferences::GetLevel()) + NameOf(genertorType);
    std::string suffix = FirstUseSuffix("IdlecashGenerator" + levelAndKind);
    TrackFirstUse("W0:Usage:IdlecashGenerator" + levelAndKind + suffix);
}

void ItemGenerator::CreateManualPickUp(Waiter* bot) {
    // Each waiter carries its own flag while the player uses creatingObj, so several waiters and
    // the player can be waiting here at the same time, each for one item.
    if (bot ? bot->botWaitingForObject : creatingObj) return;
    // forBot is passed separately because the waiter may be gone after the wait; a null reference
    // alone would then look like a request from the player.
    StartCoroutine(ManualPickUp(Ref<Waiter>(bot), bot != nullptr));
}

Routine ItemGenerator::ManualPickUp(Ref<Waiter> bot, bool forBot) {
    const float duration = waitTimer;
    if (forBot) {
        bot->botWaitingForObject = true;
        co_await WaitForSeconds{duration * 0.5f};
    } else {
        if (Image* bar = fillProgressImage.get()) bar->setFillAmount(0.0f);
        SetActive(fillProgressCanvas, true);
        creatingObj = true;
        if (Image* bar = fillProgressImage.get())
            Tween::Fill(*bar, 1.0f, duration).SetEase(Ease::Linear);
        co_await WaitForSeconds{duration};
    }
    GameObject& item = world().Instantiate(pickUpObject, generatedPoint.get());
    PickUps* made = item.GetComponent<PickUps>();
    tempPickupObj = made;
    if (forBot) {
        Waiter* waiter = bot.get();
        // Checked again because the waiter may have disappeared or lost its generator during the
        // wait. An item nobody can take is destroyed, not left at generatedPoint.
        if (waiter && waiter->currentGenerator && made) {
            waiter->PickUpObject(*made);
            if (waiter->maxPickUpFromGen > 0) --waiter->maxPickUpFromGen;
            waiter->botWaitingForObject = false;
        } else {
            world().Destroy(item);
        }
    } else {
        PlayerController* player = PlayerController::Instance;
        if (player && player->currentGenerator && made) {
            player->PickUpObject(*made);
            creatingObj = false;
            if (player->PlayerIsFull()) HideFillProgress();
        } else {
            world().Destroy(item);
        }
    }
    co_await NextFrame{};
}

// Also called by ManualPickUp once the player is full. It puts the worker's speed back to 1 and
// reloads the generation time, so a temporary speed-up of either ends here.
void ItemGenerator::HideFillProgress() {
    creatingObj = false;
    if (!moneyGenerator) {
        if (Animator* animator = workerAnimator.get()) animator->SetFloat("Speed", 1.0f);
        if (ParticleSystem* arrows = speedArrows.get();
            arrows && (arrows->isPlaying() || !arrows->isStopped()))
            arrows->Stop();
    }
    UpdateTimer();
}

GameObject* ItemGenerator::GetBotPosition() const {
    if (botPsitions.empty()) return nullptr;
    return botPsitions[size_t(Random::Range(0, int(botPsitions.size())))].get();
}

}  // namespace sy
