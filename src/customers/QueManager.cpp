/*
 * Feeds one line with arrivals and takes its front customer from order to departure. UpdateQue
 * adds customers while there is room; a customer reporting its place through SetCurrentCustomer
 * starts OrderBuilder, which fills the order and then publishes the customer in
 * characterInOrderSatus. RemoveCustomerFromQue clears that reference, releases the waiter and
 * starts the move-up, with isMovingQue turning away further removals until it ends. The VIP and
 * party answers act on the published customer and share one cooldown flag, which the arrival
 * checks read. Customers can disappear during a wait, so the order routine tests its reference
 * again after each one.
 */
#include "customers/QueManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "customers/Customer.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "production/ItemGenerator.h"
#include "staff/Waiter.h"

namespace sy {

namespace {

constexpr double kLineStepSeconds = 0.1;
constexpr double kOrderShowDelaySeconds = 0.25;
// So small that a customer counts as arrived only when it stands practically on the marker; one
// still walking up does not.
constexpr float kOnPlaceDistance = 0.00001f;
constexpr int kVIPChanceRange = 100;

// Gives null for a missing manager as well as for a levelID outside the list, so callers have one
// case to test.
LevelInfo* ShopAt(int levelID) {
    GameManager* manager = GameManager::instance;
    if (!manager || levelID < 0 || levelID >= int(manager->shopsInGame.size())) return nullptr;
    return manager->shopsInGame[size_t(levelID)].get();
}

}  // namespace

void QueManager::Start() {
    isActiveQue = true;
    StartCoroutine("UpdateQue", UpdateQue());
}

// ---- arrivals ----------------------------------------------------------------------------

Routine QueManager::UpdateQue() {
    for (;;) {
        RefreshSign();
        if (int(peopleInQue.size()) < maxCustomersInQue) {
            if (Image* bar = queImageFillProgress.get()) {
                bar->setFillAmount(0.0f);
                Tween::Fill(*bar, 1.0f, queTimer).SetEase(Ease::Linear);
            }
            // An arrival pass takes queTimer plus the short step below, 20.1 seconds at the
            // default; a full line is looked at again every 0.1 seconds.
            co_await WaitForSeconds{queTimer};
            CreateQueCustomer();
        }
        // Stays outside the condition: with a full line the loop would otherwise spin without ever
        // giving up control.
        co_await WaitForSeconds{kLineStepSeconds};
    }
}

void QueManager::RefreshSign() {
    if (queCanvas) queCanvas->SetActive(peopleInQue.empty());
}

void QueManager::CreateQueCustomer() {
    if (!characterPrefab) return;
    glm::vec3 at =
        inistentiationPoint ? inistentiationPoint->transform().position() : transform().position();
    GameObject& object = world().Instantiate(characterPrefab, at, glm::quat(1, 0, 0, 0));
    Customer* newcomer = object.GetComponent<Customer>();
    // A prefab without a Customer is removed before it enters the line or the VIP count.
    if (!newcomer) {
        world().Destroy(object);
        return;
    }
    newcomer->currentQue = this;
    newcomer->isQueOutside = queOutside;
    newcomer->withBike = withBike;
    peopleInQue.emplace_back(newcomer);
    // Counted before the checks below, so with a threshold of 3 the third arrival since the last
    // special customer already qualifies.
    numberofCustomersBeforeVIP += 1;
    // During a party no VIP or birthday draw is made, and the count is not reset.
    if (GameManager::instance && GameManager::instance->partyActive) {
        newcomer->SetPartyCharacter();
    } else if (MayBecomeVIP()) {
        newcomer->SetVIPCharacter();
        numberofCustomersBeforeVIP = 0;
        hasVIP = true;
    } else if (MayBecomeBirthdayKid()) {
        newcomer->SetPartyCharacter();
        numberofCustomersBeforeVIP = 0;
    }
    // The newcomer's index is its place number. Without a marker for that place it gets no walking
    // target.
    size_t place = peopleInQue.size() - 1;
    if (place < quePositions.size() && quePositions[place])
        newcomer->UpdateCustomerPos(*quePositions[place]);
    object.transform().setLocalScale(glm::vec3(1.0f));
}

bool QueManager::RestaurantHasVIP() const {
    // The line's own flag comes first, because the search below covers only the lines of the
    // current restaurant.
    if (hasVIP) return true;
    GameManager* manager = GameManager::instance;
    LevelInfo* shop = manager ? manager->currentLevelData.get() : nullptr;
    if (!shop) return false;
    return std::any_of(shop->queManagersInLevel.begin(), shop->queManagersInLevel.end(),
                       [](const Ref<QueManager>& q) { return q && q->hasVIP; });
}

bool QueManager::MayBecomeVIP() {
    if (RestaurantHasVIP() || !isPremiumLane) return false;
    if (numberofCustomersBeforeVIP < customersBeforeVIPAppears) return false;
    int chance = GameManager::instance ? GameManager::instance->VIP_PercentageAppearance : 0;
    if (Random::Range(0, kVIPChanceRange) > chance) return false;
    return !vipOnCooldown;
}

// Birthday customers come as VIPs do, but in any line: the restaurant's party chance, never
// while a party runs or another special customer is in the restaurant, never on the line's
// cooldown, and not before the line's third arrival since its last special customer.
bool QueManager::MayBecomeBirthdayKid() {
    GameManager* manager = GameManager::instance;
    LevelInfo* shop = manager ? manager->currentLevelData.get() : nullptr;
    // A party changes the current restaurant only, so only its lines have birthdays.
    if (!shop || shop != ShopAt(levelID) || shop->kidPartyAvailability <= 0 || vipOnCooldown)
        return false;
    if (numberofCustomersBeforeVIP < customersBeforeVIPAppears || RestaurantHasSpecial())
        return false;
    // The draw is 0 to 99, so an availability of 20 passes for 20 of the 100 values and one of 100
    // passes every time.
    return Random::Range(0, kVIPChanceRange) < shop->kidPartyAvailability;
}

bool QueManager::RestaurantHasSpecial() const {
    if (RestaurantHasVIP()) return true;
    GameManager* manager = GameManager::instance;
    LevelInfo* shop = manager ? manager->currentLevelData.get() : nullptr;
    if (!shop) return false;
    // Lines keep no flag for birthday customers as hasVIP does for VIPs, so the people in each
    // line are looked through.
    for (const Ref<QueManager>& que : shop->queManagersInLevel) {
        if (!que) continue;
        for (const Ref<Customer>& c : que->peopleInQue)
            if (c && c->isBirthdayKid) return true;
    }
    return false;
}

// ---- leaving and moving up ---------------------------------------------------------------

void QueManager::RemoveCustomerFromQue() {
    if (isMovingQue || peopleInQue.empty()) return;
    isMovingQue = true;
    // Copied before the erase, which takes away the list's own reference to the leaver.
    Ref<Customer> leaver = peopleInQue.front();
    peopleInQue.erase(peopleInQue.begin());
    // Answers to a VIP or party request find nobody until the next order is published.
    characterInOrderSatus = nullptr;
    if (Customer* customer = leaver.get()) {
        // Lowering the flag lets the restaurant's lines draw a VIP again.
        if (customer->isVIP) hasVIP = false;
        if (completedOrderPosition) customer->UpdateCustomerPos(*completedOrderPosition);
        customer->CustomerDoneBuying();
    }
    if (Waiter* waiter = assignedWaiters.get()) {
        waiter->RemoveWaiterOrder();
        assignedWaiters = nullptr;
    }
    StartCoroutine("RearrangeCustomersInQueCor", RearrangeCustomersInQueCor());
}

Routine QueManager::RearrangeCustomersInQueCor() {
    co_await WaitForSeconds{GameManager::instance ? GameManager::instance->queWaitTimeToSpawn
                                                  : 0.5f};
    // The list has already closed up, so whoever was at index 1 is now at 0 and walks to the
    // counter marker.
    for (size_t i = 0; i < peopleInQue.size() && i < quePositions.size(); ++i)
        if (peopleInQue[i] && quePositions[i]) peopleInQue[i]->UpdateCustomerPos(*quePositions[i]);
    co_await WaitForSeconds{kLineStepSeconds};
    // Removals are accepted again only here: with the fallback wait of 0.5 seconds they are
    // ignored for about 0.6 seconds in all.
    isMovingQue = false;
}

// ---- the order ---------------------------------------------------------------------------

void QueManager::SetCurrentCustomer(Customer& customerInQue) {
    // Repeated reports from the same customer end here, so its order is built once.
    if (customerInQue.isAssigned) return;
    if (peopleInQue.empty() || peopleInQue.front() != &customerInQue) return;
    if (quePositions.empty() || !quePositions.front()) return;
    glm::vec3 offset =
        customerInQue.transform().position() - quePositions.front()->transform().position();
    if (glm::length(offset) >= kOnPlaceDistance) return;
    customerInQue.isAssigned = true;
    // OrderBuilder reads this list, so it has to be fresh before the routine starts.
    CheckAvailableTypes();
    // A builder for an earlier customer may still be waiting for a station to open.
    StopCoroutine("OrderBuilder");
    StartCoroutine("OrderBuilder", OrderBuilder(Ref<Customer>(customerInQue)));
}

void QueManager::CheckAvailableTypes() {
    avialableOrderTypes.clear();
    if (LevelInfo* shop = ShopAt(levelID)) {
        // Each active station adds an entry, so two stations of one kind list it twice and an
        // order can get two lines of it.
        for (const auto& station : shop->foodGenerators)
            if (station && station->generatorActive)
                avialableOrderTypes.push_back(station->genertorType);
    }
    Random::Shuffle(avialableOrderTypes);
}

bool QueManager::AnyStationActive() const {
    LevelInfo* shop = ShopAt(levelID);
    if (!shop) return false;
    return std::any_of(shop->foodGenerators.begin(), shop->foodGenerators.end(),
                       [](const Ref<ItemGenerator>& s) { return s && s->generatorActive; });
}

Routine QueManager::OrderBuilder(Ref<Customer> customer) {
    // With no station open yet the counter customer waits for one, rather than standing there
    // without an order and holding up the line for good.
    while (avialableOrderTypes.empty()) {
        co_await WaitForSeconds{kStationWaitSeconds};
        // Gives up when the customer has gone or is no longer at the front, leaving
        // characterInOrderSatus as it was.
        if (!customer || peopleInQue.empty() || peopleInQue.front() != customer) co_return;
        if (AnyStationActive()) CheckAvailableTypes();
    }
    if (!customer) co_return;
    BuildOrder(customer->orderList);
    co_await WaitForSeconds{kOrderShowDelaySeconds};
    if (!customer) co_return;
    // Published after the list is filled, so the player's answers cannot reach a customer whose
    // order is still being built.
    characterInOrderSatus = customer;
    customer->ActivateMyOrder();
}

// One-line orders are the most frequent: the bound on the lines is redrawn before every test.
void QueManager::BuildOrder(CustomerOrderList& lines) {
    std::vector<PickupGameTyps>& kinds = orderKinds_;
    // Shuffling a copy and taking its first entries picks random kinds without using a station's
    // entry twice.
    kinds = avialableOrderTypes;
    Random::Shuffle(kinds);
    int n = int(kinds.size());
    lines.clear();
    if (n == 0) return;
    lines.reserve(kMaxOrderLines);
    // The bound lies between 1 and n, so the first kind always gets a line and i stays below n.
    // Past kMaxOrderLines the loop may run on but adds nothing.
    for (int i = 0; i < Random::Range(1, n + 1); ++i) {
        if (lines.size() < kMaxOrderLines) {
            std::shared_ptr<CustomerOrderPerIem> line = lineRecords_.Take();
            line->itemType = kinds[size_t(i)];
            lines.push_back(std::move(line));
        }
    }
    // Bounds of 2 and 6 give 2 to 5 items. Two items spread over three lines leave at least one
    // line at zero, which is removed below.
    int units = Random::Range(minimumOrder, maximumOrder);
    for (int u = 0; u < units && !lines.empty(); ++u)
        lines[size_t(Random::Range(0, int(lines.size())))]->requiredNumber += 1;
    std::erase_if(lines, [](const auto& line) { return line->requiredNumber == 0; });
}

// ---- VIP and party answers ---------------------------------------------------------------

void QueManager::AcceptVIP() {
    if (Customer* customer = characterInOrderSatus.get()) customer->AcceptVIPOrder();
    // An accepted VIP request breaks the run of declines that leads to a cooldown.
    vipContinuouseSkip = 0;
}

void QueManager::DeclineVIP() {
    if (Customer* customer = characterInOrderSatus.get()) customer->DeclineVIPRequest();
    CountDecline();
}

void QueManager::DeclinePartTime() {
    if (Customer* customer = characterInOrderSatus.get()) customer->DeclinePartyTimeRequest();
    CountDecline();
}

// VIP and party declines share the one counter.
void QueManager::CountDecline() {
    vipContinuouseSkip += 1;
    int limit = GameManager::instance ? GameManager::instance->VIP_Continuous_Skips : 0;
    // With a limit of 3 the third decline in a row starts the cooldown. A limit of 0 is never met,
    // since the count is at least 1 here.
    if (vipContinuouseSkip != limit) return;
    StartCoroutine("VIPCoolDown", VIPCoolDown());
    vipContinuouseSkip = 0;
    vipOnCooldown = true;
}

Routine QueManager::VIPCoolDown() {
    int seconds = GameManager::instance ? GameManager::instance->VIP_Cooldown_Timer : 0;
    co_await WaitForSeconds{double(seconds)};
    vipOnCooldown = false;
}

void QueManager::ActivatePartyTimeCustomer() {
    // A cooldown already running would clear the flag in the middle of the party. The flag now
    // stays set until StopPartyTime starts a new timer.
    StopCoroutine("VIPCoolDown");
    vipOnCooldown = true;
    if (Customer* customer = characterInOrderSatus.get()) customer->AcceptBirthdayOrder();
}

// VIPs come back one cooldown after the party, as after declined requests.
void QueManager::StopPartyTime() {
    // Drops a timer that is already running, so the full cooldown counts from this moment and two
    // timers never overlap.
    StopCoroutine("VIPCoolDown");
    if (vipOnCooldown) StartCoroutine("VIPCoolDown", VIPCoolDown());
}

}  // namespace sy
