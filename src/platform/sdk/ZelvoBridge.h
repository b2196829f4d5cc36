#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/RandomStream.h"
#include "platform/sdk/Event.h"

namespace sy {

// Whether the simulated mediation has advertisements to show: always, never, or now and then
// (seeded, so a run can be repeated).
enum class AdAvailability { Ready, None, Flaky };

struct AdSettings {
    AdAvailability availability = AdAvailability::Ready;
    std::uint64_t seed = 1;
    // Headless, a card finishes by itself when its time is up; the window leaves rewarded and
    // interstitial cards up until the player closes them (Close()).
    bool completeByThemselves = true;
    double interstitialSeconds = 5.0;  // [Limit: >= 0] unscaled seconds
    double rewardedSeconds = 15.0;     // [Limit: >= 0] the countdown to the reward
    double bannerLoadSeconds = 1.0;    // [Limit: >= 0] from start-up to the banner-loaded event
    // Flaky: every period each kind's fill is drawn again with `flakyFillChance`, and a show
    // that found fill still fails with `flakyShowFailChance`.
    double flakyPeriodSeconds = 2.0;  // [Limit: > 0]
    float flakyFillChance = 0.5f;
    float flakyShowFailChance = 0.2f;
};

enum class AdKind { None, Interstitial, Rewarded };

// What a renderer shows: a full-screen card labelled as a test advertisement.
struct AdCard {
    AdKind kind = AdKind::None;
    std::string placement;
    double secondsLeft = 0.0;   // rewarded: until the reward is earned; interstitial: until it ends
    bool rewardEarned = false;  // rewarded: the countdown has run out
};

// Passed with the rewarded event; the game does not inspect it.
struct VideoAdReward {
    std::string placement;
    std::string name = "reward";
    int amount = 1;
};

// The advertisement side of the simulated publisher SDK. Calls answer at once; every event is
// raised later, on the game thread, while the SDK steps at the start of a frame, and never from
// inside a call. The rewarded event comes before or after the closed event, as drawn from the
// seed, because real SDKs deliver it either way.
class ZelvoBridge {
  public:
    explicit ZelvoBridge(const AdSettings& settings = {});

    void ShowInterstitial(const std::string& placement);
    void ShowRewardedVideoAd(const std::string& placement);
    bool IsRewardedVideoAdAvailable() const;
    void ShowBanner(const std::string& placement = "");
    void HideBanner();

    Event<> onInterstitialAdOpenedEvent;
    Event<> onInterstitialAdClosedEvent;
    Event<const std::string&> onInterstitialAdShowFailedEvent;  // the reason
    Event<> onRewardedVideoAdStartedEvent;
    Event<const VideoAdReward&> onRewardedVideoAdRewardedEvent;
    Event<> onRewardedVideoAdClosedEvent;
    Event<const std::string&> onRewardedVideoAdShowFailedEvent;  // the reason
    Event<const std::string&> onBannerAdLoadedEvent;             // the banner's placement

    // For the renderer: the card showing (kind None when none), and the banner.
    const AdCard& card() const { return card_; }
    bool bannerVisible() const { return bannerWanted_ && bannerLoaded_; }
    const std::string& bannerPlacement() const { return bannerPlacement_; }
    // The card's close button. A rewarded card closed before its countdown ends gives no reward.
    void Close();

    // Advances the cards and the fill by unscaled time, then raises the queued events.
    void Step(double unscaledSeconds);

    static constexpr const char* kBannerPlacement = "banner";

    const AdSettings& settings() const { return settings_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    int rewardsGranted() const { return rewardsGranted_; }

  private:
    bool HasFill(bool fill);
    void DrawFill();
    void Advance(double seconds);
    void AdvanceBanner(double seconds);
    void Finish();
    void Queue(std::function<void()> raise) { queued_.push_back(std::move(raise)); }
    void QueueReward();
    void RaiseQueued();

    AdSettings settings_;
    RandomStream random_;
    AdCard card_;
    bool rewardDelivered_ = false;
    bool rewardFirst_ = true;
    bool interstitialFill_ = true, rewardedFill_ = true, bannerFill_ = true;
    double untilRedraw_ = 0.0;
    double untilBanner_ = 0.0;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    std::string bannerPlacement_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> raising_;  // the frame's queue while it is raised
    int interstitialsShown_ = 0, rewardedShown_ = 0, rewardsGranted_ = 0;
};

}  // namespace sy
