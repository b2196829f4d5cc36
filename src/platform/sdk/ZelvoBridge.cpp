/*
 * Simulates advertisements with a single card slot, a banner and a seeded random stream. Show
 * calls take the slot or fail at once, but the matching event is only queued. Each step redraws
 * the fill, advances the card and the banner, and then raises what was queued, so an event caused
 * by that step goes out in the same step. Closing a card, by the player or by its countdown, goes
 * through one path that decides on the reward.
 */
#include "platform/sdk/ZelvoBridge.h"

#include <algorithm>

namespace sy {
namespace {

// Durations are sums of frame times; half a nanosecond short still counts as done.
constexpr double kDone = 1e-9;

}  // namespace

ZelvoBridge::ZelvoBridge(const AdSettings& settings)
    : settings_(settings),
      random_(settings.seed),
      untilRedraw_(settings.flakyPeriodSeconds),
      untilBanner_(settings.bannerLoadSeconds) {
    DrawFill();
}

void ZelvoBridge::DrawFill() {
    // Only flaky mode consumes random numbers here; the three draws keep a fixed order so that a
    // seed repeats the same run.
    if (settings_.availability != AdAvailability::Flaky) return;
    auto draw = [this] { return random_.Value() < settings_.flakyFillChance; };
    interstitialFill_ = draw();
    rewardedFill_ = draw();
    bannerFill_ = draw();
}

bool ZelvoBridge::HasFill(bool fill) {
    switch (settings_.availability) {
        case AdAvailability::Ready:
            return true;
        case AdAvailability::None:
            return false;
        case AdAvailability::Flaky:
            // Without fill the second draw is skipped, so the stream moves on only for shows that
            // had fill.
            return fill && random_.Value() >= settings_.flakyShowFailChance;
    }
    return false;
}

void ZelvoBridge::ShowInterstitial(const std::string& placement) {
    if (card_.kind != AdKind::None) {
        Queue(
            [this] { onInterstitialAdShowFailedEvent.Raise("another advertisement is showing"); });
        return;
    }
    if (!HasFill(interstitialFill_)) {
        Queue([this] { onInterstitialAdShowFailedEvent.Raise("no fill"); });
        return;
    }
    // The slot is taken now, before the opened event is raised, so a second show in the same frame
    // already fails.
    card_ = AdCard{AdKind::Interstitial, placement, settings_.interstitialSeconds, false};
    ++interstitialsShown_;
    Queue([this] { onInterstitialAdOpenedEvent.Raise(); });
}

void ZelvoBridge::ShowRewardedVideoAd(const std::string& placement) {
    if (card_.kind != AdKind::None) {
        Queue(
            [this] { onRewardedVideoAdShowFailedEvent.Raise("another advertisement is showing"); });
        return;
    }
    // Availability reports the fill alone. In flaky mode a show can therefore still fail after the
    // game was told an advertisement is ready.
    if (!IsRewardedVideoAdAvailable() || !HasFill(rewardedFill_)) {
        Queue([this] { onRewardedVideoAdShowFailedEvent.Raise("no fill"); });
        return;
    }
    card_ = AdCard{AdKind::Rewarded, placement, settings_.rewardedSeconds, false};
    rewardDelivered_ = false;
    ++rewardedShown_;
    Queue([this] { onRewardedVideoAdStartedEvent.Raise(); });
}

bool ZelvoBridge::IsRewardedVideoAdAvailable() const {
    if (card_.kind != AdKind::None) return false;
    switch (settings_.availability) {
        case AdAvailability::Ready:
            return true;
        case AdAvailability::None:
            return false;
        case AdAvailability::Flaky:
            return rewardedFill_;
    }
    return false;
}

void ZelvoBridge::ShowBanner(const std::string& placement) {
    bannerWanted_ = true;
    bannerPlacement_ = placement;
}

void ZelvoBridge::HideBanner() {
    bannerWanted_ = false;
}

void ZelvoBridge::Close() {
    if (card_.kind == AdKind::None) return;
    Finish();
}

void ZelvoBridge::QueueReward() {
    rewardDelivered_ = true;
    ++rewardsGranted_;
    // The placement is copied into the closure, because the card may be reset before the event is
    // raised.
    Queue([this, reward = VideoAdReward{card_.placement}] {
        onRewardedVideoAdRewardedEvent.Raise(reward);
    });
}

// Ends the card: a rewarded card pays out if its countdown ran out and it has not yet.
void ZelvoBridge::Finish() {
    AdKind kind = card_.kind;
    if (kind == AdKind::Interstitial) {
        Queue([this] { onInterstitialAdClosedEvent.Raise(); });
    } else {
        // The delivered flag stops a second payment when the reward was already queued at the end
        // of the countdown.
        bool payOut = card_.rewardEarned && !rewardDelivered_;
        if (payOut && rewardFirst_) QueueReward();
        Queue([this] { onRewardedVideoAdClosedEvent.Raise(); });
        if (payOut && !rewardFirst_) QueueReward();
    }
    card_ = AdCard{};
}

void ZelvoBridge::Advance(double seconds) {
    if (card_.kind == AdKind::None) return;
    card_.secondsLeft -= seconds;
    if (card_.secondsLeft > kDone) return;
    card_.secondsLeft = 0.0;
    // A finished card left open comes through here again on every step; this test keeps the order
    // from being drawn twice.
    if (card_.kind == AdKind::Rewarded && !card_.rewardEarned) {
        card_.rewardEarned = true;
        rewardFirst_ = random_.Range(0, 2) == 0;
        // In the window a reward that comes first is paid as the countdown ends, the close
        // waits for the player.
        if (!settings_.completeByThemselves && rewardFirst_) QueueReward();
    }
    if (settings_.completeByThemselves) Finish();
}

void ZelvoBridge::AdvanceBanner(double seconds) {
    // The banner loads once and stays loaded, whether or not it is wanted yet.
    if (bannerLoaded_ || settings_.availability == AdAvailability::None) return;
    untilBanner_ -= seconds;
    if (untilBanner_ > kDone) return;
    // Restarted before the fill test, so a flaky miss tries again after another full load time.
    untilBanner_ = settings_.bannerLoadSeconds;
    if (settings_.availability == AdAvailability::Flaky && !bannerFill_) return;
    bannerLoaded_ = true;
    Queue([this] { onBannerAdLoadedEvent.Raise(kBannerPlacement); });
}

void ZelvoBridge::Step(double unscaledSeconds) {
    untilRedraw_ -= unscaledSeconds;
    // A long step catches up on every missed period: with 2 s left of a 2 s period, a 5 s step
    // goes to -3, -1, then 1, drawing twice. A period of zero would never end the loop, hence the
    // first test.
    while (settings_.flakyPeriodSeconds > 0.0 && untilRedraw_ <= kDone) {
        untilRedraw_ += settings_.flakyPeriodSeconds;
        DrawFill();
    }
    Advance(unscaledSeconds);
    AdvanceBanner(unscaledSeconds);
    RaiseQueued();
}

void ZelvoBridge::RaiseQueued() {
    // Handlers may call the SDK again; what they queue waits for the next frame.
    // Two lists swapped, so that neither gives its room back.
    raising_.swap(queued_);
    for (auto& raise : raising_)
        raise();
    raising_.clear();
}

}  // namespace sy
