#include "ads/ZelvoAdsManager.h"

#include "platform/sdk/Mernix.h"
#include "ui/UpgradeBtns.h"
#include "world/LockerItems.h"

namespace sy {

// Pacing, reward routing, the banner and the time scale are completed by the advertisement work;
// these bodies are the interface the shop, the spots and the popups call meanwhile.

void ZelvoAdsManager::Awake() {
    BindSingleton(Instance);
}

void ZelvoAdsManager::ShowInterstitialAd(const std::string&) {}

void ZelvoAdsManager::ShowRewardedAd(UpgradeBtns& btn, const std::string&) {
    lastBtn = btn;
}

void ZelvoAdsManager::ShowRewardedAd(LockerItems& lockerItem, const std::string&) {
    lastLockerItem = lockerItem;
}

bool ZelvoAdsManager::IsRewardedAdReady() const {
    return Mernix::Bridge().IsRewardedVideoAdAvailable();
}

void ZelvoAdsManager::SuggestRewardedAd(const std::string&) {}

void ZelvoAdsManager::ShowBannerAd() {}

void ZelvoAdsManager::HideBannerAd() {}

void ZelvoAdsManager::GiveMeRewardWithoutAds(UpgradeBtns& upgradeBtn) {
    upgradeBtn.PurchaseUpgradeWithAds();
}

void ZelvoAdsManager::PauseGame() {}

void ZelvoAdsManager::ResumeGame() {}

}  // namespace sy
