#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class LockerItems;
class UpgradeBtns;

// The game's one contact with the advertisement side of the publisher SDK: paces
// interstitials, shows rewarded advertisements for a shop button or a purchase spot and routes
// the reward back to it, keeps the time scale right around advertisements, shows the banner.
class ZelvoAdsManager : public Component {
  public:
    static inline ZelvoAdsManager* Instance = nullptr;

    // Seconds until the next interstitial may show; replaced on the first frame.
    float AdsTimer = 40.0f;
    bool canShowInterstetial = false;
    // The requesters waiting for a reward; a button wins over a spot.
    Ref<UpgradeBtns> lastBtn;
    Ref<LockerItems> lastLockerItem;
    bool isShowingRV = false;
    bool isShowingInterstetial = false;

    void Awake() override;

    // Shows an interstitial when the pacing allows one.
    void ShowInterstitialAd(const std::string& placement);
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
};

}  // namespace sy
