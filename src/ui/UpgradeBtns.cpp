#include "ui/UpgradeBtns.h"

#include "ads/ZelvoAdsManager.h"

namespace sy {

// The money and reward paths are completed by the shop work.

void UpgradeBtns::PurchaseUpgrade() {}

void UpgradeBtns::ShowAd() {
    if (ZelvoAdsManager::Instance) ZelvoAdsManager::Instance->ShowRewardedAd(*this, adBtnName);
}

void UpgradeBtns::PurchaseUpgradeWithAds() {}

}  // namespace sy
