/*
 * Decides when the bot goes for a rewarded video, where it stands for one and when it taps an
 * offer. WatchingAd comes first in a frame and holds the other steps back while an advertisement
 * is up. TakeOffers runs in the frames that get past it, while Staying and Target are asked only
 * when a new walking goal is chosen. Staying is asked before other goals there, so a video already
 * being asked for is not dropped for one of them.
 */
#include "app/AutopilotAds.h"

#include <limits>

#include "ads/ZelvoAdsManager.h"
#include "core/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/Mernix.h"
#include "platform/ui/Button.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"
#include "world/LockerItems.h"

namespace sy {

namespace {

// The middle of a zone's floor rectangle, where standing is surely inside it.
Autopilot::Target Inside(GameObject& zone) {
    Autopilot::Target t;
    t.point = zone.transform().position();
    // Without a collider the object's own position serves. The height is the object's in both
    // cases, because Contains also compares heights.
    if (auto* box = zone.GetComponent<BoxCollider>()) {
        Aabb b = box->bounds();
        glm::vec3 c = (b.min + b.max) * 0.5f;
        t.point = {c.x, t.point.y, c.z};
    }
    // A fixed small square, whatever the zone's size: the bot walks on until it is within 0.3 of
    // the middle in x and z.
    t.halfSize = glm::vec2(0.3f);
    return t;
}

float Distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

bool AutopilotAds::WatchingAd() {
    ZelvoBridge& sdk = Mernix::Bridge();
    const AdCard& card = sdk.card();
    ZelvoAdsManager* ads = ZelvoAdsManager::Instance;
    // With no card up, the manager may still count an advertisement as showing, and the frame is
    // held for that too.
    if (card.kind == AdKind::None) return ads && (ads->isShowingRV || ads->isShowingInterstetial);
    // Headless cards end by themselves; the window's wait for the close button.
    const bool done = card.kind == AdKind::Rewarded ? card.rewardEarned : card.secondsLeft <= 0.0;
    // Tapped again each frame until the card is gone. A rewarded card waits for its reward, not
    // for its countdown.
    if (done && !sdk.settings().completeByThemselves) taps_.CloseAdCard(sdk);
    return true;
}

bool AutopilotAds::VideoAvailable() const {
    ZelvoAdsManager* ads = ZelvoAdsManager::Instance;
    return ads && !ads->isShowingRV && ads->IsRewardedAdReady();
}

bool AutopilotAds::Target(glm::vec3 from, const std::function<bool(glm::vec3)>& reachable,
                          Autopilot::Target& out) {
    const double now = world_.time().time;
    // The warm-up runs from the first call, not from time zero: asked first at 20 s, the answer
    // stays no until 80 s.
    if (startedAt_ < 0.0) startedAt_ = now;  // asked first once the game has started
    if (now - startedAt_ < kWarmUpSeconds || !VideoAvailable()) return false;
    float best = std::numeric_limits<float>::max();
    auto consider = [&](GameObject& zone) {
        Autopilot::Target t = Inside(zone);
        const float d = Distance(from, t.point);
        // Distance is tested first, so a route is searched only for a zone nearer than the best so
        // far.
        if (d >= best || !reachable(t.point)) return;
        best = d;
        out = t;
    };
    for (GameObject* o : world_.ActiveWithTag("LockedItem")) {
        auto* spot = o->GetComponent<LockerItems>();
        if (spot && spot->isAdLocked && !spot->buildingAquired) consider(*o);
    }
    if (GameObject* suitCase = ShownSuitCase()) consider(*suitCase);
    // An untouched `best` means that no zone was accepted and `out` was never written.
    return best < std::numeric_limits<float>::max();
}

GameObject* AutopilotAds::ShownSuitCase() const {
    GameManager* manager = GameManager::instance;
    LevelInfo* shop = manager ? manager->currentLevelData.get() : nullptr;
    GameObject* suitCase = shop ? shop->levelSuitCase.get() : nullptr;
    return suitCase && suitCase->activeInHierarchy() ? suitCase : nullptr;
}

bool AutopilotAds::SuitCaseOfferOpen() const {
    UIController* ui = UIController::Instance;
    GameObject* popup = ui ? ui->suitCase.get() : nullptr;
    return popup && popup->activeInHierarchy();
}

bool AutopilotAds::Staying(Autopilot::Target& out) const {
    for (GameObject* o : world_.ActiveWithTag("LockedItem")) {
        auto* spot = o->GetComponent<LockerItems>();
        // A running timer is enough here, with no check for an available video. The suitcase below
        // needs both its open popup and a video, so the bot may leave once either is gone.
        if (spot && spot->isAdLocked && !spot->buildingAquired &&
            spot->CurrentTimeForAdWatch() > 0.0f) {
            out = Inside(*o);
            return true;
        }
    }
    GameObject* suitCase = ShownSuitCase();
    if (!suitCase || !SuitCaseOfferOpen() || !VideoAvailable()) return false;
    out = Inside(*suitCase);
    return true;
}

void AutopilotAds::TakeOffers() {
    UIController* ui = UIController::Instance;
    if (!ui || !VideoAvailable() || !SuitCaseOfferOpen()) return;
    GameObject* popup = ui->suitCase.get();
    UpgradeBtns* offer = ui->suitCaseBtn.get();
    if (!offer) return;
    // A tap on the offer's video button, once the popup has finished opening.
    if (popup->transform().localScale().x < 0.99f) return;
    GameObject* adBtn = offer->adBtn.get();
    taps_.Press(adBtn);
}

}  // namespace sy
