#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class LockerItems;
class UpgradeBtns;

// The game's one contact with the advertisement side of the publisher SDK: paces
// interstitials, shows rewarded advertisements for a shop button or a purchase spot and routes
// the reward back to it, keeps the time scale right around advertisements, shows the banner.
// Survives scene reloads; a later copy removes its own object, so keep it on a root object of
// its own.
class ZelvoAdsManager : public Component {
  public:
    static inline ZelvoAdsManager* Instance = nullptr;

    // Shown briefly when a rewarded advertisement cannot be shown, so that a tap that did
    // nothing is not a mystery.
    static constexpr const char* kRewardedFailedText = "No video right now. Try again soon.";
    static constexpr float kToastSeconds = 2.5f;

    // Seconds until the next interstitial may show; replaced on the first frame.
    float AdsTimer = 40.0f;
    bool canShowInterstetial = false;
    // The requesters waiting for a reward; a button wins over a spot.
    Ref<UpgradeBtns> lastBtn;
    Ref<LockerItems> lastLockerItem;
    bool isShowingRV = false;
    bool isShowingInterstetial = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows an interstitial when the pacing allows one.
    void ShowInterstitialAd(const std::string& placement);
    // A request while a rewarded advertisement is already showing is ignored.
    void ShowRewardedAd(UpgradeBtns& btn, const std::string& placement);
    void ShowRewardedAd(LockerItems& lockerItem, const std::string& placement);
    bool IsRewardedAdReady() const;
    // Reports that a rewarded-advertisement button was offered.
    void SuggestRewardedAd(const std::string& suggestedRVName);
    void ShowBannerAd();
    void HideBannerAd();
    // Grants a button's rewarded effect at once.
    void GiveMeRewardWithoutAds(UpgradeBtns& upgradeBtn);
    void PauseGame();
    void ResumeGame();

    // The pacing countdown from now: INTS_AFTER_RV after a reward, else the day's interval.
    void ResetTimer(bool isAfterReawrded);

  private:
    void Subscribe();
    void OnBannerLoaded(const std::string& placement);
    void OnRewarded();
    void OnRewardedClosed();
    void OnRewardedFailed();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialFailed();
    void RewardButton(UpgradeBtns& btn);
    void LetSpotAskAgain();
    void RequestRewarded(const std::string& placement);

    // Removes the SDK subscriptions when the manager goes.
    std::vector<std::function<void()>> unsubscribe_;
    // The last rewarded request came from a spot: an outcome without a reward lets it ask again.
    bool lastRequestWasSpot_ = false;
};

}  // namespace sy
