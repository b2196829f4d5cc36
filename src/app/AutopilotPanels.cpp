/*
 * Reads and dismisses the level-up, happiness and leaderboard panels by tapping their buttons.
 * Each panel has its own Watch, which Opened starts once the panel is still and clears when it is
 * not; the claiming and closing steps act only after that reading time. BeforeFrame must therefore
 * run regularly for the watches to follow the panels.
 */
#include "app/AutopilotPanels.h"

#include <cmath>

#include "ads/ZelvoAdsManager.h"
#include "core/PlayerLevelManager.h"
#include "happiness/HappinessManager.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace sy {

double AutopilotPanels::Now() const {
    // Unscaled, so the waits run on even if the game's time is slowed or stopped.
    return world_.time().unscaledTime;
}

bool AutopilotPanels::Tap(GameObject* panel, const char* child) const {
    return taps_.Press(panel ? panel->FindChild(child) : nullptr);
}

// Fully open and still, and looked at for a moment.
bool AutopilotPanels::Opened(GameObject* panel, Watch& watch) const {
    const bool open = panel && panel->activeInHierarchy() &&
                      std::abs(panel->transform().localScale().x - 1.0f) < 0.01f &&
                      !Tween::IsTweening(panel->transform());
    if (!open) {
        watch = Watch{};
        return false;
    }
    if (watch.openSince < 0.0) watch.openSince = Now();
    return Now() - watch.openSince >= kReadSeconds;
}

void AutopilotPanels::ClaimPanel(GameObject* panel, Watch& watch) {
    if (!Opened(panel, watch)) return;
    ZelvoAdsManager* ads = ZelvoAdsManager::Instance;
    // In the window a person closes the advertisement card; the bot cannot, so it claims plainly.
    const bool adsEnd = Mernix::Bridge().settings().completeByThemselves;
    // Tap stands last because it acts: nothing is pressed unless the other conditions hold. If the
    // tap fails, the plain claim below is tried in the same frame.
    if (watch.adTappedAt < 0.0 && adsEnd && ads && ads->IsRewardedAdReady() &&
        Tap(panel, "AdButton")) {
        watch.adTappedAt = Now();
        ++adClaims_;
        return;
    }
    // After the video tap the plain claim waits, leaving the advertisement time to pay out and
    // close the panel. If the panel is still open after that, it is claimed plainly, and no second
    // video is tried for this opening.
    if (watch.adTappedAt >= 0.0 && Now() - watch.adTappedAt < kAdPatienceSeconds) return;
    if (Tap(panel, "Claim")) {
        ++plainClaims_;
        watch = Watch{};
    }
}

void AutopilotPanels::CloseLeaderboard() {
    HappinessManager* h = HappinessManager::instance;
    GameObject* board = h ? h->UI_HappinessLeaderboard.get() : nullptr;
    if (!Opened(board, leaderboard_) || h->climbing()) return;
    // The climb's delay, growth and run are added to the reading time, so the board is not closed
    // before the animation has had time to play.
    if (Now() - leaderboard_.openSince < kLeaderboardSeconds + HappinessManager::kClimbDelay +
                                             HappinessManager::kClimbGrowSeconds +
                                             HappinessManager::kClimbSeconds)
        return;
    if (Tap(board, "Close")) leaderboard_ = Watch{};
}

void AutopilotPanels::BeforeFrame() {
    if (PlayerLevelManager* level = PlayerLevelManager::instance)
        ClaimPanel(level->panel_LevelUp.get(), levelUp_);
    if (HappinessManager* h = HappinessManager::instance)
        ClaimPanel(h->UI_LevelUP_Panel.get(), happiness_);
    CloseLeaderboard();
}

}  // namespace sy
