#include "app/Autopilot.h"

#include "app/AutopilotAds.h"
#include "app/AutopilotAreas.h"
#include "app/AutopilotRequests.h"
#include "customers/PhoneBooth.h"

#include <algorithm>
#include <limits>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "customers/Customer.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerController.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"
#include "production/PickUps.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

constexpr int kReplanFrames = 12;
constexpr float kCornerReach = 0.35f;

constexpr float kZoneMargin = 0.3f;

// Where to stand in a zone: its floor rectangle less a margin.
Autopilot::Target ZoneTarget(GameObject& zone) {
    Autopilot::Target t;
    t.point = zone.transform().position();
    if (auto* box = zone.GetComponent<BoxCollider>()) {
        Aabb b = box->bounds();
        glm::vec3 c = (b.min + b.max) * 0.5f;
        t.point = {c.x, zone.transform().position().y, c.z};
        glm::vec2 half(b.max.x - c.x, b.max.z - c.z);
        t.halfSize = glm::max(half - glm::vec2(kZoneMargin), glm::vec2(0.15f));
    }
    return t;
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Another place: apart on the ground, or on another floor above the same spot.
bool Apart(glm::vec3 a, glm::vec3 b) {
    return FlatDistance(a, b) > 0.5f || std::abs(a.y - b.y) > 1.5f;
}

int Carried(const PlayerController& p, PickupGameTyps kind) {
    return int(std::count_if(p.PickupList.begin(), p.PickupList.end(),
                             [kind](const Ref<PickUps>& i) { return i && i->pickupType == kind; }));
}

void AddWanted(std::vector<CustomerOrderPerIem>& wanted, const CustomerOrderList& order) {
    for (const auto& line : order) {
        if (!line || line->requiredNumber <= 0) continue;
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](const CustomerOrderPerIem& w) {
            return w.itemType == line->itemType;
        });
        if (it == wanted.end()) {
            wanted.push_back(*line);
        } else {
            it->requiredNumber += line->requiredNumber;
        }
    }
}

// What the customers at the counters and the accepted phone orders still want, summed into
// `wanted` (kept by the caller, so that its room is reused frame after frame).
void Wanted(World& world, AutopilotAreas& areas, int area,
            std::vector<CustomerOrderPerIem>& wanted) {
    wanted.clear();
    for (GameObject* o : world.ActiveWithTag("Deliver")) {
        if (areas.AreaOf(*o) != area) continue;
        auto* line = o->GetComponent<QueManager>();
        Customer* c = line ? line->characterInOrderSatus.get() : nullptr;
        if (!c) continue;
        if ((c->isVIP && !c->VIP_Activated) || (c->isBirthdayKid && !c->birthday_Activated))
            continue;
        AddWanted(wanted, c->orderList);
    }
    for (GameObject* o : world.ActiveWithTag("PopupOpener"))
        if (PhoneBooth* booth = AutopilotRequests::OrderingBooth(*o);
            booth && areas.AreaOf(*o) == area)
            AddWanted(wanted, booth->orderList);
}

bool CarriesAll(const PlayerController& player, const CustomerOrderList& order) {
    return std::all_of(order.begin(), order.end(), [&](const auto& line) {
        return !line || Carried(player, line->itemType) >= line->requiredNumber;
    });
}

bool CarriesAnyOf(const PlayerController& player, const CustomerOrderList& order) {
    return std::any_of(order.begin(), order.end(), [&](const auto& line) {
        return line && line->requiredNumber > 0 && Carried(player, line->itemType) > 0;
    });
}

}  // namespace

Autopilot::Autopilot(World& world)
    : world_(world),
      ads_(std::make_unique<AutopilotAds>(world, taps_)),
      panels_(world, taps_),
      requests_(taps_),
      shopper_(world, taps_) {}
Autopilot::~Autopilot() = default;

bool Autopilot::Target::Contains(glm::vec3 p) const {
    // Floors lie above each other: the height counts too.
    return std::abs(p.x - point.x) <= halfSize.x && std::abs(p.z - point.z) <= halfSize.y &&
           std::abs(p.y - point.y) < 1.5f;
}

void Autopilot::Steer(glm::vec2 direction) {
    if (!fingerDown_) {
        // The joystick appears where the finger lands; the push comes from the next frame on.
        world_.input().SetPointer(true, anchor_);
        fingerDown_ = true;
        return;
    }
    float range = 90.0f;
    if (auto* p = PlayerController::Instance; p && p->flotingJoystick)
        range = p->flotingJoystick->handleRange;
    world_.input().SetPointer(true, anchor_ + direction * range * 0.95f);
}

void Autopilot::LiftFinger() {
    world_.input().SetPointer(false, anchor_);
    fingerDown_ = false;
}

bool Autopilot::ServeTarget(PlayerController& player, Target& out) {
    for (GameObject* o : world_.ActiveWithTag("Deliver")) {
        if (areas_.AreaOf(*o) != focus_) continue;
        auto* line = o->GetComponent<QueManager>();
        Customer* c = line ? line->characterInOrderSatus.get() : nullptr;
        if (!c || (c->isVIP && !c->VIP_Activated) || (c->isBirthdayKid && !c->birthday_Activated))
            continue;
        if (CarriesAnyOf(player, c->orderList)) {
            out = ZoneTarget(*o);
            return true;
        }
    }
    // The phone is out of the way: go there with the whole order, or a full tray.
    for (GameObject* o : world_.ActiveWithTag("PopupOpener"))
        if (PhoneBooth* booth = AutopilotRequests::OrderingBooth(*o);
            booth && CarriesAnyOf(player, booth->orderList) &&
            (player.PlayerIsFull() || CarriesAll(player, booth->orderList))) {
            out = ZoneTarget(*o);
            return true;
        }
    return false;
}

bool Autopilot::FetchTarget(PlayerController& player, Target& out) {
    if (player.PlayerIsFull()) return false;
    float best = std::numeric_limits<float>::max();
    glm::vec3 at = player.transform().position();
    Wanted(world_, areas_, focus_, wanted_);
    for (const CustomerOrderPerIem& w : wanted_) {
        if (Carried(player, w.itemType) >= w.requiredNumber) continue;
        for (GameObject* o : world_.ActiveWithTag("FactoryFiller")) {
            // Carried food is lost on the way out of a building: fetch where it is served.
            if (areas_.AreaOf(*o) != focus_) continue;
            auto* station = o->GetComponent<ItemGenerator>();
            if (!station || station->genertorType != w.itemType) continue;
            Target t = ZoneTarget(*o);
            // A station with stock is worth a longer walk than an empty one.
            float cost = FlatDistance(at, t.point) + (station->CanGiveItem() ? 0.0f : 6.0f);
            if (cost < best) {
                best = cost;
                out = t;
            }
        }
    }
    return best < std::numeric_limits<float>::max();
}

bool Autopilot::MoneyTarget(Target& out, bool onlyIfMuch) {
    glm::vec3 at = PlayerController::Instance->transform().position();
    glm::vec3 via;
    for (GameObject* o : world_.ActiveWithTag("moneyCollector")) {
        auto* spot = o->GetComponent<MoneyCollector>();
        if (!spot) continue;
        int bundles = spot->BundleCount();
        // Another restaurant's money is worth the walk once it has piled up.
        int worthIt = areas_.AreaOf(*o) == focus_ ? 8 : 40;
        if (bundles == 0 || (onlyIfMuch && bundles < worthIt)) continue;
        if (!areas_.Route(at, o->transform().position(), via)) continue;
        out = ZoneTarget(*o);
        return true;
    }
    // Money generators and piles of money: their stock goes straight to the wallet.
    for (GameObject* o : world_.ActiveWithTag("FactoryFiller")) {
        auto* station = o->GetComponent<ItemGenerator>();
        if (!station || station->genertorType != PickupGameTyps::money) continue;
        // A generator is worth the walk once it is full (it stops producing then), and only in
        // the restaurant being served unless there is nothing else to do.
        size_t full = std::max<size_t>(1, station->positions.size());
        if (onlyIfMuch && areas_.AreaOf(*o) != focus_) continue;
        if (station->geneartedPickups.size() < (onlyIfMuch ? full : 1u)) continue;
        if (!areas_.Route(at, o->transform().position(), via)) continue;
        out = ZoneTarget(*o);
        return true;
    }
    return false;
}

bool Autopilot::BuyTarget(Target& out) {
    int wallet = GamePreferences::GetGameCoins();
    int cheapest = std::numeric_limits<int>::max();
    for (GameObject* o : world_.ActiveWithTag("LockedItem")) {
        auto* spot = o->GetComponent<LockerItems>();
        if (!spot || spot->buildingAquired || spot->isAdLocked) continue;
        if (spot->requiredMoney > wallet || spot->requiredMoney >= cheapest) continue;
        glm::vec3 via;
        if (!areas_.Route(PlayerController::Instance->transform().position(),
                          o->transform().position(), via))
            continue;  // behind a lock that is still closed
        cheapest = spot->requiredMoney;
        out = ZoneTarget(*o);
    }
    return cheapest < std::numeric_limits<int>::max();
}

bool Autopilot::ChooseTarget(PlayerController& player, Target& out) {
    if (ads_->Staying(out)) {
        goal_ = Goal::Watch;
        return true;
    }
    if (ServeTarget(player, out)) {
        goal_ = Goal::Serve;
        return true;
    }
    if (MoneyTarget(out, true)) {
        goal_ = Goal::Money;
        return true;
    }
    if (GameObject* corner = shopper_.CornerToVisit()) {
        out = ZoneTarget(*corner);
        goal_ = Goal::Shop;
        return true;
    }
    // A waiting VIP or a ringing phone is worth a walk with empty hands.
    if (GameObject* zone =
            player.PickupList.empty() ? AutopilotRequests::RequestZone(world_) : nullptr) {
        out = ZoneTarget(*zone);
        goal_ = Goal::Request;
        return true;
    }
    if (BuyTarget(out)) {
        goal_ = Goal::Buy;
        return true;
    }
    const glm::vec3 at = player.transform().position();
    // One captured reference: a std::function keeps so small a closure without an allocation.
    struct Way {
        AutopilotAreas& areas;
        glm::vec3 from;
        glm::vec3 via{0.0f};
    } way{areas_, at};
    auto reachable = [&way](glm::vec3 to) { return way.areas.Route(way.from, to, way.via); };
    if (player.PickupList.empty() && ads_->Target(at, reachable, out)) {
        goal_ = Goal::Watch;
        return true;
    }
    if (FetchTarget(player, out)) {
        goal_ = Goal::Fetch;
        return true;
    }
    if (player.PlayerIsFull()) {
        // A full tray that nobody wants: throw it away.
        for (GameObject* o : world_.ActiveWithTag("Trash")) {
            out = ZoneTarget(*o);
            goal_ = Goal::Trash;
            return true;
        }
    }
    if (MoneyTarget(out, false)) {
        goal_ = Goal::Money;
        return true;
    }
    goal_ = Goal::Wait;
    return false;
}

void Autopilot::WalkTowards(PlayerController& player, const Target& target) {
    glm::vec3 at = player.transform().position();
    if (path_.empty() || Apart(path_.back(), target.point)) {
        if (!NavigationWorld::Of(world_).CalculatePath(at, target.point, path_))
            path_ = {target.point};
    }
    while (path_.size() > 1 && FlatDistance(at, path_.front()) < kCornerReach)
        path_.erase(path_.begin());
    glm::vec3 next = path_.size() == 1 ? target.point : path_.front();
    glm::vec2 dir(next.x - at.x, next.z - at.z);
    float len = glm::length(dir);
    if (len < 1e-4f) {
        path_.clear();  // right above or below it: the next plan finds the way round
        return LiftFinger();
    }
    dir /= len;
    // A slight sideways push frees the avatar when a corner holds it.
    stuckFrames_ = FlatDistance(at, lastPosition_) < 0.005f ? stuckFrames_ + 1 : 0;
    lastPosition_ = at;
    if (stuckFrames_ > 20) {
        dir = glm::normalize(dir + glm::vec2(-dir.y, dir.x) * 1.5f);
        if (stuckFrames_ > 45) {
            stuckFrames_ = 0;
            path_.clear();
        }
    }
    Steer(dir);
}

void Autopilot::BeforeFrame() {
    PlayerController* player = PlayerController::Instance;
    GameManager* manager = GameManager::instance;
    if (!player || !manager) return LiftFinger();
    if (!manager->gameStarted) {
        goal_ = Goal::Start;
        // A tap: down for a frame, then up.
        if (startTapFrames_++ % 2 == 0) {
            world_.input().SetPointer(true, anchor_);
            fingerDown_ = true;
        } else {
            LiftFinger();
        }
        return;
    }
    if (ads_->WatchingAd()) {
        goal_ = Goal::Watch;
        return LiftFinger();
    }
    panels_.BeforeFrame();
    if (requests_.Answer()) return LiftFinger();
    if (shopper_.Shop(goal_ == Goal::Shop)) return LiftFinger();
    ads_->TakeOffers();
    if (--replanIn_ <= 0) {
        replanIn_ = kReplanFrames;
        focus_ = areas_.Focus(player->transform().position());
        Target next;
        hasTarget_ = ChooseTarget(*player, next);
        glm::vec3 via;
        if (hasTarget_ && areas_.Route(player->transform().position(), next.point, via) &&
            glm::length(via - next.point) > 0.5f)
            next = Target{via, glm::vec2(0.4f)};  // up the stairs first
        if (hasTarget_ && Apart(next.point, current_.point)) path_.clear();
        current_ = next;
    }
    if (!hasTarget_) return LiftFinger();
    if (current_.Contains(player->transform().position())) return LiftFinger();
    WalkTowards(*player, current_);
}

}  // namespace sy
