#include "ads/ZelvoAdsManager.h"

namespace sy {

void ZelvoAdsManager::Awake() {
    BindSingleton(Instance);
    // Surviving scene reloads is completed by the class's own issue.
}

void ZelvoAdsManager::ShowInterstitialAd(const std::string&) {
    // Completed by the class's own issue.
}

}  // namespace sy
