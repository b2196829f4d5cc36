/*
 * Runs the game's advertisements on events from the Mernix bridge. Start sets the pacing timer and
 * subscribes handlers, Update counts the timer down, and the Show methods ask the SDK for an
 * advertisement. The SDK's answers arrive later in the On handlers, which restore the time scale,
 * restart the timer and clear the two showing flags that hold back further requests. A rewarded
 * request remembers its button or spot first, so that the reward handler can find whom to pay.
 */
#include "ads/ZelvoAdsManager.h"

#include "ads/Analytics.h"
#include "core/DVR.h"
#include "core/EventsDateTime.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "ui/ToastMessage.h"
#include "ui/UnlockBanner.h"
#include "ui/UpgradeBtns.h"
#include "world/LockerItems.h"

namespace sy {

namespace {

int GameplaySeconds() {
    EventsDateTime* clock = EventsDateTime::instance;
    return clock ? clock->GetGameplayTime(DateTimeFormat::Seconds) : 0;
}

// Without a clock the answer is 0, which ResetTimer treats as the first day.
int SinceFirstLaunch(DateTimeFormat unit) {
    EventsDateTime* clock = EventsDateTime::instance;
    return clock ? clock->GetTimeSinceStart(unit) : 0;
}

void Track(const std::string& name) {
    if (Analytics* analytics = Analytics::instance) analytics->TrackEvent(name);
}

void Track(const std::string& name, float value) {
    if (Analytics* analytics = Analytics::instance) analytics->TrackEvent(name, value);
}

// Subscribes `handler` to `event` and returns how to undo it.
template <class E, class H>
std::function<void()> Listen(E& event, H handler) {
    const int id = event.Add(std::move(handler));
    // The undo keeps a reference to the event, not a copy, so the event must outlive it.
    return [&event, id] { event.Remove(id); };
}

}  // namespace

void ZelvoAdsManager::Awake() {
    SurviveReloads(Instance);
}

void ZelvoAdsManager::Start() {
    ResetTimer(false);
    Subscribe();
}

void ZelvoAdsManager::Subscribe() {
    ZelvoBridge& sdk = Mernix::Bridge();
    Ref<ZelvoAdsManager> self(this);
    // A handler that finds the manager gone does nothing.
    auto call = [self](void (ZelvoAdsManager::*handler)()) {
        // Takes whatever arguments an event passes and drops them, so one kind of handler without
        // parameters fits events of different signatures.
        return [self, handler](auto&&...) {
            if (ZelvoAdsManager* m = self.get()) (m->*handler)();
        };
    };
    // The setting is read once here. If it is off now, turning it on later does not add this
    // handler.
    if (DVR::BANNER_ENABLE())
        unsubscribe_.push_back(Listen(sdk.onBannerAdLoadedEvent, [self](const std::string& p) {
            if (ZelvoAdsManager* m = self.get()) m->OnBannerLoaded(p);
        }));
    unsubscribe_.push_back(
        Listen(sdk.onRewardedVideoAdRewardedEvent, call(&ZelvoAdsManager::OnRewarded)));
    unsubscribe_.push_back(
        Listen(sdk.onRewardedVideoAdShowFailedEvent, call(&ZelvoAdsManager::OnRewardedFailed)));
    unsubscribe_.push_back(
        Listen(sdk.onRewardedVideoAdClosedEvent, call(&ZelvoAdsManager::OnRewardedClosed)));
    unsubscribe_.push_back(Listen(sdk.onRewardedVideoAdStartedEvent, [self] {
        if (ZelvoAdsManager* m = self.get()) m->isShowingRV = true;
    }));
    unsubscribe_.push_back(
        Listen(sdk.onInterstitialAdOpenedEvent, call(&ZelvoAdsManager::OnInterstitialOpened)));
    unsubscribe_.push_back(
        Listen(sdk.onInterstitialAdClosedEvent, call(&ZelvoAdsManager::OnInterstitialClosed)));
    // An interstitial that cannot show reports only this: without it the manager would wait
    // for a close that never comes and never ask again.
    unsubscribe_.push_back(
        Listen(sdk.onInterstitialAdShowFailedEvent, call(&ZelvoAdsManager::OnInterstitialFailed)));
}

void ZelvoAdsManager::OnDestroy() {
    // The handlers live in the SDK's events, not in this object, so they have to be removed one by
    // one. Clearing the list keeps an undo from running twice.
    for (auto& undo : unsubscribe_)
        undo();
    unsubscribe_.clear();
}

void ZelvoAdsManager::Update() {
    // The last step may overshoot: 0.01 s left and a frame of 0.016 s give -0.006, which counts as
    // ready in that same frame.
    if (AdsTimer > 0.0f) AdsTimer -= Time::deltaTime();
    canShowInterstetial = AdsTimer <= 0.0f;
}

void ZelvoAdsManager::ResetTimer(bool isAfterReawrded) {
    double interval = 0.0;
    if (isAfterReawrded) {
        interval = DVR::INTS_AFTER_RV();
    } else {
        interval = SinceFirstLaunch(DateTimeFormat::Days) < 1 ? DVR::INTS_INTERVAL_DONE()
                                                              : DVR::INTS_INTERVAL_DZERO();
    }
    AdsTimer = float(interval);
}

// ---- interstitials ---------------------------------------------------------------------------

void ZelvoAdsManager::ShowInterstitialAd(const std::string& placement) {
    // A request that comes too early or during another advertisement is dropped, not queued; the
    // caller has to ask again.
    if (!canShowInterstetial || isShowingRV || isShowingInterstetial) return;
    // The first one needs strictly more than FIRST_INTERSTITIAL seconds since the first launch.
    if (SinceFirstLaunch(DateTimeFormat::Seconds) <= DVR::FIRST_INTERSTITIAL()) return;
    Mernix::Bridge().ShowInterstitial(placement);
    isShowingInterstetial = true;
    // Counted when asked for, before the SDK says it opened.
    GamePreferences::AddWatchedIS();
    // The count already includes this request, so 1 means the very first. Only that event carries
    // the gameplay seconds as its value.
    if (GamePreferences::GetWatchedIS() == 1) {
        Track("W0:IS:firstwatched", float(GameplaySeconds()));
    } else {
        Track("W0:IS:Watched");
    }
}

void ZelvoAdsManager::OnInterstitialOpened() {
    Time::setTimeScale(0.0f);
    ResetTimer(false);
}

void ZelvoAdsManager::OnInterstitialClosed() {
    Time::setTimeScale(1.0f);
    // The interval starts over at the close, so time spent watching does not shorten the wait for
    // the next one.
    ResetTimer(false);
    isShowingInterstetial = false;
}

void ZelvoAdsManager::OnInterstitialFailed() {
    // As after a close: the game runs and the next one waits a whole interval.
    OnInterstitialClosed();
}

// ---- rewarded --------------------------------------------------------------------------------

void ZelvoAdsManager::ShowRewardedAd(UpgradeBtns& btn, const std::string& placement) {
    if (isShowingRV) return;
    // Stored before the SDK is called, so an answer that arrives during the call already finds its
    // requester.
    lastBtn = btn;
    lastRequestWasSpot_ = false;
    RequestRewarded(placement);
}

void ZelvoAdsManager::ShowRewardedAd(LockerItems& lockerItem, const std::string& placement) {
    if (isShowingRV) return;
    lastLockerItem = lockerItem;
    lastRequestWasSpot_ = true;
    RequestRewarded(placement);
}

void ZelvoAdsManager::RequestRewarded(const std::string& placement) {
    // Raised before the call, so a failure reported from inside it can lower the flag and have it
    // stay lowered.
    isShowingRV = true;
    Mernix::Bridge().ShowRewardedVideoAd(placement);
}

bool ZelvoAdsManager::IsRewardedAdReady() const {
    return Mernix::Bridge().IsRewardedVideoAdAvailable();
}

void ZelvoAdsManager::OnRewarded() {
    // Counted before the reward is handed out, because RewardButton reads the total to recognise
    // the first video. Videos watched for spots count too.
    GamePreferences::AddWatchedRvs();
    if (UpgradeBtns* btn = lastBtn.get()) {
        // Forgotten before the reward runs, so one request is paid once and a request made during
        // the reward is not wiped afterwards.
        lastBtn.reset();
        RewardButton(*btn);
    } else if (LockerItems* spot = lastLockerItem.get()) {
        // Emptying the reference also tells LetSpotAskAgain that the spot was paid: a close event
        // after the reward then finds no spot to reset.
        lastLockerItem.reset();
        spot->AquireBuilding(1);
        UnlockBanner::Announce(spot->gameObject());
    }
    // A reward sets its own interval before the next interstitial. The close handler leaves the
    // timer alone, so this value stands.
    ResetTimer(true);
    isShowingRV = false;
    Time::setTimeScale(1.0f);
    if (GameManager* manager = GameManager::instance) manager->VibrateSucess();
}

void ZelvoAdsManager::RewardButton(UpgradeBtns& btn) {
    // Read first: the reward path may close the popup that holds the button.
    const std::string name = btn.adBtnName;
    btn.PurchaseUpgradeWithAds();
    if (GamePreferences::GetWatchedRvs() == 1) {
        Track("W0:RV:" + name + ":firstwatched", float(GameplaySeconds()));
    } else {
        Track("W0:RV:" + name + ":Watched");
    }
}

// Handles a close with or without a reward. If the reward came first, the flag and time scale are
// merely set again and the spot is already forgotten.
void ZelvoAdsManager::OnRewardedClosed() {
    isShowingRV = false;
    Time::setTimeScale(1.0f);
    LetSpotAskAgain();
}

void ZelvoAdsManager::OnRewardedFailed() {
    isShowingRV = false;
    Time::setTimeScale(1.0f);
    LetSpotAskAgain();
    if (GameManager* manager = GameManager::instance) manager->VibrateFailure();
    if (ToastMessage* toast = ToastMessage::Instance)
        toast->Show(kRewardedFailedText, kToastSeconds);
}

// A spot asks once when its timer fills; after an outcome without a reward the player, still
// standing there, gets another go instead of a spot that has gone dead.
void ZelvoAdsManager::LetSpotAskAgain() {
    // After a button's request, lastLockerItem may still hold a spot from an earlier one, which
    // must not be reset by this outcome.
    if (!lastRequestWasSpot_) return;
    LockerItems* spot = lastLockerItem.get();
    // The spot may have been destroyed or acquired by other means while the video was up; neither
    // needs its timer reset.
    if (spot && !spot->buildingAquired) spot->ResetLockerTimerAd();
}

// ---- banner and scene controls ---------------------------------------------------------------

void ZelvoAdsManager::OnBannerLoaded(const std::string& placement) {
    // A loaded banner is shown at once under the placement the event names, with no call from the
    // game.
    Mernix::Bridge().ShowBanner(placement);
}

void ZelvoAdsManager::SuggestRewardedAd(const std::string& suggestedRVName) {
    Track("W0:RV:" + suggestedRVName + ":Suggested");
}

void ZelvoAdsManager::ShowBannerAd() {
    if (DVR::BANNER_ENABLE()) Mernix::Bridge().ShowBanner();
}

void ZelvoAdsManager::HideBannerAd() {
    // Does not look at BANNER_ENABLE, so a banner already on screen can be hidden whatever the
    // setting says now.
    Mernix::Bridge().HideBanner();
}

void ZelvoAdsManager::GiveMeRewardWithoutAds(UpgradeBtns& upgradeBtn) {
    // Calls the button directly, so no video is counted, no event is sent and the interstitial
    // timer keeps running.
    upgradeBtn.PurchaseUpgradeWithAds();
}

void ZelvoAdsManager::PauseGame() {
    // The advertisement handlers write this same time scale and pauses are not counted, so the
    // latest call decides whether the game runs.
    Time::setTimeScale(0.0f);
}

void ZelvoAdsManager::ResumeGame() {
    Time::setTimeScale(1.0f);
}

}  // namespace sy
