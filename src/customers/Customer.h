#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "core/CustomerOrderPerIem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace sy {

class Animator;
class CharacterController;
class Image;
class MeshRenderer;
class MoneyCollector;
class MoneyCollectorItem;
class ParticleSystem;
class PickUps;
class QueManager;

// One person in a line. It walks to the place its line gives it, shows its order on a board
// when it is served at the counter, takes the items the order needs one at a time, and when the
// order is complete drops its coins as bundles onto the restaurant's money spot and walks out.
class Customer : public Component {
  public:
    // Walking speed is their product, in units per second.
    float movementSpeed = 0.0f;
    float acceleration = 0.0f;
    // "RandomAnimation", "InputMagnitude", "WithTray" and the bike pose's kBikePose.
    Ref<Animator> _characterAnimator;
    std::vector<Ref<GameObject>> skinElements;  // one is shown, chosen at random
    std::vector<MaterialPtr> customerMaterial;  // one is applied to mainRenderer
    Ref<MeshRenderer> mainRenderer;
    Ref<GameObject> tray;           // shown from the moment the order shows
    glm::vec3 goToPos{0.0f};        // walking target, world space
    glm::vec3 moveDirection{0.0f};  // from the customer to goToPos
    CustomerOrderList orderList;    // set by the line; filled lines are removed
    // Standing still: the order shows, or the first bundle has not landed yet.
    bool waitingForOrder = false;
    std::vector<Ref<PickUps>> PickupList;         // received items, in order
    std::array<Ref<GameObject>, 2> gatherPoints;  // the two stacking columns on the tray
    Ref<QueManager> currentQue;
    bool isQueOutside = false;           // the board shows 1.5 times larger
    Ref<GameObject> customerMainCanvas;  // the order board
    // The board's background; its first child holds the line widgets.
    Ref<Image> cutomerMainCanvasBg;
    bool canMove = false;  // a template must leave it clear
    bool withBike = false;
    Ref<GameObject> bikeActivate;
    bool isVIP = false;
    std::vector<Ref<GameObject>> VIP_skinElements;
    Ref<GameObject> particle_Sparkle;
    Ref<GameObject> vip_Logo;  // the VIP badge on the board
    Ref<GameObject> VIP_Bar;
    Ref<Image> VIP_Fill_Bar;
    Ref<GameObject> VIP_Crown;  // the VIP request sign
    Ref<GameObject> skinHolder;
    Ref<ParticleSystem> partyEvolveParticles;
    bool isBirthdayKid = false;
    std::vector<Ref<GameObject>> birthDaySkinElements;
    std::vector<Ref<GameObject>> balloonsSkinElements;
    Ref<GameObject> partyTime_Icon;   // the party request sign
    bool VIP_Activated = false;       // the VIP has been accepted
    int VIP_Tip = 0;                  // coins
    bool birthday_Activated = false;  // the party request has been accepted
    int birthday_Tip = 0;             // coins
    bool isAssigned = false;          // the line has started building this customer's order

    // The bool parameter of the bike pose.
    static constexpr const char* kBikePose = "OnBike";

    void Awake() override;
    void Start() override;
    void Update() override;

    // Walks to a new place; positionParent is its marker and becomes the parent.
    void UpdateCustomerPos(GameObject& positionParent);
    // Snaps onto the place and tells the line the customer stands there.
    void ResetPos();
    // One walking step towards goToPos.
    void CheckUserPosition();
    // Shows the order, unless an unaccepted VIP or birthday customer is waiting for its answer.
    void ActivateMyOrder();
    // Offers one item: true when the customer took it (it then re-parents the item itself).
    bool UpdateOrderList(PickUps& pickUp);
    // True when some order line wants the item's kind.
    bool CheckIfItemAvailable(const PickUps& pickUp) const;
    void PickUpObject(PickUps& pickedUpObject);
    // Pays in bundles onto the money spot and leaves.
    void CustomerDoneBuying();
    // Drops every coin earned as one bundle.
    void UpdateMoneyToPosition();
    // Rebuilds the board: one widget per order line.
    void OpenCustomerOrderUI();
    void UpdateImageUIBg();

    // VIP and party customers.
    void SetVIPCharacter();
    // An arrival during a party becomes a guest; outside a party it is the birthday customer.
    void SetPartyCharacter();
    void AcceptVIPOrder();
    // Leaves unserved, paying only for items already received.
    void DeclineVIPRequest();
    void AcceptBirthdayOrder();
    void DeclinePartyTimeRequest();
    void EvolveToPartyKid();
    void TransformVIPTopPartyKid();
    void EvoloveBackToCustomer();
    // Seconds an unanswered VIP or birthday request waits while the player is away.
    float RequestSecondsLeft() const { return requestSecondsLeft; }

    // Coins earned so far, items and tips.
    int MoneyCountEarn() const { return moneyCountEarn; }
    bool DoneBuying() const { return doneBuying; }
    // Leaving: destroyed when it reaches its target.
    bool GoToEndingPos() const { return goToEndingPos; }

  private:
    bool HeldForAnswer() const;
    bool VIPWithoutAds() const;
    void CutOrderForParty();
    void ShrinkOrderForParty();
    Routine VIPTimer();
    Routine RequestTimeout();
    void LeaveUnserved();
    void Hide(const std::vector<Ref<GameObject>>& looks);
    void PlayPartyParticles();
    void Complete();
    MoneyCollector* MoneySpot() const;
    Routine BreakMoneyEarn();
    void DropBundle(int worth);
    void BundleLanded();
    void ReleaseWhenPaymentTaken();
    void ShowOneAtRandom(const std::vector<Ref<GameObject>>& looks);
    GameObject* LineContainer() const;

    Ref<CharacterController> _characterController;
    // "InputMagnitude" holds the standing value: only walking changes it again.
    bool restingPoseSet = false;
    int moneyCountEarn = 0;  // coins
    float requestSecondsLeft = 0.0f;
    bool goToEndingPos = false;
    bool doneBuying = false;
    // Bundles of this payment still jumping to the spot.
    std::vector<Ref<MoneyCollectorItem>> bundlesInFlight;
};

}  // namespace sy
