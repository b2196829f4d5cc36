#pragma once

#include <string>

#include "platform/core/Component.h"

namespace sy {

// Advertisement pacing and reward routing. Only what the avatar's zones call so far.
class ZelvoAdsManager : public Component {
  public:
    static inline ZelvoAdsManager* Instance = nullptr;

    void Awake() override;

    // Shows an interstitial when the pacing allows one.
    void ShowInterstitialAd(const std::string& placement);
};

}  // namespace sy
