#pragma once

#include <glm/glm.hpp>
#include <set>
#include <vector>

#include "app/AutopilotTaps.h"
#include "core/ButtonUpgradeType.h"

namespace sy {

class GameObject;
class UpgradeBtns;
class World;

// How the bot uses the upgrade shop, like a sensible player: it walks to the upgrade corner
// when the wallet allows a useful upgrade without putting off the next purchase spot (the first
// assistant may), taps the rows it wants through the panel's own buttons (switching tabs as
// needed), then closes the panel. A menu left open outside a shopping trip is closed at once.
class AutopilotShopper {
  public:
    AutopilotShopper(World& world, const AutopilotTaps& taps) : world_(world), taps_(taps) {}

    // False: the bot never hires assistants (for comparing runs); it still buys upgrades.
    bool hireAssistants = true;

    // The upgrade corner worth a walk now; null when nothing in the shop is.
    GameObject* CornerToVisit();
    // Runs every frame before planning. shopping: the bot came to the corner to shop. True
    // while the open menu holds the bot (it keeps its finger up).
    bool Shop(bool shopping);
    int purchases() const { return purchases_; }

  private:
    UpgradeBtns* Wanted(int restaurant) const;
    bool Useful(const UpgradeBtns& b) const;
    int Reserve() const;
    bool Reachable(const GameObject& corner) const;
    bool ShowRowTab(UpgradeBtns& b, int restaurant);
    void Close(int restaurant);

    World& world_;
    const AutopilotTaps& taps_;
    int settleFrames_ = 0;  // the panel has been open this long
    int waitFrames_ = 0;    // until the next tap
    int closingFrames_ = 0;
    int cooldownFrames_ = 0;  // after a visit, until the next one
    int purchases_ = 0;
    std::set<ButtonUpgradeType> boughtKinds_;  // in the shop, by this bot
};

}  // namespace sy
