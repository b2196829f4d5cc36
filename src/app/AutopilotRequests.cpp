/*
 * Settles an open request popup and picks out waiting requests that are worth a walk. Answer takes
 * the first popup showing and presses its advertisement button or its Decline child, with
 * retryFrames_ spacing out the attempts from one call to the next. RequestZone and OrderingBooth
 * keep no state and only look at the world; RequestZone needs the same AdvertReady test that
 * Answer uses before accepting.
 */
#include "app/AutopilotRequests.h"

#include "ads/ZelvoAdsManager.h"
#include "customers/Customer.h"
#include "customers/PhoneBooth.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "platform/ui/Button.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"

namespace sy {
namespace {

// A failed advertisement is tried again after a second, as a player would tap again.
constexpr int kRetryFrames = 60;

// In the window a person closes the advertisement card; the bot cannot, so it answers there as
// if none were ready.
bool AdvertReady() {
    ZelvoAdsManager* ads = ZelvoAdsManager::Instance;
    return ads && ads->IsRewardedAdReady() && Mernix::Bridge().settings().completeByThemselves;
}

// A popup still scaling up, say at 0.5, does not count yet.
bool FullyOpen(const GameObject* panel) {
    return panel && panel->activeInHierarchy() && panel->transform().localScale().x >= 0.999f;
}

bool WaitsForAnswer(const Customer& c) {
    return (c.isVIP && !c.VIP_Activated) || (c.isBirthdayKid && !c.birthday_Activated);
}

}  // namespace

bool AutopilotRequests::Answer() {
    UIController* ui = UIController::Instance;
    if (!ui) return false;
    struct Pending {
        GameObject* panel;
        UpgradeBtns* accept;
    };
    const Pending requests[] = {
        {ui->vip_Request_Panel.get(), ui->vipBtn.get()},
        {ui->partyTime_Request_Panel.get(), ui->partyTimeAdBtn.get()},
        {ui->phoneBooth_Request_Panel.get(), ui->phoneBoothTimeAdBtn.get()}};
    for (const Pending& r : requests) {
        if (!r.panel || !r.panel->activeInHierarchy()) continue;
        // Still opening: nothing is pressed, but the avatar is held already.
        if (!FullyOpen(r.panel)) return true;
        ZelvoAdsManager* ads = ZelvoAdsManager::Instance;
        if (ads && ads->isShowingRV) return true;
        // Counts calls, not time: after an accepting press the next 60 waiting calls only count
        // down, and the one after acts again.
        if (retryFrames_ > 0) {
            --retryFrames_;
            return true;
        }
        // If the accept button does not take the tap, the same call goes on to Decline.
        if (AdvertReady() && r.accept && taps_.Press(&r.accept->gameObject())) {
            retryFrames_ = kRetryFrames;
        } else {
            taps_.Press(r.panel->FindChild("Decline"));
        }
        return true;
    }
    // With no popup open the leftover wait is dropped, so the next request is answered without it.
    retryFrames_ = 0;
    return false;
}

GameObject* AutopilotRequests::RequestZone(World& world) {
    if (!AdvertReady()) return nullptr;
    for (GameObject* o : world.ActiveWithTag("Deliver")) {
        auto* line = o->GetComponent<QueManager>();
        Customer* c = line ? line->characterInOrderSatus.get() : nullptr;
        if (c && WaitsForAnswer(*c)) return o;
    }
    for (GameObject* o : world.ActiveWithTag("PopupOpener")) {
        auto* booth = o->GetComponent<PhoneBooth>();
        if (booth && booth->phoneBoothStatus == PhoneBoothStatus::ActivatedRV) return o;
    }
    return nullptr;
}

PhoneBooth* AutopilotRequests::OrderingBooth(GameObject& opener) {
    auto* booth = opener.GetComponent<PhoneBooth>();
    return booth && booth->waitingForOrder && !booth->orderList.empty() ? booth : nullptr;
}

}  // namespace sy
