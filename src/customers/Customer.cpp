/*
 * Carries one customer through a visit: walking to a place, waiting for an answer if it has a
 * request, showing the order, taking items, paying and walking out. Update moves it only while
 * canMove is set and waitingForOrder is clear, and ordering, payment and leaving all steer it
 * through these two flags. Arrival reports to the line, the last item taken leads to Complete, and
 * CustomerDoneBuying marks the customer as leaving, so that its next arrival destroys it.
 */
#include "customers/Customer.h"

#include <algorithm>

#include "core/DVR.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/PlayerLevelManager.h"
#include "customers/QueManager.h"
#include "customers/UIOrderItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"
#include "player/PlayerController.h"
#include "production/MoneyCollector.h"
#include "production/MoneyCollectorItem.h"
#include "production/PickUps.h"

namespace sy {

namespace {

// Compared with a squared length: a customer counts as arrived within 0.1 units.
constexpr float kArrivalDistanceSquared = 0.01f;
constexpr float kWalkDampSeconds = 0.1f;
constexpr float kOutdoorBoardScale = 1.5f;
constexpr float kBoardOpenSeconds = 0.75f;
constexpr float kItemSettleSeconds = 0.5f;
constexpr float kItemStackStep = 0.3f;
constexpr int kBundleWorth = 2;  // coins
constexpr double kBundleIntervalSeconds = 0.01;
constexpr float kBundleGrowSeconds = 0.3f;
constexpr size_t kReceivedItemsRoom = 8;  // a large order; more only grows the list
constexpr float kBundleTurnSeconds = 0.5f;
constexpr float kBundleJumpPower = 3.0f;
constexpr float kBundleJumpSeconds = 0.5f;
constexpr int kPartyMaxLines = 2;
constexpr float kPartyGuestScale = 0.75f;
constexpr float kPartyShrinkSeconds = 0.25f;
constexpr float kPartyGrowSeconds = 0.75f;
constexpr float kBackFromPartyScale = 1.2f;
constexpr float kBackFromPartySeconds = 1.0f;
// An unanswered request waits this long while the player is away, when the scene sets no
// VIP waiting time.
constexpr float kDefaultRequestSeconds = 30.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------

void Customer::Awake() {
    if (!customerMaterial.empty() && mainRenderer) {
        int pick = Random::Range(0, int(customerMaterial.size()));
        mainRenderer->materials.assign(1, customerMaterial[size_t(pick)]);
    }
    ShowOneAtRandom(skinElements);
    _characterController = GetComponent<CharacterController>();
    PickupList.reserve(kReceivedItemsRoom);
    orderList.reserve(QueManager::kMaxOrderLines);
    // The received items stack in the two columns by turns.
    for (const Ref<GameObject>& column : gatherPoints)
        if (column) column->ReserveChildren(column->childCount() + int(kReceivedItemsRoom / 2));
    birthday_Tip = int(DVR::RV_REWARD_DEFAULT() / 5);
    if (_characterAnimator)
        _characterAnimator->SetFloat("RandomAnimation", float(Random::Range(0, 4)));
    // With canMove already set, the customer snaps to its parent and reports to its line before
    // the first Update.
    if (canMove) ResetPos();
}

void Customer::Start() {
    if (withBike) {
        Show(bikeActivate, true);
        if (_characterAnimator) _characterAnimator->SetBool(kBikePose, true);
    }
    if (isVIP) {
        // Uses the level at this moment, so isVIP must be set before Start runs. At level 3 with a
        // base of 100 the factor is 2.5 and the tip 250 coins.
        float factor = float(GamePreferences::GetLevel()) * 0.5f + 1.0f;
        VIP_Tip = int(factor * float(DVR::RV_REWARD_DEFAULT()));
    }
    Show(VIP_Crown, false);
}

void Customer::ShowOneAtRandom(const std::vector<Ref<GameObject>>& looks) {
    // An empty list has no valid index to draw. Looks already shown stay shown, so callers hide
    // the old ones first where they must not mix.
    if (looks.empty()) return;
    Show(looks[size_t(Random::Range(0, int(looks.size())))], true);
}

// ---- walking -----------------------------------------------------------------------------

void Customer::Update() {
    // Has to come before the return below: a paying customer still has waitingForOrder set, and
    // the check would otherwise never run for it.
    ReleaseWhenPaymentTaken();
    if (!canMove || waitingForOrder) return;
    moveDirection = goToPos - transform().position();
    if (glm::dot(moveDirection, moveDirection) < kArrivalDistanceSquared) {
        ResetPos();
        return;
    }
    CheckUserPosition();
}

void Customer::CheckUserPosition() {
    glm::vec3 position = transform().position();
    // Levels the target with the customer, so that a height difference neither tilts the heading
    // nor adds to the distance.
    goToPos.y = position.y;
    moveDirection = goToPos - position;
    float distance = glm::length(moveDirection);
    // Standing exactly on the target would make the division below divide by zero.
    if (distance <= 0.0f) return;
    glm::vec3 heading = moveDirection / distance;
    transform().LookAt(position + heading);
    // Never past the target, so that a fast walker does not pace about its place.
    float step = std::min(movementSpeed * acceleration * Time::deltaTime(), distance);
    if (_characterController) {
        _characterController->Move(heading * step);
    } else {
        transform().Translate(heading * step);
    }
    if (_characterAnimator) {
        // The animation value falls with the square of the distance, so the walk eases out near
        // the target. With acceleration 1.5 it aims at 6 from 2 units away and at 1.5 from 1 unit.
        _characterAnimator->SetFloat("InputMagnitude", distance * distance * acceleration,
                                     kWalkDampSeconds, Time::deltaTime());
        // Lets the next ResetPos write the standing value again.
        restingPoseSet = false;
    }
}

void Customer::ResetPos() {
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setLocalPosition(glm::vec3(0.0f));
    // Runs every frame while the customer stands in its place; the pose is set once.
    if (_characterAnimator && !restingPoseSet) {
        _characterAnimator->SetFloat("InputMagnitude", 0.0f);
        restingPoseSet = true;
    }
    // Aiming at the parent keeps the arrival test true in the next frames, so the customer stays
    // in its place until it is given another.
    if (GameObject* parent = gameObject().parent()) goToPos = parent->transform().position();
    if (QueManager* que = currentQue.get()) que->SetCurrentCustomer(*this);
    // The exit is reached in the same way as a place in the line; only goToEndingPos tells them
    // apart.
    if (goToEndingPos) world().Destroy(gameObject());
}

void Customer::UpdateCustomerPos(GameObject& positionParent) {
    gameObject().SetParent(&positionParent, true);
    goToPos = positionParent.transform().position();
    // This alone does not start the walk: while waitingForOrder is set, Update still holds the
    // customer where it is.
    canMove = true;
}

// ---- the order ---------------------------------------------------------------------------

bool Customer::HeldForAnswer() const {
    // A customer that is both VIP and birthday customer stays held until both requests are
    // accepted.
    return (isVIP && !VIP_Activated) || (isBirthdayKid && !birthday_Activated);
}

bool Customer::VIPWithoutAds() const {
    return GameManager::instance ? GameManager::instance->GetVIPWithNOADs()
                                 : !DVR::VIP_CUSTOMER_RV();
}

void Customer::ActivateMyOrder() {
    // The VIP request comes first. A customer with both requests returns here once it is accepted
    // and is then held by the birthday check below.
    if (isVIP && !VIP_Activated) {
        Show(VIP_Crown, true);
        StartCoroutine("RequestTimeout", RequestTimeout());
        return;
    }
    if (isBirthdayKid && !birthday_Activated) {
        Show(partyTime_Icon, true);
        StartCoroutine("RequestTimeout", RequestTimeout());
        return;
    }
    StopCoroutine("RequestTimeout");
    // Only in the mode without ads does a VIP's order run against the clock. Stopping the old
    // timer first gives a repeated call the full time again.
    if (VIPWithoutAds() && isVIP) {
        StopCoroutine("VIPTimer");
        StartCoroutine("VIPTimer", VIPTimer());
    } else {
        Show(VIP_Bar, false);
    }
    // The order must be cut before OpenCustomerOrderUI builds its widgets from the list.
    if (GameManager::instance && GameManager::instance->partyActive) CutOrderForParty();
    Show(partyTime_Icon, false);
    Show(VIP_Crown, false);
    Show(tray, true);
    Show(customerMainCanvas, true);
    // Stops Update from walking. It stays set after the last item too, until the first bundle
    // lands or is taken, or until there is nothing to drop.
    waitingForOrder = true;
    if (_characterAnimator) {
        _characterAnimator->SetBool("WithTray", true);
        _characterAnimator->SetFloat("InputMagnitude", 0.0f);
        // The standing value was just written, so ResetPos need not write it again.
        restingPoseSet = true;
    }
    OpenCustomerOrderUI();
}

void Customer::CutOrderForParty() {
    for (auto& line : orderList)
        line->requiredNumber = 1;
    // Removes one line at most: an order of three lines keeps its last two, each asking for one
    // piece.
    if (int(orderList.size()) > kPartyMaxLines) orderList.erase(orderList.begin());
}

GameObject* Customer::LineContainer() const {
    // The widgets go into the first child of the background, so the order of its children matters.
    Image* bg = cutomerMainCanvasBg.get();
    return bg && bg->gameObject().childCount() > 0 ? &bg->gameObject().child(0) : nullptr;
}

void Customer::OpenCustomerOrderUI() {
    if (GameObject* container = LineContainer()) UIOrderItem::BuildLines(*container, orderList);
    UpdateImageUIBg();
    if (GameObject* board = customerMainCanvas.get()) {
        glm::vec3 scale = board->transform().localScale();
        if (isQueOutside) scale *= kOutdoorBoardScale;
        // The full scale has to be read before this zero is written, or the board would grow to
        // nothing.
        board->transform().setLocalScale(glm::vec3(0.0f));
        board->SetActive(true);
        Tween::Scale(board->transform(), scale, kBoardOpenSeconds).SetEase(Ease::OutBack);
    }
}

void Customer::UpdateImageUIBg() {
    // The sprite index below is the line count minus one, which would wrap round to a huge
    // unsigned number for an empty order.
    if (orderList.empty() || !GameManager::instance) return;
    Show(vip_Logo, isVIP);
    const std::vector<std::string>& sprites =
        isVIP ? GameManager::instance->canvasImagesBGVIP : GameManager::instance->canvasImagesBG;
    // Three lines pick the sprite at index 2. When the list is too short, the board keeps the
    // background it had.
    size_t index = orderList.size() - 1;
    if (cutomerMainCanvasBg && index < sprites.size()) cutomerMainCanvasBg->sprite = sprites[index];
}

// Looks at the kind only and changes nothing. It does not check whether the customer is still held
// for an answer, so a true result does not promise that UpdateOrderList will take the item.
bool Customer::CheckIfItemAvailable(const PickUps& pickUp) const {
    return std::any_of(orderList.begin(), orderList.end(),
                       [&](const auto& line) { return line->itemType == pickUp.pickupType; });
}

// Earnings and the item are handled before the test for an empty order, so the last item is paid
// for and stacked before Complete runs. An order with no lines completes on the first offer,
// although the call then returns false.
bool Customer::UpdateOrderList(PickUps& pickUp) {
    if (HeldForAnswer()) return false;
    const bool found = UIOrderItem::TakeOne(orderList, pickUp.pickupType, LineContainer());
    if (found) {
        // Coins are added item by item and not at the end, so a customer who leaves early has
        // earned only what it received.
        if (GameManager::instance)
            moneyCountEarn += GameManager::instance->ReturnEarning(pickUp.pickupType);
        PickUpObject(pickUp);
        UpdateImageUIBg();
    }
    if (!orderList.empty()) return found;
    // Completion must happen once. A second pass would add the tips and count the order again.
    if (doneBuying) return false;
    Complete();
    return found;
}

void Customer::Complete() {
    doneBuying = true;
    // Both tips are added before the line is told to let the customer go, so that payment finds
    // the full sum. With 12 coins of items, a VIP tip of 250 and a party tip of 20 the total is
    // 282.
    if (isVIP) moneyCountEarn += VIP_Tip;
    // Paid by each customer who completes an order during a party, not just by the birthday
    // customer.
    if (GameManager::instance && GameManager::instance->partyActive) moneyCountEarn += birthday_Tip;
    StopCoroutine("VIPTimer");
    Show(VIP_Bar, false);
    if (QueManager* que = currentQue.get()) {
        ++que->ordersServed;
        que->RemoveCustomerFromQue();
    }
    Show(customerMainCanvas, false);
    if (PlayerLevelManager::instance) PlayerLevelManager::instance->OrderComplete();
    canMove = true;
}

void Customer::PickUpObject(PickUps& pickedUpObject) {
    PickupList.emplace_back(pickedUpObject);
    int count = int(PickupList.size());
    GameObject& item = pickedUpObject.gameObject();
    // The count already includes this item: the first goes to column 1, the second to column 0,
    // the third to column 1 again.
    item.SetParent(gatherPoints[size_t(count % 2)].get(), true);
    // An earlier tween still moving the item would pull against the new ones below.
    Tween::Kill(item);
    Transform& t = item.transform();
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Integer division raises the height once for every two items: items 1 and 2 lie at 0, items 3
    // and 4 at 0.3, item 5 at 0.6. The height is local, so the item must already belong to its
    // column.
    Tween::LocalMove(t, up * (float((count - 1) / 2) * kItemStackStep), kItemSettleSeconds);
    Tween::Scale(t, 1.0f, kItemSettleSeconds);
    Tween::LocalRotate(t, glm::vec3(0.0f), kItemSettleSeconds);
}

// ---- VIP and party customers ------------------------------------------------------------

void Customer::Hide(const std::vector<Ref<GameObject>>& looks) {
    for (const Ref<GameObject>& look : looks)
        Show(look, false);
}

void Customer::PlayPartyParticles() {
    if (ParticleSystem* particles = partyEvolveParticles.get()) particles->Play();
}

void Customer::SetVIPCharacter() {
    isVIP = true;
    if (VIPWithoutAds()) {
        Show(VIP_Crown, false);
        // In this mode there is no request to answer, so HeldForAnswer must not stop the order.
        VIP_Activated = true;
    } else {
        Show(VIP_Crown, true);
    }
    Show(particle_Sparkle, true);
    Hide(skinElements);
    for (const Ref<GameObject>& look : VIP_skinElements)
        Show(look, true);
}

void Customer::SetPartyCharacter() {
    if (!GameManager::instance || !GameManager::instance->partyActive) isBirthdayKid = true;
    if (GameObject* holder = skinHolder.get())
        holder->transform().setLocalScale(glm::vec3(kPartyGuestScale));
    Show(particle_Sparkle, true);
    Hide(skinElements);
    Hide(VIP_skinElements);
    // Draws 4 or 5, while ordinary customers use 0 to 3.
    if (_characterAnimator)
        _characterAnimator->SetFloat("RandomAnimation", float(Random::Range(4, 6)));
    ShowOneAtRandom(birthDaySkinElements);
    // The birthday customer gets a balloon every time, a guest in about half of the cases.
    if (isBirthdayKid || Random::Range(0.0f, 1.0f) > 0.5f) ShowOneAtRandom(balloonsSkinElements);
}

void Customer::AcceptVIPOrder() {
    // Set before the call below, which would otherwise show the request sign again and return.
    VIP_Activated = true;
    ActivateMyOrder();
}

void Customer::DeclineVIPRequest() {
    LeaveUnserved();
}

void Customer::AcceptBirthdayOrder() {
    birthday_Activated = true;
    // Comes before ActivateMyOrder, which reads partyActive to decide whether this order is cut.
    if (GameManager::instance) GameManager::instance->ActivatePartyTime();
    ActivateMyOrder();
}

void Customer::DeclinePartyTimeRequest() {
    LeaveUnserved();
}

// Only the front customer can leave: the line sends away whoever stands at the counter.
void Customer::LeaveUnserved() {
    // Both countdowns end up here, so this may stop the very routine that is calling; neither has
    // work left after the call.
    StopCoroutine("RequestTimeout");
    StopCoroutine("VIPTimer");
    Show(VIP_Crown, false);
    Show(partyTime_Icon, false);
    Show(VIP_Bar, false);
    QueManager* que = currentQue.get();
    if (que && !que->peopleInQue.empty() && que->peopleInQue.front() == this)
        que->RemoveCustomerFromQue();
    Show(customerMainCanvas, false);
}

Routine Customer::VIPTimer() {
    const float start = GameManager::instance ? GameManager::instance->VIP_WaitTime : 0.0f;
    float left = start;
    Show(VIP_Bar, true);
    // A start of 0 skips the loop, so the division by start never meets zero and the customer
    // leaves at once.
    while (left > 0.0f) {
        left -= Time::deltaTime();
        // The last frame can take the remaining time below zero, hence the lower limit. With 5 of
        // 20 seconds left the bar is a quarter full.
        if (Image* fill = VIP_Fill_Bar.get()) fill->setFillAmount(std::max(left, 0.0f) / start);
        co_await NextFrame{};
    }
    DeclineVIPRequest();
}

// A request nobody answers must not hold the counter for ever: it runs out while the player is
// away from this line's counter, and the customer leaves as if declined (no decline counted).
Routine Customer::RequestTimeout() {
    const float setting = GameManager::instance ? GameManager::instance->VIP_WaitTime : 0.0f;
    requestSecondsLeft = setting > 0.0f ? setting : kDefaultRequestSeconds;
    while (HeldForAnswer()) {
        PlayerController* player = PlayerController::Instance;
        // While the player is at this line the remaining time stands still; it is not filled up
        // again.
        bool playerHere = player && currentQue && player->currentQue == currentQue;
        if (!playerHere) requestSecondsLeft -= Time::deltaTime();
        if (requestSecondsLeft <= 0.0f) {
            LeaveUnserved();
            co_return;
        }
        co_await NextFrame{};
    }
}

void Customer::TransformVIPTopPartyKid() {
    // From here on Complete adds no VIP tip, and with VIPTimer stopped below the order has no time
    // limit.
    isVIP = false;
    // The line would otherwise wait for this VIP to leave before it lets another one in.
    if (QueManager* que = currentQue.get()) que->hasVIP = false;
    StopCoroutine("VIPTimer");
    Show(VIP_Bar, false);
    Show(VIP_Crown, false);
    Show(particle_Sparkle, false);
    Hide(VIP_skinElements);
    if (Random::Range(0.0f, 1.0f) > 0.5f) ShowOneAtRandom(balloonsSkinElements);
}

void Customer::EvolveToPartyKid() {
    bool heldAtCounter = false;
    if (isVIP) {
        // Must be worked out while isVIP is still set: the conversion below clears it, and with it
        // the sign that the customer was held for an answer.
        heldAtCounter = !VIP_Activated && currentQue && currentQue->characterInOrderSatus == this;
        TransformVIPTopPartyKid();
    }
    Hide(skinElements);
    Hide(VIP_skinElements);
    PlayPartyParticles();
    if (GameObject* holder = skinHolder.get()) {
        Transform& t = holder->transform();
        Tween::Kill(t);
        // The shrink may end after the customer is gone, so the callback keeps a Ref to the holder
        // and tests it instead of using the bare pointer.
        Ref<GameObject> held(holder);
        Tween::Scale(t, 0.0f, kPartyShrinkSeconds).OnComplete([held] {
            if (GameObject* h = held.get())
                Tween::Scale(h->transform(), kPartyGuestScale, kPartyGrowSeconds)
                    .SetEase(Ease::OutBack);
        });
    }
    if (_characterAnimator)
        _characterAnimator->SetFloat("RandomAnimation", float(Random::Range(4, 6)));
    ShowOneAtRandom(birthDaySkinElements);
    if (Random::Range(0.0f, 1.0f) > 0.5f) ShowOneAtRandom(balloonsSkinElements);
    if (heldAtCounter) {
        // No longer a VIP, nothing to accept: its order shows now instead of never.
        ActivateMyOrder();
    } else if (waitingForOrder && !doneBuying) {
        // This order is already on the board, so its amounts are drawn anew and the board is
        // rebuilt.
        ShrinkOrderForParty();
    }
}

void Customer::ShrinkOrderForParty() {
    for (auto& line : orderList)
        line->requiredNumber = Random::Range(1, 3);
    if (int(orderList.size()) > kPartyMaxLines) {
        // The line holds the reference to its widget, so the widget has to go before the line is
        // erased.
        if (UIOrderItem* widget = orderList.front()->uiOrderItem.get())
            world().Destroy(widget->gameObject());
        orderList.erase(orderList.begin());
    }
    OpenCustomerOrderUI();
}

void Customer::EvoloveBackToCustomer() {
    Hide(birthDaySkinElements);
    Hide(balloonsSkinElements);
    Show(particle_Sparkle, false);
    // Clearing this also ends a birthday request that nobody has answered, as HeldForAnswer no
    // longer sees one.
    isBirthdayKid = false;
    birthday_Activated = false;
    PlayPartyParticles();
    if (GameObject* holder = skinHolder.get()) {
        // A party tween still running would work on the same scale as the one started here.
        Tween::Kill(holder->transform());
        Tween::Scale(holder->transform(), kBackFromPartyScale, kBackFromPartySeconds)
            .SetEase(Ease::OutBack);
    }
    ShowOneAtRandom(skinElements);
    if (_characterAnimator)
        _characterAnimator->SetFloat("RandomAnimation", float(Random::Range(0, 4)));
}

// ---- payment and leaving -----------------------------------------------------------------

MoneyCollector* Customer::MoneySpot() const {
    GameManager* manager = GameManager::instance;
    QueManager* que = currentQue.get();
    // Returns null for a levelID outside the shop list; both callers test for that before they use
    // the spot.
    if (!manager || !que || que->levelID < 0 || que->levelID >= int(manager->shopsInGame.size()))
        return nullptr;
    LevelInfo* shop = manager->shopsInGame[size_t(que->levelID)].get();
    return shop ? shop->moneyDrop.get() : nullptr;
}

void Customer::CustomerDoneBuying() {
    goToEndingPos = true;
    MoneyCollector* spot = MoneySpot();
    if (spot && spot->BundleCount() < spot->maxMoneyHolding && moneyCountEarn >= 1) {
        StartCoroutine("BreakMoneyEarn", BreakMoneyEarn());
    } else {
        // No bundle will land to clear the flag in this case, so it is cleared here and the
        // customer can walk at once.
        waitingForOrder = false;
    }
}

Routine Customer::BreakMoneyEarn() {
    // Stops with 1 or 2 coins left, so the last drop is never empty: 7 coins fall as 2, 2, 2 and
    // 1, and 6 coins as 2, 2 and 2.
    while (moneyCountEarn > kBundleWorth) {
        moneyCountEarn -= kBundleWorth;
        DropBundle(kBundleWorth);
        co_await WaitForSeconds{kBundleIntervalSeconds};
    }
    int rest = moneyCountEarn;
    moneyCountEarn = 0;
    DropBundle(rest);
}

void Customer::UpdateMoneyToPosition() {
    // Makes a single bundle of any worth, unlike BreakMoneyEarn, and does not test whether the
    // spot is full.
    int all = moneyCountEarn;
    moneyCountEarn = 0;
    DropBundle(all);
}

void Customer::DropBundle(int worth) {
    MoneyCollector* spot = MoneySpot();
    Template bundleTemplate = Resources::Load("MoneyItemCollector");
    if (!spot || !bundleTemplate) return;
    glm::quat turn = EulerToQuat({0.0f, Random::Range(0.0f, 180.0f), 0.0f});
    GameObject& bundle = world().Instantiate(bundleTemplate, transform().position(), turn);
    Transform& t = bundle.transform();
    t.setLocalScale(glm::vec3(0.0f));
    Tween::Scale(t, 1.0f, kBundleGrowSeconds).SetEase(Ease::OutBack);
    bundle.SetParent(&spot->gameObject(), true);
    Tween::LocalRotate(t, glm::vec3(0.0f), kBundleTurnSeconds);
    MoneyCollectorItem* item = bundle.GetComponent<MoneyCollectorItem>();
    if (item) {
        item->moneyItemValue = worth;
        // Remembered so that ReleaseWhenPaymentTaken can notice a bundle collected in mid-air.
        bundlesInFlight.emplace_back(item);
    }
    // The jump can outlast both the customer and the spot, so the callback checks each Ref before
    // using it.
    Ref<Customer> self(this);
    Ref<MoneyCollector> spotRef(spot);
    Tween::Jump(t, spot->GetUpcomingPositionToDrop(worth), kBundleJumpPower, 1, kBundleJumpSeconds)
        .OnComplete([self, spotRef] {
            if (spotRef) spotRef->UpdateMoneyPositions();
            if (self) self->BundleLanded();
        });
}

void Customer::BundleLanded() {
    // The first bundle down is enough: the customer walks off while the others are still jumping.
    waitingForOrder = false;
    bundlesInFlight.clear();
}

// A bundle collected before it lands never lands; its payer must not wait for it for ever.
void Customer::ReleaseWhenPaymentTaken() {
    if (!waitingForOrder || bundlesInFlight.empty()) return;
    // A bundle that no longer exists counts as taken, just like one marked isCounted.
    bool taken = std::any_of(bundlesInFlight.begin(), bundlesInFlight.end(),
                             [](const Ref<MoneyCollectorItem>& b) { return !b || b->isCounted; });
    if (taken) BundleLanded();
}

}  // namespace sy
