#include "app/AutopilotShopper.h"

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/LevelInfo.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"
#include "ui/UpgradeCorner.h"
#include "ui/UpgradeTabsController.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

using Kind = ButtonUpgradeType;
using GP = GamePreferences;

constexpr int kSettleFrames = 36;      // the panel's opening animation, and a look
constexpr int kTapFrames = 15;         // between two taps
constexpr int kCloseFrames = 40;       // the closing animation
constexpr int kCooldownFrames = 2700;  // 45 s between visits: walks there cost serving time
constexpr int kMaxCapacityLevel = 6;
constexpr float kCornerReach =
    1.0f;  // metres from the corner's middle   // the avatar's tray is big enough by then

int PriceOf(const UpgradeBtns& b) {
    return UpgradeBtns::Price(b.ReadPriceInputs());
}

GameObject* Page(int restaurant) {
    UIController* ui = UIController::Instance;
    if (!ui || restaurant < 0 || restaurant >= int(ui->levelUpgrades.size())) return nullptr;
    return ui->levelUpgrades[size_t(restaurant)].get();
}

int ActiveLines(int restaurant) {
    GameManager* m = GameManager::instance;
    if (!m || restaurant < 0 || restaurant >= int(m->shopsInGame.size())) return 0;
    int lines = 0;
    for (const auto& line : m->shopsInGame[size_t(restaurant)]->queManagersInLevel)
        lines += line && line->gameObject().activeInHierarchy();
    return lines;
}

}  // namespace

// Kinds the level's rows sell, limited to what still makes the restaurant faster.
bool AutopilotShopper::Useful(const UpgradeBtns& b) const {
    GameManager* m = GameManager::instance;
    if (!m) return false;
    const int r = b.restaurentLevel;
    switch (b.buttonType) {
        case Kind::playerSpeed:
            return true;
        case Kind::playerCapacity:
            // Level rewards add capacity too; one purchase is still worth a try.
            return GP::GetPlayerCapLevel() < kMaxCapacityLevel || !boughtKinds_.count(b.buttonType);
        case Kind::generatorSpeed:
            return m->GeneratorTime(b.btnGeneratorType) > GameManager::kFastestGeneratorTime;
        case Kind::passiveGenLevel:
            return m->ReturnPassiveGeneratorLevel(b.btnGeneratorType) <
                   GameManager::kMaxPassiveGeneratorLevel;
        case Kind::assistant:
            // One per line: a second one at a line has nothing to do.
            return hireAssistants && GP::GetNumberOfAssitants(r) < ActiveLines(r);
        case Kind::assistantRestCap:
        case Kind::assistantRestSpeed:
            return GP::GetNumberOfAssitants(r) > 0;  // locked until somebody is hired
        default:
            return false;
    }
}

// What the next purchase spot still needs: upgrades must not put it off.
int AutopilotShopper::Reserve() const {
    int cheapest = std::numeric_limits<int>::max();
    for (GameObject* o : world_.ActiveWithTag("LockedItem")) {
        auto* spot = o->GetComponent<LockerItems>();
        if (spot && !spot->buildingAquired && !spot->isAdLocked)
            cheapest = std::min(cheapest, spot->requiredMoney);
    }
    return cheapest == std::numeric_limits<int>::max() ? 0 : cheapest;
}

// An assistant for a line without one first; then anything never bought; then the cheapest.
UpgradeBtns* AutopilotShopper::Wanted(int restaurant) const {
    UIController* ui = UIController::Instance;
    GameObject* page = Page(restaurant);
    if (!ui || !page) return nullptr;
    const int wallet = GP::GetGameCoins();
    // Saving for the next spot, and for an assistant while a line has none.
    long long saving = Reserve();
    for (const Ref<UpgradeBtns>& ref : ui->upgradeUIMenBtns)
        if (UpgradeBtns* b = ref.get();
            b && b->buttonType == Kind::assistant && b->gameObject().IsChildOf(*page) && Useful(*b))
            saving += PriceOf(*b);
    UpgradeBtns* best = nullptr;
    long long bestScore = std::numeric_limits<long long>::max();
    for (const Ref<UpgradeBtns>& ref : ui->upgradeUIMenBtns) {
        UpgradeBtns* b = ref.get();
        if (!b || !b->gameObject().IsChildOf(*page) || !Useful(*b)) continue;
        const int price = PriceOf(*b);
        const bool hire = b->buttonType == Kind::assistant;
        const bool first = b->ReadPriceInputs().level == 0 || !boughtKinds_.count(b->buttonType);
        // A hire, or a kind never bought, is worth more than getting the next spot sooner.
        const long long budget = hire || first ? wallet : wallet - saving;
        if (price > budget) continue;
        long long score = price;
        if (first) score -= 1'000'000'000LL;
        if (hire) score -= 2'000'000'000LL;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

// A corner behind a locked floor or stairs not yet built is no walk at all.
bool AutopilotShopper::Reachable(const GameObject& corner) const {
    PlayerController* player = PlayerController::Instance;
    if (!player) return false;
    const glm::vec3 to = corner.transform().position();
    glm::vec3 end;
    if (!NavigationWorld::Of(world_).PathEnd(player->transform().position(), to, end))
        return false;
    return glm::distance(glm::vec2(end.x, end.z), glm::vec2(to.x, to.z)) < kCornerReach;
}

GameObject* AutopilotShopper::CornerToVisit() {
    if (cooldownFrames_ > 0) return nullptr;
    for (GameObject* o : world_.ActiveWithTag("Upgrades")) {
        auto* corner = o->GetComponent<UpgradeCorner>();
        if (corner && Wanted(corner->tabToOpen) && Reachable(*o)) return o;
    }
    return nullptr;
}

bool AutopilotShopper::Shop(bool shopping) {
    if (cooldownFrames_ > 0) --cooldownFrames_;
    UIController* ui = UIController::Instance;
    GameObject* menu = ui ? ui->upgradeUI.get() : nullptr;
    if (!menu || !menu->activeInHierarchy()) {
        settleFrames_ = closingFrames_ = 0;
        return false;
    }
    const int restaurant = ui->restaurentID;
    if (closingFrames_ > 0) {
        --closingFrames_;
        return shopping;
    }
    if (!shopping) {
        Close(restaurant);
        return false;
    }
    if (++settleFrames_ < kSettleFrames || --waitFrames_ > 0) return true;
    waitFrames_ = kTapFrames;
    UpgradeBtns* b = Wanted(restaurant);
    if (!b) {
        Close(restaurant);
        return true;
    }
    if (!ShowRowTab(*b, restaurant)) return true;  // the tab switch was this frame's tap
    if (taps_.Press(b->mainBtnUI.get())) {
        ++purchases_;
        boughtKinds_.insert(b->buttonType);
    }
    return true;
}

// The row's tab is shown; false when it had to be tapped first.
bool AutopilotShopper::ShowRowTab(UpgradeBtns& b, int restaurant) {
    GameObject* page = Page(restaurant);
    auto* tabs = page ? page->GetComponent<UpgradeTabsController>() : nullptr;
    if (!tabs) return true;
    GameObject* waiterTab = tabs->tab_Waiter.get();
    const bool onWaiterTab = waiterTab && b.gameObject().IsChildOf(*waiterTab);
    GameObject* content = onWaiterTab ? waiterTab : tabs->tab_Chef.get();
    if (!content || content->activeSelf()) return true;
    Image* tabButton = onWaiterTab ? tabs->button_waiter.get() : tabs->button_chef.get();
    taps_.Press(tabButton ? tabButton->GetComponent<Button>() : nullptr);
    return false;
}

void AutopilotShopper::Close(int restaurant) {
    closingFrames_ = kCloseFrames;
    cooldownFrames_ = kCooldownFrames;
    settleFrames_ = 0;
    GameObject* page = Page(restaurant);
    GameObject* close = nullptr;
    if (page)
        for (int i = 0; i < page->childCount(); ++i)
            if (page->child(i).GetComponent<Button>() && page->child(i).name() == "Close")
                close = &page->child(i);
    if (close) {
        taps_.Press(close->GetComponent<Button>());
    } else if (auto* tabs = page ? page->GetComponent<UpgradeTabsController>() : nullptr) {
        tabs->ClosePanel();
    }
}

}  // namespace sy
