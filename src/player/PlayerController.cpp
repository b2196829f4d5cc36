/*
 * Runs the avatar: steering, vehicles, the carried stack, payments, money pickup and the zones it
 * walks through. Trigger handlers mostly record what the avatar stands in, and the coroutines
 * begun in Start act on those fields at their own pace, until an exit clears them. Touches set
 * canDoAction, which holds back station pickups and the handling of a stay in a zone while the
 * user steers. An item's index in PickupList decides its column and layer, so code that takes
 * single items out must call ReArrangePickups afterwards.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "ads/Analytics.h"
#include "ads/ZelvoAdsManager.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "core/RewardRule.h"
#include "customers/Customer.h"
#include "customers/PhoneBooth.h"
#include "customers/QueManager.h"
#include "happiness/HappinessManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/InputState.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraFollower.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"
#include "production/MoneyCollectorItem.h"
#include "production/PickUps.h"
#include "ui/PopOpener.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"
#include "ui/UpgradeCorner.h"
#include "world/DoorOperator.h"
#include "world/FloorActivator.h"
#include "world/LockerItems.h"
#include "world/StairsActivator.h"

namespace sy {

namespace {
constexpr float kLayerHeight = 0.3f;       // stack height per layer of two items
constexpr float kCollectInterval = 0.1f;   // seconds between takes from a station
constexpr float kHandOverInterval = 0.1f;  // seconds (plus a frame) between items handed over
// Compared with the stick's dot product with itself: a length of 0.3 gives 0.09 and the avatar
// stays put, 0.4 gives 0.16 and it moves.
constexpr float kInputThreshold = 0.1f;    // squared stick length that moves the avatar
constexpr float kAnimDamp = 0.1f;
constexpr int kMoneyItemCoins = 4;
constexpr const char* kCoinTemplate = "Money";
constexpr float kCoinJumpPower = 3.0f;
constexpr float kCoinGrowTime = 0.25f;    // seconds
constexpr float kCoinThrowTime = 0.5f;    // seconds to a purchase spot
constexpr double kBundleInterval = 0.05;  // seconds (plus a frame) between bundles collected
constexpr float kMoneyTextRise = 200.0f;  // anchored height the floating money text rises to
constexpr float kMoneyTextTime = 0.25f;   // seconds
constexpr float kMoneyTextDelay = 0.1f;   // seconds before the text fades
constexpr float kWalletCoinScale = 0.7f;
constexpr float kWalletCoinScaleTime = 0.4f;  // seconds
constexpr float kWalletCoinDelay = 0.01f;     // seconds
constexpr float kWalletCoinJumpTime = 0.2f;   // seconds

// A plain function, so that it can be handed straight to OnComplete. It does nothing when there is
// no game manager.
void VibrateMedium() {
    if (GameManager::instance) GameManager::instance->VibrateMedium();
}

UIController* Ui() {
    return UIController::Instance;
}

void ShowInterstitial() {
    if (ZelvoAdsManager::Instance) ZelvoAdsManager::Instance->ShowInterstitialAd("");
}

int RewardForCurrentLevel() {
    return RewardRule::LevelReward(GamePreferences::GetLevel());
}

// Layer 0 lies at the column's origin, layer 3 at 0.9 above it.
glm::vec3 LayerOffset(int layer) {
    return glm::vec3(0.0f, 1.0f, 0.0f) * (kLayerHeight * float(layer));
}
}  // namespace

// ---- creation and frame ------------------------------------------------------------------

void PlayerController::Awake() {
    _controller = GetComponent<CharacterController>();
    currentPickupShowTimer = 0.0f;
    // The saved levels are applied before the singleton is bound below, so speed and capacity are
    // already set at that point.
    ResfreshPlayerSpeed();
    RefreshPlayerCapacity();
    BindSingleton(Instance);
}

void PlayerController::Start() {
    // Each of the three loops runs without end and idles by itself while its target field is
    // empty, so nothing has to restart them when the avatar enters a zone.
    StartCoroutine("ItemCollector", ItemCollector());
    StartCoroutine("EmtpyMyList", EmtpyMyList());
    StartCoroutine("MoneyCollector", MoneyCollector());
}

void PlayerController::Update() {
    ApplyShortcuts();
    // Has to come before InputMagnitude, which moves the avatar by the velocity updated here.
    ApplyGravity();
    // True on each frame the key is held. AnimateMoneyEarned empties its queue at once, so the
    // repeats find nothing until new coins are queued.
    if (Input::GetKey(Key::F)) AnimateMoneyEarned();
    if (Animator* animator = _characterAnimator.get())
        animator->SetBool("WithTray", !PickupList.empty());
    TrackTouch();
    ShowPickupCounter();
    InputMagnitude();
}

void PlayerController::ApplyShortcuts() {
    // Development shortcuts: they switch the mode directly, without an offer.
    if (Input::GetKeyDown(Key::W)) ChangeTransportationMode(TransportationMethod::Walk);
    if (Input::GetKeyDown(Key::B)) ChangeTransportationMode(TransportationMethod::bike);
    if (Input::GetKeyDown(Key::H)) ChangeTransportationMode(TransportationMethod::hovercarft);
    if (Input::GetKeyDown(Key::R)) ChangeTransportationMode(TransportationMethod::rollers);
}

void PlayerController::ApplyGravity() {
    // Read before this frame's moves, so it tells how the earlier ones left the avatar.
    _groundedPlayer = _controller && _controller->isGrounded();
    playerVelocity.y += gravityValue * Time::deltaTime();
    // Without this the fall speed would go on building up while the avatar stands. Upward speed is
    // kept even on the ground.
    if (_groundedPlayer && playerVelocity.y < 0.0f) playerVelocity.y = 0.0f;
}

void PlayerController::TrackTouch() {
    if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) canDoAction = false;
    // Tested after the press, so a tap that starts and ends within one frame leaves canDoAction
    // true.
    if (Input::GetMouseButtonUp(0)) canDoAction = true;
}

void PlayerController::ShowPickupCounter() {
    GameObject* counter = playerCanvas.get();
    // StackItem refills the timer, so the counter stays up until pickUpShowTimerDefault seconds
    // after the latest item, then is hidden.
    if (currentPickupShowTimer > 0.0f) {
        if (counter) counter->SetActive(true);
        currentPickupShowTimer -= Time::deltaTime();
    } else {
        if (counter) counter->SetActive(false);
        currentPickupShowTimer = 0.0f;
    }
}

// ---- movement ----------------------------------------------------------------------------

void PlayerController::ResfreshPlayerSpeed() {
    int level = GamePreferences::GetPlayerSpeedLevel();
    // Movement grows faster than the animation: at level 10 acceleration is 1.5 while the
    // animator's playerSpeed is 1.1.
    acceleration = 1.3f + 0.02f * float(level);
    if (Animator* animator = _characterAnimator.get())
        animator->SetFloat("playerSpeed", 1.0f + 0.01f * float(level));
}

void PlayerController::RefreshPlayerCapacity() {
    // One more item per capacity level on top of the default. The reserve below clamps at 0,
    // because a negative count turned into size_t would ask for an enormous block.
    maximumPickups = defaultPickups + GamePreferences::GetPlayerCapLevel();
    // The stack's room is taken now, not item by item while collecting; likewise that of the
    // two columns it stacks in by turns.
    PickupList.reserve(size_t(std::max(0, maximumPickups)));
    // Items alternate between the columns, so one column takes at most half of them, rounded up:
    // for a maximum of 7 that is 4. The room is added to the children the column already has.
    for (const Ref<GameObject>& column : gatherPoints)
        if (column) column->ReserveChildren(column->childCount() + (maximumPickups + 1) / 2);
}

void PlayerController::PlayeUpgradeParticle() {
    if (ParticleSystem* particle = upgradeParticle.get()) particle->Play();
}

glm::vec2 PlayerController::StickDirection() const {
    const FloatingJoystick* stick = flotingJoystick.get();
    return stick ? stick->Direction() : glm::vec2(0.0f);
}

void PlayerController::InputMagnitude() {
    // Leaves before the gravity move as well, so the avatar neither walks nor falls here while
    // input is disabled, and the animator keeps its last value.
    if (disablePlayerInput) return;
    const float dt = Time::deltaTime();
    // Done with or without stick input, so that an avatar left standing still falls to the ground.
    if (CharacterController* mover = _controller.get()) mover->Move(playerVelocity * dt);
    glm::vec2 stick = StickDirection();
    float magnitude = glm::dot(stick, stick);
    Animator* animator = _characterAnimator.get();
    if (magnitude > kInputThreshold) {
        // The animator gets the squared stick length times the acceleration: half stick at speed
        // level 0 gives 0.25 * 1.3 = 0.325, approached with damping rather than set at once.
        if (animator) animator->SetFloat("InputMagnitude", magnitude * acceleration, kAnimDamp, dt);
        PlayerMoveAndRotation();
    } else if (animator) {
        animator->SetFloat("InputMagnitude", 0.0f, kAnimDamp, dt);
    }
}

void PlayerController::PlayerMoveAndRotation() {
    // Fixed world axes: stick up is world +z, stick right is world +x, whatever the camera.
    glm::vec2 stick = StickDirection();
    _desiredMoveDirection = glm::vec3(0, 0, 1) * stick.y + glm::vec3(1, 0, 0) * stick.x;
    Transform& self = transform();
    // The avatar faces a point ahead of itself. InputMagnitude calls this only above the
    // threshold, so the direction is not zero and there is always a point to look at.
    self.LookAt(self.position() + _desiredMoveDirection);
    // The direction is not normalized, so half stick walks at half speed. The player's level
    // (acceleration) and the vehicle (speedModifier) multiply it.
    glm::vec3 step = _desiredMoveDirection * movementSpeed * acceleration * speedModifier;
    // Gravity was applied once already this frame; on frames with input it counts twice.
    if (CharacterController* mover = _controller.get())
        mover->Move((step + playerVelocity) * Time::deltaTime());
}

const TransportationElement* PlayerController::Transport(TransportationMethod method) const {
    // The enum value is the index, so the entries must stand in the order of TransportationMethod.
    // A method without an entry gives null.
    size_t index = size_t(method);
    return index < transportations.size() ? &transportations[index] : nullptr;
}

void PlayerController::ChangeTransportationMode(TransportationMethod Method) {
    Animator* animator = _characterAnimator.get();
    // Null when the method has no entry: the timer and the speed modifier are then left alone, and
    // the visuals of all entries are hidden.
    const TransportationElement* chosen = Transport(Method);
    if (animator) animator->SetInteger("TransportationType", int(Method));
    if (Method != TransportationMethod::Walk) {
        if (animator) animator->SetBool("TransportationOn", true);
        if (Ui() && chosen) Ui()->ActivateTransportationTimer(chosen->transportation_Timer, Method);
    } else if (animator) {
        animator->SetBool("TransportationOn", false);
    }
    currentTransporation = Method;
    // Walking needs an entry of its own too, because getting off a vehicle restores the speed here
    // only through that entry.
    if (chosen) speedModifier = chosen->transportation_SpeedModifier;
    if (ParticleSystem* smoke = particle_Smoke.get()) smoke->Play();
    // Entries are told apart by address, so the chosen one's objects are shown and the objects of
    // the others hidden in a single pass.
    for (size_t i = 0; i < transportations.size(); ++i)
        for (const Ref<GameObject>& visual : transportations[i].transportation_Object)
            if (GameObject* o = visual.get()) o->SetActive(chosen == &transportations[i]);
}

void PlayerController::CheckTransporationOnExit(bool PlayerOutside) {
    if (PlayerOutside) {
        // Only a change of side counts. Touching the outside trigger again while already outside
        // must not start the vehicle a second time.
        if (isOutside) return;
        isOutside = true;
        if (playerHadTransporation) ChangeTransportationMode(activeTranportation);
        return;
    }
    if (!isOutside) return;
    isOutside = false;
    if (currentTransporation != TransportationMethod::Walk) {
        // Vehicles stay outdoors: park it, and its rental time stands still indoors.
        activeTranportation = currentTransporation;
        // The mode is stored above before the switch to Walk, which overwrites
        // currentTransporation. The flag tells the next way out whether to bring the vehicle back.
        playerHadTransporation = true;
        if (Ui()) Ui()->DeactivateTransportationTimer();
        ChangeTransportationMode(TransportationMethod::Walk);
    } else {
        playerHadTransporation = false;
    }
}

// ---- carrying ----------------------------------------------------------------------------

void PlayerController::PickUpObject(PickUps& pickedUpObject) {
    // Money never joins PickupList: it takes no room in the stack and is credited when it reaches
    // the wallet.
    if (pickedUpObject.pickupType == PickupGameTyps::money) {
        PickUpMoney(pickedUpObject);
    } else {
        StackItem(pickedUpObject);
    }
}

void PlayerController::PickUpMoney(PickUps& item) {
    GameObject& coin = item.gameObject();
    // Tweens already running on the coin are ended first, or they would go on writing its position
    // and scale against the two started below.
    Tween::Kill(coin);
    // Parented before the jump starts, so that the local goal of zero is the wallet itself.
    coin.SetParent(walletPosition.get());
    Tween::LocalJump(coin.transform(), glm::vec3(0.0f), 2.0f, 1, 0.45f).OnComplete(VibrateMedium);
    // The tween ends silently with its coin, so the coin is alive whenever this runs.
    GameObject* landing = &coin;
    // Scaling takes 0.5 s and the jump 0.45 s, so the coin has landed before it is credited and
    // destroyed here.
    Tween::Scale(coin.transform(), 0.8f, 0.5f).OnComplete([landing] {
        if (Ui()) Ui()->AddMoneyToGame(kMoneyItemCoins);
        landing->world().Destroy(*landing);
    });
}

void PlayerController::StackItem(PickUps& item) {
    currentPickupShowTimer = pickUpShowTimerDefault;
    // Added before the count is taken, so the slot below is worked out with this item included.
    PickupList.emplace_back(item);
    UpdatePickUpProgress();
    int count = int(PickupList.size());
    GameObject& object = item.gameObject();
    // The first item (count 1) goes to column 1, the second to column 0, the third to column 1
    // again. The layer is (count - 1) / 2, so the first two share layer 0 and the third starts
    // layer 1.
    object.SetParent(gatherPoints[size_t(count % 2)].get());
    Tween::Kill(object);
    glm::vec3 slot = LayerOffset((count - 1) / 2);
    Tween::LocalJump(object.transform(), slot, 2.0f, 1, 0.5f).OnComplete(VibrateMedium);
    Tween::Scale(object.transform(), 1.0f, 0.5f);
    // Turns the item to line up with its column, whatever way it faced at the station.
    Tween::LocalRotate(object.transform(), glm::vec3(0.0f), 0.5f);
}

void PlayerController::ReArrangePickups() {
    // The same slots as stacking from scratch, so a gap left in the middle closes.
    for (size_t i = 0; i < PickupList.size(); ++i) {
        PickUps* item = PickupList[i].get();
        // An entry whose item is gone still uses up its index, so the items above it keep their
        // height until the entry is removed.
        if (!item) continue;
        Transform& t = item->transform();
        // Index i stands for count i + 1 in StackItem, so 1 - i % 2 names the same column and i /
        // 2 the same layer. Index 4 lands in column 1 on layer 2, just as the fifth item stacked
        // does.
        t.SetParent(gatherPoints[1 - i % 2] ? &gatherPoints[1 - i % 2]->transform() : nullptr);
        t.setLocalPosition(LayerOffset(int(i / 2)));
    }
}

void PlayerController::DestroyEveryPickup() {
    // The objects are destroyed first because the list is what finds them; entries whose item has
    // already gone are skipped.
    for (const Ref<PickUps>& item : PickupList)
        if (PickUps* p = item.get()) world().Destroy(p->gameObject());
    PickupList.clear();
}

void PlayerController::ResetLockerItem() {
    // Both are cleared together: the payment loop acts on the filling type and the spot, and it
    // rests until a zone sets them again.
    currentLockerItem = nullptr;
    fillingType = CurrentFillType::none;
}

void PlayerController::UpdatePickUpProgress() {
    // With 3 items of 6 the label reads 3/6 and the bar stands at 0.5. The test on maximumPickups
    // keeps the division from running on zero.
    int count = int(PickupList.size());
    if (Text* label = currentTextPickups.get())
        label->text = std::to_string(count) + "/" + std::to_string(maximumPickups);
    if (Image* fill = fillPickupProgress.get(); fill && maximumPickups > 0)
        fill->setFillAmount(float(count) / float(maximumPickups));
}

// ---- routines ----------------------------------------------------------------------------

Routine PlayerController::ItemCollector() {
    for (;;) {
        // One attempt per interval whether or not it yields anything, so an automatic station
        // gives at most one item every 0.1 s.
        CollectFromStation();
        co_await WaitForSeconds{kCollectInterval};
    }
}

void PlayerController::CollectFromStation() {
    ItemGenerator* station = currentGenerator.get();
    // The capacity test comes before anything is asked of the station, so a full stack neither
    // takes an item nor makes a manual station work. With a finger down nothing is collected
    // either.
    if (int(PickupList.size()) >= maximumPickups || !station || !canDoAction) return;
    // A manual station is only told to create; nothing is stacked here for it. An automatic one
    // hands over an object that it has already generated.
    if (!station->isAutomaticGenerator) {
        station->CreateManualPickUp(nullptr);
    } else if (station->CanGiveItem()) {
        station->ShowFillProgress();
        // May still be null after CanGiveItem has agreed. The progress is shown all the same, but
        // nothing is stacked and no sound plays.
        if (PickUps* item = station->GetLastGeneratedObject()) {
            PickUpObject(*item);
            Audio::Play(Sound::PickUp);
        }
    }
}

Routine PlayerController::EmtpyMyList() {
    for (;;) {
        // Set only when an item leaves the stack, since that is what calls for the longer pause
        // below.
        bool handedOver = false;
        switch (fillingType) {
            case CurrentFillType::lockedItem:
                // Leaves handedOver false, so payments go on every frame instead of at the
                // hand-over interval.
                PayLockerItem();
                break;
            case CurrentFillType::customer:
                handedOver = HandOver(false);
                if (handedOver) Audio::Play(Sound::Serve);
                break;
            case CurrentFillType::phoneBooth:
                handedOver = HandOver(true);
                break;
            case CurrentFillType::trash:
                // ThrowTopItemInTrash reads the back of the list, so it must not be called with an
                // empty stack.
                if (!PickupList.empty()) {
                    ThrowTopItemInTrash();
                    handedOver = true;
                }
                break;
            case CurrentFillType::none:
                break;
        }
        if (handedOver) co_await WaitForSeconds{kHandOverInterval};
        // Reached on each turn, also when there was nothing to do. Without it the loop would never
        // give control back and the game would hang.
        co_await NextFrame{};
    }
}

bool PlayerController::HandOver(bool toPhoneBooth) {
    Customer* customer = nullptr;
    PhoneBooth* booth = phoneBooth.get();
    if (toPhoneBooth) {
        // Without a receiver the answer is false and the stack is untouched; the routine simply
        // asks again on the next frame.
        if (!booth) return false;
    } else {
        QueManager* queue = currentQue.get();
        customer = queue ? queue->characterInOrderSatus.get() : nullptr;
        if (!customer) return false;
    }
    // From the top down: the receiver takes any item its order still needs.
    for (size_t i = PickupList.size(); i-- > 0;) {
        // The loop test has already lowered i, so this unsigned countdown handles index 0 and then
        // stops, and an empty stack never gets here.
        PickUps* item = PickupList[i].get();
        if (!item) continue;
        bool taken =
            toPhoneBooth ? booth->UpdateOrderList(*item) : customer->UpdateOrderList(*item);
        if (!taken) continue;
        // Erasing moves the later items down one index, so the slots are laid out afresh and the
        // search ends at once. One call hands over one item at most.
        PickupList.erase(PickupList.begin() + std::ptrdiff_t(i));
        ReArrangePickups();
        VibrateMedium();
        return true;
    }
    return false;
}

void PlayerController::ThrowTopItemInTrash() {
    PickUps* item = PickupList.back().get();
    // Removed even if its item has gone, so a dead entry cannot block the items beneath it.
    PickupList.pop_back();
    if (item) {
        GameObject& object = item->gameObject();
        // The trash becomes the parent first, so that the local goal of zero lies inside it.
        object.SetParent(trashObject.get());
        // The jump ends silently with its item, so the item is alive whenever this runs.
        GameObject* dumped = &object;
        Tween::LocalJump(object.transform(), glm::vec3(0.0f), 3.0f, 1, 0.55f).OnComplete([dumped] {
            dumped->world().Destroy(*dumped);
        });
        // Shrinking starts at 0.25 s and ends at 0.5 s, just before the jump ends at 0.55 s and
        // destroys the item.
        Tween::Scale(object.transform(), 0.0f, 0.25f).SetDelay(0.25f);
    }
    // Only the first item of a visit is reported; ClearTargets resets the flag when the avatar
    // leaves.
    if (!usingTrash) SendTrashUsage();
    ReArrangePickups();
}

void PlayerController::SendTrashUsage() {
    Analytics* analytics = Analytics::instance;
    // The saved key outlasts the session, so the first-use event and its gameplay time are sent
    // once per player, while the plain event below goes out on each visit.
    if (!PlayerPrefs::HasKey("FirstOpenTrash")) {
        PlayerPrefs::SetInt("FirstOpenTrash", 1);
        float seconds =
            EventsDateTime::instance
                ? float(EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds))
                : 0.0f;
        if (analytics) analytics->TrackEvent("W0:Usage:trash:first_used", seconds);
    }
    if (analytics) analytics->TrackEvent("W0:Usage:trash:used");
    usingTrash = true;
}

// ---- money -------------------------------------------------------------------------------

int PlayerController::PaymentStep(int walletCoins, int remainingPrice) {
    // Big steps speed up large purchases: 500 coins and a price of 300 pay 10, but 50 coins and
    // the same price pay 1. With a price of 60, 50 coins pay 5 and 15 coins pay 1, and a price of
    // 20 is paid singly. A step is never more than a wallet of at least 1 coin holds, nor more
    // than a positive price.
    if (walletCoins > 100 && remainingPrice > 100) return 10;
    if (remainingPrice < 21 || remainingPrice > 100) return 1;
    return walletCoins > 20 ? 5 : 1;
}

void PlayerController::PayLockerItem() {
    LockerItems* spot = currentLockerItem.get();
    if (!spot) return;
    // Such a spot opens by time spent on it rather than coins, so it returns before the wallet is
    // looked at.
    if (spot->isAdLocked) {
        spot->RemoveRequiredTime();
        return;
    }
    const int wallet = GamePreferences::GetGameCoins();
    // PaymentStep returns at least 1, so an empty wallet has to stop here or it would go below
    // zero.
    if (wallet < 1) return;
    ThrowCoinAt(*spot);
    Audio::Play(Sound::Pay);
    // Worked out before the spot is changed, so that the spot and the wallet are charged the same
    // amount.
    const int step = PaymentStep(wallet, spot->requiredMoney);
    spot->RemoveRequired(step);  // may acquire the spot, which clears currentLockerItem
    // Uses the step held here rather than the spot, which may no longer be the current one.
    GamePreferences::SubtractGameCoins(step);
    if (Ui()) Ui()->UpdateCurrentScore();
}

void PlayerController::ThrowCoinAt(const LockerItems& spot) {
    const Template coinTemplate = Resources::Load(kCoinTemplate);
    GameObject* target = spot.posToJump.get();
    // The coin is only for show: without a template or a target nothing flies, but PayLockerItem
    // charges the price all the same.
    if (!coinTemplate || !target) return;
    GameObject& coin = world().Instantiate(coinTemplate, transform().position(),
                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    coin.SetActive(true);
    Tween::Scale(coin.transform(), 1.0f, kCoinGrowTime);
    Ref<GameObject> ref(coin);
    // The target's position is read once at the throw. One coin flies per payment, whether the
    // step is 1 or 10.
    Tween::Jump(coin.transform(), target->transform().position(), kCoinJumpPower, 1, kCoinThrowTime)
        .OnComplete([ref] {
            VibrateMedium();
            if (GameObject* landed = ref.get()) landed->world().Destroy(*landed);
        });
}

// From the most recent bundle down, also while the user steers.
Routine PlayerController::MoneyCollector() {
    for (;;) {
        // After a bundle the loop waits out the interval and one frame; with nothing to collect it
        // looks again on the next frame.
        if (CollectTopBundle()) co_await WaitForSeconds{kBundleInterval};
        co_await NextFrame{};
    }
}

bool PlayerController::CollectTopBundle() {
    // Qualified with the namespace because the routine of the same name in this class hides the
    // type.
    sy::MoneyCollector* spot = moneyCollector.get();
    if (!spot || spot->BundleCount() == 0) return false;
    // The most recent bundle first; it detaches itself and credits through
    // AddMoneyToPlayerFromPile when its icon arrives.
    GameObject& last = spot->gameObject().child(spot->BundleCount() - 1);
    if (auto* bundle = last.GetComponent<MoneyCollectorItem>()) bundle->ActivateObject();
    return true;
}

void PlayerController::AddMoneyToPlayerFromPile(int moneyCount) {
    VibrateMedium();
    // The full amount is credited at once; the floating text only reports it, so the credit does
    // not depend on the label being there.
    if (Ui()) Ui()->AddMoneyToGame(moneyCount);
    ShowMoneyText(moneyCount);
}

void PlayerController::ShowMoneyText(int moneyCount) {
    GameObject* canvas = canvasUIText.get();
    if (!canvas || !moneyTextTemplate) return;
    GameObject& label = world().Instantiate(moneyTextTemplate, canvas);
    // Falls back to the default divisor, so that the amount can be shown without a game manager.
    const int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor
                                              : GameManager::kDefaultMoneyDevisor;
    Text* text = label.GetComponentInChildren<Text>(true);
    if (text) text->text = fmt::format("${}", Money::Shown(moneyCount, devisor));
    // Only the height moves: the goal repeats the label's present x.
    if (RectTransform* rect = label.GetComponent<RectTransform>())
        Tween::AnchorPos(*rect, {rect->anchoredPosition.x, kMoneyTextRise}, kMoneyTextTime);
    Ref<GameObject> ref(label);
    auto destroy = [ref] {
        if (GameObject* done = ref.get()) done->world().Destroy(*done);
    };
    // With no text to fade there is no tween to trigger the clean-up, so the label is destroyed
    // after 0.1 + 0.25 = 0.35 s, when the fade would have ended.
    if (!text) {
        world().Destroy(label, kMoneyTextDelay + kMoneyTextTime);
        return;
    }
    Tween::Fade(*text, 0.0f, kMoneyTextTime).SetDelay(kMoneyTextDelay).OnComplete(destroy);
}

void PlayerController::AddMoneyToWallet(GameObject& tempObj) {
    // Only queues the coin; it is credited when AnimateMoneyEarned has flown it to the wallet.
    moneyCollectedList.emplace_back(tempObj);
}

void PlayerController::AnimateMoneyEarned() {
    std::vector<Ref<GameObject>> coins;
    // The queue is emptied before the coins are handled, so no coin is credited by two calls, and
    // coins queued later wait in a fresh list.
    coins.swap(moneyCollectedList);
    for (const Ref<GameObject>& ref : coins) {
        GameObject* coin = ref.get();
        if (!coin) continue;
        Tween::Kill(*coin);
        coin->SetParent(walletPosition.get());
        Tween::Scale(coin->transform(), kWalletCoinScale, kWalletCoinScaleTime)
            .SetDelay(kWalletCoinDelay);
        // The jump ends silently with its coin, so the coin is alive whenever this runs.
        Tween::LocalJump(coin->transform(), glm::vec3(0.0f), kCoinJumpPower, 1, kWalletCoinJumpTime)
            .OnComplete([coin] {
                VibrateMedium();
                if (Ui()) Ui()->AddMoneyToGame(1);  // each queued coin is worth one coin
                coin->world().Destroy(*coin);
            });
    }
}

// ---- zones -------------------------------------------------------------------------------

void PlayerController::OnTriggerEnter(Collider& other) {
    EnterZone(other);
}

void PlayerController::OnTriggerStay(Collider& other) {
    // Zones act on a standing avatar only while the user is not steering.
    if (canDoAction) StayInZone(other);
}

void PlayerController::OnTriggerExit(Collider& other) {
    ExitZone(other);
}

// Runs on entry even while the user steers, unlike StayInZone. It notes targets and opens menus
// but leaves fillingType alone, so hand-overs and payments wait until the finger is lifted.
void PlayerController::EnterZone(Collider& zone) {
    GameObject& object = zone.gameObject();
    const std::string& tag = object.tag();
    if (tag == "Deliver") {
        if (QueManager* queue = object.GetComponent<QueManager>()) {
            currentQue = queue;
            CheckRequests(*queue);
        }
        ShowInterstitial();
    } else if (tag == "FactoryFiller") {
        ShowInterstitial();
    } else if (tag == "Trash") {
        // Kept for ThrowTopItemInTrash, which parents the discarded items to it. ClearTargets does
        // not reset it.
        trashObject = object;
        ShowInterstitial();
    } else if (tag == "LockedItem") {
        currentLockerItem = object.GetComponent<LockerItems>();
        ShowInterstitial();
    } else if (tag == "Upgrades") {
        if (UpgradeCorner* corner = object.GetComponent<UpgradeCorner>(); corner && Ui())
            Ui()->OpenUpgradeMenu(corner->tabToOpen);
        ShowInterstitial();
    } else if (tag == "PlayerInside") {
        if (CameraFollower::instance) CameraFollower::instance->SetInsideOffset();
        // Parks the vehicle if the avatar rode in on one; the matching call in the outside branch
        // brings it back.
        CheckTransporationOnExit(false);
        if (HappinessManager::instance) HappinessManager::instance->ToggleHappinessButton(false);
        ShowInterstitial();
    } else if (tag == "PlayerOutside") {
        if (CameraFollower::instance) CameraFollower::instance->SetOutsideOffset();
        CheckTransporationOnExit(true);
        if (HappinessManager::instance) HappinessManager::instance->ToggleHappinessButton(true);
        ShowInterstitial();
        // Happens each time this zone is entered, even if the avatar already counts as outside, so
        // no carried item gets past it.
        DestroyEveryPickup();
    } else if (tag == "Door") {
        if (DoorOperator* door = object.GetComponent<DoorOperator>()) door->OpenDoor();
    } else if (tag == "targetCaptured" || tag == "TacoEntrance") {
        // Switched off by the first touch, so it cannot fire again unless something turns it back
        // on.
        object.SetActive(false);
    } else if (tag == "moneyCollector") {
        moneyCollector = object.GetComponent<sy::MoneyCollector>();
    } else if (tag == "PopupOpener") {
        if (PopOpener* opener = object.GetComponent<PopOpener>()) OpenPopup(*opener, object);
    }
}

void PlayerController::StayInZone(Collider& zone) {
    GameObject& object = zone.gameObject();
    const std::string& tag = object.tag();
    if (tag == "Deliver") {
        // Set again on each stay, so handing over resumes by itself after steering or after
        // ClearTargets has run for a neighbouring zone.
        fillingType = CurrentFillType::customer;
        if (QueManager* queue = object.GetComponent<QueManager>()) {
            currentQue = queue;
            // Repeated while the avatar stands here, so a special customer who reaches the order
            // spot later still gets an offer.
            CheckRequests(*queue);
        }
    } else if (tag == "FactoryFiller") {
        // Set here and not on entry, so walking across a station without lifting the finger never
        // selects it.
        currentGenerator = object.GetComponent<ItemGenerator>();
    } else if (tag == "Trash") {
        fillingType = CurrentFillType::trash;
    } else if (tag == "LockedItem") {
        fillingType = CurrentFillType::lockedItem;
        currentLockerItem = object.GetComponent<LockerItems>();
    } else if (tag == "PopupOpener") {
        PopOpener* opener = object.GetComponent<PopOpener>();
        // Other popups do their work on entry and exit; only the booth takes items while the
        // avatar stands there.
        if (!opener || opener->popupType != popupOpener::PhoneBooth) return;
        PhoneBooth* booth = object.GetComponent<PhoneBooth>();
        phoneBooth = booth;
        // Items go to the booth only while it is taking an order. In the ActivatedRV state
        // OpenPopup makes an offer instead.
        if (booth && booth->phoneBoothStatus == PhoneBoothStatus::TakingOrder)
            fillingType = CurrentFillType::phoneBooth;
    }
}

void PlayerController::ExitZone(Collider& zone) {
    GameObject& object = zone.gameObject();
    const std::string& tag = object.tag();
    if (tag == "Deliver" || tag == "Trash") {
        ClearTargets();
    } else if (tag == "FactoryFiller") {
        // The progress is hidden through the reference before it is dropped on the next line.
        if (ItemGenerator* station = currentGenerator.get()) station->HideFillProgress();
        currentGenerator = nullptr;
    } else if (tag == "LockedItem") {
        // Has to come before ClearTargets, which forgets the spot. Leaving an ad spot resets its
        // timer, so the time stood there does not carry over.
        if (LockerItems* spot = currentLockerItem.get(); spot && spot->isAdLocked)
            spot->ResetLockerTimerAd();
        ClearTargets();
    } else if (tag == "Upgrades") {
        if (Ui()) Ui()->CloseUpgradeMenu();
    } else if (tag == "Door") {
        if (DoorOperator* door = object.GetComponent<DoorOperator>()) door->CloseDoor();
    } else if (tag == "moneyCollector") {
        moneyCollector = nullptr;
    } else if (tag == "PopupOpener") {
        if (Ui()) Ui()->RefreshBtnsInShop();
        if (PopOpener* opener = object.GetComponent<PopOpener>()) ClosePopup(*opener);
        ClearTargets();
    } else if (tag == "FloorEntrance" || tag == "FloorExit") {
        // Both tags share this branch: leaving a FloorEntrance passes true, leaving a FloorExit
        // passes false.
        if (FloorActivator* floor = object.GetComponent<FloorActivator>())
            floor->ToggleFloor(tag == "FloorEntrance");
    } else if (tag == "StairTrigger") {
        LeaveStairZone(object);
    }
}

void PlayerController::ClearTargets() {
    // This alone stops the EmtpyMyList routine. The generator, money collector and phone booth are
    // not touched here, as each is cleared by the exit from its own zone.
    fillingType = CurrentFillType::none;
    currentQue = nullptr;
    currentLockerItem = nullptr;
    usingTrash = false;
}

void PlayerController::CheckRequests(QueManager& queue) {
    Customer* customer = queue.characterInOrderSatus.get();
    // No one at the order spot, or no UI to show the offer on, means there is nothing to do.
    if (!customer || !Ui()) return;
    // A customer who is both gets the VIP offer first; the birthday offer follows only once
    // VIP_Activated is set. Until a flag is set, each call asks for the offer again.
    if (customer->isVIP && !customer->VIP_Activated) {
        Ui()->ActivateVIPRequest(queue, customer->VIP_Tip);
    } else if (customer->isBirthdayKid && !customer->birthday_Activated) {
        Ui()->ActivatePartyRequest(customer->birthday_Tip);
    }
}

void PlayerController::OpenPopup(PopOpener& opener, GameObject& zone) {
    UIController* ui = Ui();
    switch (opener.popupType) {
        case popupOpener::lemonade:
            if (ui) ui->ActivateLemonadeUpgrades();
            break;
        case popupOpener::dogFood:
            if (ui) ui->ActivateTreatsUpgrades();
            break;
        case popupOpener::toilets:
            if (ui) ui->ActivateWCUpgrades();
            break;
        case popupOpener::bike:
        case popupOpener::roller:
        case popupOpener::hovercraft:
            OfferVehicle(opener.popupType);
            break;
        case popupOpener::waiterBurger:
        case popupOpener::waiterTaco:
        case popupOpener::waiterOutsideResto:
            OfferAssistant(opener.popupType);
            break;
        case popupOpener::suitCase:
            if (ui) ui->ActivateSuiteCasePopup(RewardForCurrentLevel());
            break;
        case popupOpener::PhoneBooth: {
            PhoneBooth* booth = zone.GetComponent<PhoneBooth>();
            // In any other state no offer opens, and a booth that is taking an order is picked up
            // by StayInZone.
            if (!booth || booth->phoneBoothStatus != PhoneBoothStatus::ActivatedRV) break;
            phoneBooth = booth;
            if (ui) ui->ActivatePhoneBoothRequest(RewardForCurrentLevel());
            break;
        }
    }
}

void PlayerController::ClosePopup(PopOpener& opener) {
    UIController* ui = Ui();
    switch (opener.popupType) {
        case popupOpener::lemonade:
            if (ui) ui->CloseLemonadeUpgrades();
            break;
        case popupOpener::dogFood:
            if (ui) ui->CloseTreatsUpgrades();
            break;
        case popupOpener::toilets:
            if (ui) ui->CloseWCUpgrades();
            break;
        case popupOpener::bike:
            if (ui) ui->CloseBikePopup();
            break;
        case popupOpener::roller:
            if (ui) ui->CloseRollerPopup();
            break;
        case popupOpener::hovercraft:
            if (ui) ui->CloseHoverPopup();
            break;
        case popupOpener::waiterBurger:
        case popupOpener::waiterTaco:
        case popupOpener::waiterOutsideResto:
            if (ui) ui->CloseAssistantPopup();
            break;
        case popupOpener::suitCase:
            if (ui) ui->CloseSuiteCasePopup();
            break;
        case popupOpener::PhoneBooth:
            // There is no popup to close here. Dropping the booth makes HandOver return false, so
            // it gets no more items.
            phoneBooth = nullptr;
            break;
    }
}

// One assistant offer serves every restaurant: the zone says whose assistant it sells.
void PlayerController::OfferAssistant(popupOpener kind) {
    UIController* ui = Ui();
    if (!ui) return;
    int restaurant = kind == popupOpener::waiterBurger ? 0
                     : kind == popupOpener::waiterTaco ? 1
                                                       : 2;
    // Keeps the index within the shops that exist: with 2 shops the outside restaurant's 2 becomes
    // 1, and with none it becomes 0.
    if (GameManager* manager = GameManager::instance)
        restaurant = std::min(restaurant, std::max(0, int(manager->shopsInGame.size()) - 1));
    // Stored before the popup opens, so that the offer already names the right restaurant when it
    // appears.
    if (UpgradeBtns* offer = ui->assistantBtn.get()) offer->restaurentLevel = restaurant;
    ui->ActivateAssistantPopup();
}

void PlayerController::OfferVehicle(popupOpener kind) {
    // No offer while riding; only the very first offer ever, of any kind, is free.
    if (currentTransporation != TransportationMethod::Walk) return;
    // All three vehicles share this one key, so a free offer of rollers also uses up the free one
    // for the bike.
    bool free = !PlayerPrefs::HasKey("Bike");
    if (free) PlayerPrefs::SetInt("Bike", 1);
    UIController* ui = Ui();
    if (!ui) return;
    if (kind == popupOpener::bike) {
        ui->ActivateBikePopup(free);
    } else if (kind == popupOpener::roller) {
        ui->ActivateRollerPopup(free);
    } else {
        // Only the hovercraft is left here, since OpenPopup passes no other kinds than these
        // three.
        ui->ActivateHoverPopup(free);
    }
}

void PlayerController::LeaveStairZone(GameObject& zone) {
    StairsActivator* stairs = zone.GetComponent<StairsActivator>();
    if (!stairs) return;
    RaycastHit hit;
    // The zone can be left at either end, so what lies straight below the avatar decides: a
    // collider whose object is named Stair_floor means it is on the stairs. Hitting nothing counts
    // as off them, and the hit is read only after the ray has struck something.
    bool onStairs = Physics::Raycast(transform().position(), glm::vec3(0, -1, 0), hit) &&
                    hit.collider && hit.collider->gameObject().name() == "Stair_floor";
    stairs->ActivateStairs(onStairs);
}

}  // namespace sy
