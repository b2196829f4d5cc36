#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/CurrentFillType.h"
#include "core/TransportationElement.h"
#include "core/TransportationMethod.h"
#include "core/popupOpener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace sy {

class Animator;
class CharacterController;
class Collider;
class FloatingJoystick;
class Image;
class ItemGenerator;
class LockerItems;
class MoneyCollector;
class ParticleSystem;
class PhoneBooth;
class PickUps;
class PopOpener;
class QueManager;
class Text;

// The avatar: walks with the floating joystick on fixed world axes, rides rented vehicles
// outdoors, carries a two-column stack of items and acts on the trigger zones it stands in.
class PlayerController : public Component {
  public:
    static inline PlayerController* Instance = nullptr;

    Ref<FloatingJoystick> flotingJoystick;
    // World units per second at full stick deflection.
    float movementSpeed = 0.0f;
    // Speed factor from the player speed level.
    float acceleration = 1.3f;
    // Units per second squared.
    float gravityValue = -9.81f;
    // The carried stack, bottom first.
    std::vector<Ref<PickUps>> PickupList;
    // The two carrying columns on the tray.
    std::array<Ref<GameObject>, 2> gatherPoints;
    // Capacity at capacity level 0.
    int defaultPickups = 10;
    Ref<Animator> _characterAnimator;

    Ref<ItemGenerator> currentGenerator;
    CurrentFillType fillingType = CurrentFillType::none;
    Ref<QueManager> currentQue;
    Ref<LockerItems> currentLockerItem;
    Ref<PhoneBooth> phoneBooth;
    // Where money flies.
    Ref<GameObject> walletPosition;
    // Coin objects waiting to fly into the wallet.
    std::vector<Ref<GameObject>> moneyCollectedList;
    // The trash can last entered.
    Ref<GameObject> trashObject;
    Ref<ParticleSystem> upgradeParticle;
    Ref<sy::MoneyCollector> moneyCollector;
    TransportationMethod currentTransporation = TransportationMethod::Walk;
    // Indexed by TransportationMethod.
    std::vector<TransportationElement> transportations;
    Ref<ParticleSystem> particle_Smoke;
    // While true the avatar neither moves nor falls.
    bool disablePlayerInput = false;
    // The active mode's speed factor.
    float speedModifier = 1.0f;
    // The trash usage event was sent during the current visit of a zone.
    bool usingTrash = false;
    // The screen canvas of floating money texts, and their template.
    Ref<GameObject> canvasUIText;
    Template moneyTextTemplate;
    // The pickup counter above the avatar.
    Ref<GameObject> playerCanvas;
    Ref<Text> currentTextPickups;
    Ref<Image> fillPickupProgress;
    // Seconds the counter stays visible after each stacked item.
    float pickUpShowTimerDefault = 0.0f;
    float currentPickupShowTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Movement and vehicles.
    void ResfreshPlayerSpeed();
    void RefreshPlayerCapacity();
    void PlayeUpgradeParticle();
    void ChangeTransportationMode(TransportationMethod Method);
    // PlayerOutside: the avatar enters the outdoor area (true) or the building (false).
    void CheckTransporationOnExit(bool PlayerOutside);
    void InputMagnitude();
    void PlayerMoveAndRotation();

    // Carrying.
    void PickUpObject(PickUps& pickedUpObject);
    bool PlayerIsFull() const { return int(PickupList.size()) == maximumPickups; }
    void ReArrangePickups();
    void DestroyEveryPickup();
    void ResetLockerItem();
    void UpdatePickUpProgress();
    int MaximumPickups() const { return maximumPickups; }
    bool CanDoAction() const { return canDoAction; }

    // Money, in coins.
    // A bundle from a money spot reached the money display: credits it and floats its value.
    void AddMoneyToPlayerFromPile(int moneyCount);
    // Queues a coin object (worth one coin) to fly into the wallet with AnimateMoneyEarned.
    void AddMoneyToWallet(GameObject& tempObj);
    // Flies every queued coin into the wallet; each credits one coin as it lands.
    void AnimateMoneyEarned();
    // Coins paid into a purchase spot in one frame: 10 while both the wallet and the price are
    // above 100, 5 for a price of 21..100 from a wallet above 20, else 1. Never more than
    // either, for a wallet of at least one coin and a price of at least one.
    static int PaymentStep(int walletCoins, int remainingPrice);

    // Every 0.1 s: takes from the current station.
    Routine ItemCollector();
    // Every frame: serves the current target from the stack.
    Routine EmtpyMyList();
    // Every frame: collects the money spot under the avatar.
    Routine MoneyCollector();

  private:
    void ApplyShortcuts();
    void ApplyGravity();
    void TrackTouch();
    void ShowPickupCounter();
    glm::vec2 StickDirection() const;
    const TransportationElement* Transport(TransportationMethod method) const;

    void PickUpMoney(PickUps& item);
    void StackItem(PickUps& item);
    void CollectFromStation();
    bool HandOver(bool toPhoneBooth);
    void ThrowTopItemInTrash();
    void SendTrashUsage();
    void PayLockerItem();
    void ThrowCoinAt(const LockerItems& spot);
    bool CollectTopBundle();
    void ShowMoneyText(int moneyCount);

    void EnterZone(Collider& zone);
    void StayInZone(Collider& zone);
    void ExitZone(Collider& zone);
    void ClearTargets();
    void CheckRequests(QueManager& queue);
    void OpenPopup(PopOpener& opener, GameObject& zone);
    void ClosePopup(PopOpener& opener);
    void OfferVehicle(popupOpener kind);
    void OfferAssistant(popupOpener kind);
    void LeaveStairZone(GameObject& zone);

    int maximumPickups = 10;
    Ref<CharacterController> _controller;
    glm::vec3 playerVelocity{0.0f};  // only its vertical component is ever non-zero
    glm::vec3 _desiredMoveDirection{0.0f};
    bool _groundedPlayer = false;
    bool canDoAction = false;  // no finger on the screen
    bool playerHadTransporation = false;
    TransportationMethod activeTranportation = TransportationMethod::Walk;
    bool isOutside = false;
};

}  // namespace sy
