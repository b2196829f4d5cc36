/*
 * Runs a waiter through three coroutines beside the per-frame Update. CheckForOrders claims a line
 * and plans a route, ItemCollector works through the stations on it, and EmtpyMyList hands the
 * tray to the customer. They share the served line, the open order lines, the route and the number
 * still to fetch, while the trigger zones tell the last two where the waiter stands.
 * RemoveWaiterOrder clears all of that and sends the waiter wandering, after which CheckForOrders
 * looks for a new line.
 */
#include "staff/Waiter.h"

#include <algorithm>

#include "core/GamePreferences.h"
#include "core/LevelInfo.h"
#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "production/ItemGenerator.h"
#include "production/PickUps.h"

namespace sy {

namespace {

// Two items share a layer, one at each gather point, so callers pass half the item's index.
glm::vec3 TrayHeight(int layer) {
    return glm::vec3(0.0f, 1.0f, 0.0f) * (float(layer) * Waiter::kTrayLayerHeight);
}

// The first order line of a kind; null when none is left.
std::shared_ptr<CustomerOrderPerIem> FirstLineOf(const CustomerOrderList& lines,
                                                 PickupGameTyps kind) {
    for (const auto& line : lines)
        if (line && line->itemType == kind) return line;
    return nullptr;
}

}  // namespace

void Waiter::Awake() {
    botAgent = GetComponent<NavMeshAgent>();
}

void Waiter::OnEnable() {
    // Comes before the coroutines start, so that none of them sees a job left from before the
    // waiter was disabled.
    RemoveWaiterOrder();
    StartCoroutine("CheckForOrders", CheckForOrders());
    StartCoroutine("ItemCollector", ItemCollector());
    StartCoroutine("EmtpyMyList", EmtpyMyList());
}

void Waiter::Start() {
    UpdateWaiterPower();
}

void Waiter::Update() {
    NavMeshAgent* agent = botAgent.get();
    const glm::vec3 velocity = agent ? agent->velocity() : glm::vec3(0.0f);
    const float v = glm::dot(velocity, velocity);
    // Compares squared speeds, which saves a square root. NoticeZone relies on this flag, so a
    // waiter merely walking through a zone doesn't start using it.
    canDoAction = v <= kRestSpeedSquared;
    if (Animator* animator = _characterAnimator.get()) {
        animator->SetFloat("InputMagnitude", v > kRestSpeedSquared ? v : 0.0f);
        animator->SetBool("WithTray", !PickupList.empty());
    }
    // The wander timer stands still during a job; otherwise a random destination would replace the
    // walk to a station or counter.
    if (takingOrder) return;
    timer += Time::deltaTime();
    if (timer >= wanderTimer) Wander();
}

void Waiter::Wander() {
    timer = 0.0f;
    NavMeshAgent* agent = botAgent.get();
    if (!agent) return;
    agent->SetDestination(
        RandomNavSphere(transform().position(), wanderRadius, NavigationWorld::kAllAreas));
}

glm::vec3 Waiter::RandomNavSphere(glm::vec3 origin, float dist, int layermask) {
    // The sphere also varies the height, so the drawn point may hang above or below the floor.
    // Sampling brings it to a walkable place within the same distance.
    const glm::vec3 drawn = origin + Random::insideUnitSphere() * dist;
    NavMeshHit hit;
    if (NavigationWorld::Of(world()).SamplePosition(drawn, hit, dist, layermask))
        return hit.position;
    // Nothing walkable near the drawn point: keep walking where it was going.
    NavMeshAgent* agent = botAgent.get();
    return agent ? agent->destination() : transform().position();
}

float Waiter::Speed() const {
    const NavMeshAgent* agent = botAgent.get();
    return agent ? agent->speed : 0.0f;
}

void Waiter::UpdateWaiterPower() {
    // Level 0 still carries one item. The levels are read only when this runs, so a later upgrade
    // takes effect after another call.
    maxWaiterPickUp = GamePreferences::GetAssitantsCapInRest(restaurantID) + 1;
    if (NavMeshAgent* agent = botAgent.get())
        agent->speed =
            float(GamePreferences::GetAssitantsSpeedInRest(restaurantID)) * kSpeedPerLevel +
            kBaseSpeed;
}

// ---- finding a line ----------------------------------------------------------------------

Routine Waiter::CheckForOrders() {
    while (true) {
        if (!currentServedQue) {
            takingOrder = false;
            ClaimFreeLines();
        } else {
            ReleaseOtherLines();
            QueManager* served = currentServedQue.get();
            // The flag makes the plan run once per job. It stays set until the job is dropped,
            // even when planning finds no station.
            if (!takingOrder && served && served->characterInOrderSatus) {
                takingOrder = true;
                GetAnOrder();
            }
        }
        co_await NextFrame{};
    }
}

// Every free line seen this frame is claimed; the last one claimed is served, the others are
// let go on the next frame.
void Waiter::ClaimFreeLines() {
    LevelInfo* shop = shopForWaiter.get();
    if (!shop) return;
    // Shuffles a copy, so the shop's own list keeps its order.
    linesToTry_.assign(shop->queManagersInLevel.begin(), shop->queManagersInLevel.end());
    Random::Shuffle(linesToTry_);
    for (const Ref<QueManager>& ref : linesToTry_) {
        QueManager* line = ref.get();
        // A line is free only while it is active, has a customer ready to order and has no waiter.
        // With three such lines drawn as C, A, B, all are claimed and B is served.
        if (!line || !line->isActiveQue || !line->characterInOrderSatus || line->assignedWaiters)
            continue;
        line->assignedWaiters = *this;
        currentServedQue = ref;
        claimedOthers_ = true;
    }
}

void Waiter::ReleaseOtherLines() {
    // Only a claim makes a line this waiter's besides the one it serves.
    if (!claimedOthers_) return;
    LevelInfo* shop = shopForWaiter.get();
    if (!shop) return;
    // Cleared only once the shop is known, so that without one the release is tried again on the
    // next frame.
    claimedOthers_ = false;
    for (const Ref<QueManager>& ref : shop->queManagersInLevel)
        if (QueManager* line = ref.get();
            line && ref != currentServedQue && line->assignedWaiters.get() == this)
            line->assignedWaiters = nullptr;
}

void Waiter::ReleaseMyLines() {
    LevelInfo* shop = shopForWaiter.get();
    if (!shop) return;
    for (const Ref<QueManager>& ref : shop->queManagersInLevel)
        if (QueManager* line = ref.get();
            line && line->isActiveQue && line->assignedWaiters.get() == this)
            line->assignedWaiters = nullptr;
}

// ---- planning ----------------------------------------------------------------------------

void Waiter::GetAnOrder() {
    PickupList.clear();
    temporderList.clear();
    foodGeneratorToVisit.clear();
    QueManager* served = currentServedQue.get();
    Customer* customer = served ? served->characterInOrderSatus.get() : nullptr;
    LevelInfo* shop = shopForWaiter.get();
    if (!customer || !shop) return;
    // The list shares the customer's own order lines instead of copying them, so a number read
    // later at the next station is the current one.
    for (const auto& line : customer->orderList)
        if (line && line->requiredNumber > 0) temporderList.push_back(line);
    // The route follows the order lines, and a kind made by two stations appears twice: two
    // stations for the first line and one for the second give three stops.
    for (const auto& line : temporderList)
        for (const Ref<ItemGenerator>& station : shop->foodGenerators)
            if (station && station->genertorType == line->itemType)
                foodGeneratorToVisit.push_back(station);
    // No station makes what the customer wants: the line stays claimed until the customer goes.
    if (foodGeneratorToVisit.empty()) return;
    ItemGenerator* first = foodGeneratorToVisit.front().get();
    auto line = FirstLineOf(temporderList, first->genertorType);
    maxPickUpFromGen = line ? line->requiredNumber : 0;
    WalkTo(first->GetBotPosition());
}

// ---- collecting --------------------------------------------------------------------------

Routine Waiter::ItemCollector() {
    while (true) {
        CollectStep();
        co_await NextFrame{};
    }
}

// A positive maxPickUpFromGen means items are still wanted here, and zero means the station is
// done. PickUpObject sets zero when the tray is full, which leads to FinishStation on the next
// step.
void Waiter::CollectStep() {
    ItemGenerator* station = currentGenerator.get();
    if (!station) return;
    if (maxPickUpFromGen > 0) {
        // Only the front of the route may give items. After a station is finished its zone can
        // report it again before the waiter has left, and this test keeps it from serving the next
        // station's number.
        if (!foodGeneratorToVisit.empty() && foodGeneratorToVisit.front().get() == station)
            station->CreateManualPickUp(this);
        return;
    }
    FinishStation();
}

void Waiter::FinishStation() {
    ItemGenerator* station = currentGenerator.get();
    auto done = std::find_if(temporderList.begin(), temporderList.end(), [&](const auto& line) {
        return line && line->itemType == station->genertorType;
    });
    // Removes one order line but every route entry of this station. After a full tray both lists
    // are already empty, and the waiter just heads for the counter.
    if (done != temporderList.end()) temporderList.erase(done);
    std::erase_if(foodGeneratorToVisit,
                  [station](const Ref<ItemGenerator>& s) { return s.get() == station; });
    HeadForNextStation();
    currentGenerator = nullptr;
}

// A second station of a kind already fetched finds no order line left; it is passed over
// rather than left standing with a loaded tray until the customer gives up.
void Waiter::HeadForNextStation() {
    while (!foodGeneratorToVisit.empty()) {
        ItemGenerator* next = foodGeneratorToVisit.front().get();
        auto line = next ? FirstLineOf(temporderList, next->genertorType) : nullptr;
        if (line) {
            maxPickUpFromGen = line->requiredNumber;
            WalkTo(next->GetBotPosition());
            return;
        }
        foodGeneratorToVisit.erase(foodGeneratorToVisit.begin());
    }
    WalkToServedLine();
}

void Waiter::WalkToServedLine() {
    if (QueManager* served = currentServedQue.get()) WalkTo(served->botPosition.get());
}

void Waiter::WalkTo(const GameObject* marker) {
    NavMeshAgent* agent = botAgent.get();
    // Without an agent or a marker the old destination stays.
    if (agent && marker) agent->SetDestination(marker->transform().position());
}

void Waiter::PickUpObject(PickUps& pickedUpObject) {
    PickupList.emplace_back(pickedUpObject);
    const int count = int(PickupList.size());
    // A full tray ends the collecting early: the rest of the route and the open lines are dropped,
    // and the waiter delivers what it has.
    if (count >= maxWaiterPickUp) {
        maxPickUpFromGen = 0;
        foodGeneratorToVisit.clear();
        temporderList.clear();
        WalkToServedLine();
    }
    GameObject& item = pickedUpObject.gameObject();
    // The count already includes this item. The first goes to point 1 and the second to point 0,
    // both on layer 0; the third goes to point 1 on layer 1. ReStackTray must use the same
    // pattern.
    item.SetParent(gatherPoints[size_t(count % 2)].get());
    // Earlier tweens on the item would compete with the new ones for its transform.
    Tween::Kill(item);
    Tween::LocalJump(item.transform(), TrayHeight((count - 1) / 2), 2.0f, 1, 0.5f);
    Tween::Scale(item.transform(), 1.0f, 0.5f);
    Tween::LocalRotate(item.transform(), glm::vec3(0.0f), 0.5f);
}

// ---- zones -------------------------------------------------------------------------------

void Waiter::OnTriggerEnter(Collider& other) {
    NoticeZone(other);
}

// Needed besides the enter event: a waiter usually arrives moving, so the entry is ignored, and
// the zone is noticed here once it has come to rest.
void Waiter::OnTriggerStay(Collider& other) {
    NoticeZone(other);
}

void Waiter::NoticeZone(Collider& zone) {
    if (!canDoAction) return;
    if (zone.CompareTag("FactoryFiller")) {
        auto* station = zone.GetComponent<ItemGenerator>();
        if (station && !station->pileOfMoney) currentGenerator = station;
    } else if (zone.CompareTag("Deliver")) {
        fillingType = CurrentFillType::customer;
        currentQue = zone.GetComponent<QueManager>();
    }
}

void Waiter::OnTriggerExit(Collider& other) {
    if (other.CompareTag("FactoryFiller")) {
        currentGenerator = nullptr;
    } else if (other.CompareTag("Deliver")) {
        currentQue = nullptr;
        fillingType = CurrentFillType::none;
    }
}

// ---- handing over ------------------------------------------------------------------------

Routine Waiter::EmtpyMyList() {
    while (true) {
        QueManager* line = currentQue.get();
        // The customer served is the one at the zone the waiter stands in, taken from currentQue
        // rather than from the line it claimed.
        if (fillingType != CurrentFillType::customer || !line || !line->characterInOrderSatus) {
            co_await NextFrame{};
            continue;
        }
        if (HandOverOne()) {
            // Spaces the items out so that they pass to the customer one at a time.
            co_await WaitForSeconds{kHandOverSeconds};
            co_await NextFrame{};
        } else {
            // Nothing on the tray was wanted, or the tray was empty. The job ends, the leftovers
            // are destroyed and the line is free again.
            RemoveWaiterOrder();
            co_await NextFrame{};
        }
    }
}

// Offers the tray from the top down; true when the customer took an item.
bool Waiter::HandOverOne() {
    Customer* customer = currentQue->characterInOrderSatus.get();
    // Testing before the decrement lets the unsigned index run down to 0 without wrapping: three
    // items give 2, 1, 0.
    for (size_t i = PickupList.size(); i-- > 0;) {
        // A copy, not a reference into the list, because UpdateOrderList can end the job and clear
        // PickupList while this item is still needed.
        Ref<PickUps> item = PickupList[i];
        if (!item || !customer->UpdateOrderList(*item)) continue;
        // The last item may complete the order, and the leaving customer's line then drops
        // this job at once; the tray is whatever that left of it.
        std::erase(PickupList, item);
        ReStackTray();
        if (PickupList.empty()) RemoveWaiterOrder();
        return true;
    }
    return false;
}

void Waiter::ReStackTray() {
    for (size_t i = 0; i < PickupList.size(); ++i) {
        PickUps* item = PickupList[i].get();
        if (!item) continue;
        // Index i is one less than the count used in PickUpObject, hence the plus one. Items above
        // a gap move down at once, without a tween.
        item->gameObject().SetParent(gatherPoints[(i + 1) % 2].get());
        item->transform().setLocalPosition(TrayHeight(int(i / 2)));
    }
}

// ---- dropping the job --------------------------------------------------------------------

void Waiter::RemoveWaiterOrder() {
    // Works from the lines' own assignment, not from currentServedQue, so lines claimed in the
    // same frame but not served are let go too. Calling this again when no job is left does no
    // harm beyond restarting the wander.
    ReleaseMyLines();
    DestroyTray();
    temporderList.clear();
    foodGeneratorToVisit.clear();
    currentServedQue = nullptr;
    currentGenerator = nullptr;
    maxPickUpFromGen = 0;
    takingOrder = false;
    botWaitingForObject = false;
    // The next frame sends it to a random nearby point: it steps away from the counter.
    timer = wanderTimer + 1.0f;
}

// Only what still sits on the tray: an item the customer has just taken is the customer's.
void Waiter::DestroyTray() {
    for (const Ref<PickUps>& ref : PickupList)
        if (PickUps* item = ref.get(); item && item->gameObject().IsChildOf(gameObject()))
            world().Destroy(item->gameObject());
    PickupList.clear();
}

}  // namespace sy
