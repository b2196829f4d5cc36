#pragma once

#include "app/AutopilotTaps.h"

namespace sy {

class GameObject;
class World;

// The bot's hand for the reward panels: it claims a level-up reward once the panel has opened,
// through the advertisement when one is ready and ends by itself (and plainly if it did not pay
// within a while), and closes the leaderboard once the climb is over, so that long runs keep
// progressing. It taps the panels' buttons as a player would.
class AutopilotPanels {
  public:
    AutopilotPanels(World& world, const AutopilotTaps& taps) : world_(world), taps_(taps) {}
    void BeforeFrame();

    // Seconds an opened panel is looked at before the bot acts, and the advertisement's
    // allowance before the plain claim is taken instead.
    static constexpr double kReadSeconds = 1.5;
    static constexpr double kAdPatienceSeconds = 40.0;
    static constexpr double kLeaderboardSeconds = 3.0;

    int plainClaims() const { return plainClaims_; }
    int adClaims() const { return adClaims_; }

  private:
    // One panel's state as the bot sees it.
    struct Watch {
        double openSince = -1.0;  // unscaled seconds when it was first seen fully open
        double adTappedAt = -1.0;
    };
    bool Opened(GameObject* panel, Watch& watch) const;
    void ClaimPanel(GameObject* panel, Watch& watch);
    void CloseLeaderboard();
    bool Tap(GameObject* panel, const char* child) const;
    double Now() const;

    World& world_;
    const AutopilotTaps& taps_;
    Watch levelUp_;
    Watch happiness_;
    Watch leaderboard_;
    int plainClaims_ = 0;
    int adClaims_ = 0;
};

}  // namespace sy
