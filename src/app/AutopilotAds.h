#pragma once

#include <functional>

#include "app/Autopilot.h"
#include "app/AutopilotTaps.h"

namespace sy {

class World;

// The autopilot's advertisement habits, as a sensible player's: it watches a rewarded video for
// an ad-locked spot and for the suitcase of money when one is available, and otherwise plays on.
// While an advertisement card is up it only watches; in the window, where cards wait for the
// player, it closes a card once the card has nothing more to give.
class AutopilotAds {
  public:
    AutopilotAds(World& world, const AutopilotTaps& taps) : world_(world), taps_(taps) {}

    // True while an advertisement is showing: the frame is the card's, the finger stays up.
    bool WatchingAd();
    // An ad-locked spot or the shown suitcase to walk to, when a rewarded video is available and
    // the restaurant has had its first minute to get going; the nearest that `reachable` allows.
    bool Target(glm::vec3 from, const std::function<bool(glm::vec3)>& reachable,
                Autopilot::Target& out);

    static constexpr double kWarmUpSeconds = 60.0;
    // Already asking for a video (standing on an ad-locked spot whose timer runs, or at the
    // suitcase with its offer open): stay there rather than walk off and start again.
    bool Staying(Autopilot::Target& out) const;
    // At the suitcase with its offer open: takes the offer (the video is its price).
    void TakeOffers();

  private:
    bool VideoAvailable() const;
    GameObject* ShownSuitCase() const;
    bool SuitCaseOfferOpen() const;

    World& world_;
    const AutopilotTaps& taps_;
    double startedAt_ = -1.0;  // scaled seconds at the first tap
};

}  // namespace sy
