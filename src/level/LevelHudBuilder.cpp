/*
 * Builds the HUD for player level and happiness: a level bar, a happiness button, two level-up
 * panels and a leaderboard with two tabs. BuildProgressHud creates the two managers, copies the
 * level file's values into them, then lets each builder place widgets and store handles to them in
 * the manager's fields. Control comes back through button listeners, which call the manager or an
 * UpgradeBtns offer. LinkLevelLocks is a separate step that hands the world's LevelLocker
 * components to the player level manager, so it needs that manager and the lockers to exist
 * already.
 */
#include "core/PlayerLevelManager.h"
#include "happiness/HappinessManager.h"
#include "happiness/LeaderboardPanelInfo.h"
#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "level/WidgetBuilders.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UpgradeBtns.h"
#include "world/LevelLocker.h"

namespace sy {
namespace {

// Leaderboard geometry, in canvas units below the top of a list page.
constexpr float kRowsTop = -10.0f;
// The first row's y inside the rows container, and the distance from one row to the next. With
// rows 100 high, a pitch of 110 leaves a gap of 10.
constexpr float kFirstRowY = -60.0f;
constexpr float kRowPitch = 110.0f;
constexpr glm::vec2 kRowSize{840.0f, 100.0f};

Text& Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, const std::string& text, float fontSize,
            Text::Align align = Text::Align::Center) {
    // Labels are taken out of pointer hits, so that text lying over a button does not take the
    // click from it.
    Text& t = AddText(Widget(parent, name, anchor, position, size), text, fontSize);
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

Image& Icon(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
            float size, const std::string& sprite) {
    Image& image =
        AddImage(Widget(parent, name, anchor, position, {size, size}), glm::vec4(1.0f), sprite);
    image.raycastTarget = false;
    return image;
}

// The button comes back without a listener; the caller adds the action. The label is 20 units
// smaller than the button each way, so long text has to fit in that.
Button& TextButton(GameObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color, const std::string& text) {
    GameObject& b = Widget(parent, name, anchor, position, size);
    AddImage(b, color, "button");
    Label(b, "Label", {0.5f, 0.5f}, {0, 0}, size - glm::vec2(20, 20), text, 46);
    return b.AddComponent<Button>();
}

// An advertisement button: the play icon and what it gives.
Button& AdButton(GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 const std::string& text) {
    GameObject& b = Widget(parent, "AdButton", anchor, position, size);
    AddImage(b, Rgb(0x7b1fa2), "button");
    // The icon's side follows the button's height and the label gives up width for it: a 340 by
    // 110 button gets an icon of 80 and a label of 220 by 90, moved 30 to the right.
    Icon(b, "Icon", {0.0f, 0.5f}, {16, 0}, size.y - 30, "ad");
    Label(b, "Label", {0.5f, 0.5f}, {30, 0}, {size.x - 120, size.y - 20}, text, 46);
    return b.AddComponent<Button>();
}

// The common frame of the pop-up panels. It comes back inactive and at zero scale, so showing it
// takes both switching it on and scaling it up. The caller adds the content and stores the handle
// in its manager.
GameObject& Panel(GameObject& hud, const std::string& name, glm::vec2 position, glm::vec2 size,
                  const std::string& title) {
    GameObject& p = Widget(hud, name, {0.5f, 0.5f}, position, size);
    AddImage(p, Rgb(0x263238, 0.97f), "panel");
    Label(p, "Title", {0.5f, 1.0f}, {0, -30}, {size.x - 60, 80}, title, 60);
    p.transform().setLocalScale(glm::vec3(0.0f));
    p.SetActive(false);
    return p;
}

// One leaderboard row: rank, name and score, with the happiness and the population icon.
LeaderboardPanelInfo& FillRow(GameObject& row, glm::vec4 color) {
    AddImage(row, color, "panel").raycastTarget = false;
    auto& info = row.AddComponent<LeaderboardPanelInfo>();
    info.rank = Label(row, "Rank", {0.0f, 0.5f}, {24, 0}, {170, 80}, "", 44, Text::Align::Left);
    info.displayName =
        Label(row, "Name", {0.0f, 0.5f}, {200, 0}, {400, 80}, "", 44, Text::Align::Left);
    info.score =
        Label(row, "Score", {1.0f, 0.5f}, {-100, 0}, {220, 80}, "", 44, Text::Align::Right);
    Icon(row, "ScoreIcon", {1.0f, 0.5f}, {-20, 0}, 66, "smile");
    // Both icons share one place, so just one of them may be active. Happiness is the default;
    // BuildListPage swaps them for the player's row on the population page.
    Icon(row, "ScoreIconPop", {1.0f, 0.5f}, {-20, 0}, 66, "population")
        .gameObject()
        .SetActive(false);
    return info;
}

// A recipe for one rival row, which HappinessManager receives as UI_PlayerPanel. The root does not
// come from Widget, so it needs its own RectTransform and size before FillRow anchors children in
// it. The texts stay empty until a row is filled in.
Template RowTemplate() {
    return Template("LeaderboardRow", [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.sizeDelta = kRowSize;
        FillRow(root, Rgb(0x455a64, 0.95f));
    });
}

Template FlyingIcon(const std::string& name, const std::string& sprite) {
    // The sprite name is captured by value because the recipe may run long after this function's
    // arguments are gone.
    return Template(name, [sprite](GameObject& root) {
        root.AddComponent<RectTransform>().sizeDelta = {64.0f, 64.0f};
        AddImage(root, glm::vec4(1.0f), sprite).raycastTarget = false;
    });
}

void BuildLevelBar(GameObject& hud, PlayerLevelManager& level) {
    GameObject& box = Widget(hud, "PlayerLevel", {0.5f, 1.0f}, {20, -60}, {320, 100});
    AddImage(box, Rgb(0x000000, 0.72f), "panel").raycastTarget = false;
    level.playerLevelText = Label(box, "Label", {0.5f, 1.0f}, {0, -4}, {300, 56},
                                  std::string(PlayerLevelManager::kLevelLabel) + "1", 42);
    GameObject& bar = Widget(box, "Bar", {0.5f, 0.0f}, {0, 12}, {290, 28});
    level.orderFill = AddFillBar(bar, {290, 28}, Rgb(0x66bb6a));
}

void BuildLevelUpPanel(GameObject& hud, PlayerLevelManager& level) {
    GameObject& p = Panel(hud, "LevelUpPanel", {0, 120}, {820, 620}, "Level up!");
    Label(p, "Subtitle", {0.5f, 1.0f}, {0, -120}, {760, 60}, "Carry more at once", 42);
    Icon(p, "Icon", {0.5f, 0.5f}, {-150, 10}, 150, "upgrade");
    Label(p, "Plus", {0.5f, 0.5f}, {0, 10}, {80, 140}, "+", 110);
    level.rewardText = Label(p, "Reward", {0.5f, 0.5f}, {110, 10}, {160, 140}, "1", 110);
    // The listeners capture a Ref rather than the C++ reference and test it at the click, so a
    // click with an empty Ref does nothing. The other listeners here follow the same pattern.
    Ref<PlayerLevelManager> ref(level);
    TextButton(p, "Claim", {0.5f, 0.0f}, {-190, 50}, {340, 110}, Rgb(0x2e7d32), "Claim")
        .AddListener([ref] {
            if (!ref) return;
            ref->GiveRewards();
            ref->CloseLevelUpPanel();
        });
    // The "+2" is plain text. What the offer is about is told to UpgradeBtns by buttonType, so the
    // wording has to be kept in step by hand.
    Button& ad = AdButton(p, {0.5f, 0.0f}, {190, 50}, {340, 110}, "+2");
    auto& offer = ad.gameObject().AddComponent<UpgradeBtns>();
    offer.buttonType = ButtonUpgradeType::playerCapacityLevel;
    offer.adBtnName = "LevelUpCapacity";
    offer.adBtn = ad.gameObject();
    Ref<UpgradeBtns> offerRef(offer);
    ad.AddListener([offerRef] {
        if (offerRef) offerRef->ShowAd();
    });
    level.panel_LevelUp = p;
}

// The three numbers: satisfaction against the requirement with its bar, population, score.
void BuildHappinessNumbers(GameObject& parent, HappinessManager& h, bool iconTargets) {
    // Runs once for the HUD button and once for the level-up panel. Each run appends one entry to
    // each of the four UI lists, so the same index means the same place in all of them: 0 is the
    // button, 1 the panel.
    Image& smile = Icon(parent, "SatisfactionIcon", {0.0f, 1.0f}, {10, -10}, 56, "smile");
    h.UI_Satisfacion.emplace_back(Label(parent, "Satisfaction", {0.0f, 1.0f}, {76, -10}, {200, 56},
                                        "0/0", 40, Text::Align::Left));
    GameObject& bar = Widget(parent, "SatisfactionBar", {0.5f, 1.0f}, {0, -74}, {270, 24});
    h.UI_Satisfaction_Filler.emplace_back(AddFillBar(bar, {270, 24}, Rgb(0xffca28)));
    Image& people = Icon(parent, "PopulationIcon", {0.0f, 1.0f}, {10, -108}, 56, "population");
    h.UI_Population.emplace_back(Label(parent, "Population", {0.0f, 1.0f}, {76, -108}, {200, 56},
                                       "0", 40, Text::Align::Left));
    Icon(parent, "ScoreIcon", {0.0f, 1.0f}, {12, -168}, 52, "star");
    h.UI_Scores.emplace_back(
        Label(parent, "Score", {0.0f, 1.0f}, {76, -168}, {200, 56}, "0", 40, Text::Align::Left));
    // Just the HUD button's icons become the bar locations. Setting them on the second run too
    // would move them to icons inside a panel that starts hidden.
    if (iconTargets) {
        h.happinessBar_Location = smile.gameObject();
        h.popularBar_Location = people.gameObject();
    }
}

void BuildHappinessButton(GameObject& hud, HappinessManager& h) {
    GameObject& b = Widget(hud, "HappinessButton", {1.0f, 1.0f}, {-30, -330}, {290, 230});
    AddImage(b, Rgb(0x000000, 0.72f), "panel");
    BuildHappinessNumbers(b, h, true);
    Ref<HappinessManager> ref(h);
    b.AddComponent<Button>().AddListener([ref] {
        if (ref) ref->ShowLeaderboard(false);
    });
    // The button stays active but has no width; it becomes visible once something raises its x
    // scale.
    b.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    h.UI_HappinessButton = b;
}

void BuildHappinessLevelUpPanel(GameObject& hud, HappinessManager& h) {
    GameObject& p = Panel(hud, "HappinessLevelUpPanel", {0, 120}, {820, 700}, "Happier customers!");
    GameObject& numbers = Widget(p, "Numbers", {0.5f, 1.0f}, {0, -120}, {290, 230});
    BuildHappinessNumbers(numbers, h, false);
    Icon(p, "Coin", {0.5f, 0.0f}, {-170, 200}, 120, "coin");
    h.UI_Bonus_Score = Label(p, "Bonus", {0.5f, 0.0f}, {50, 190}, {340, 140}, "0", 100);
    Ref<HappinessManager> ref(h);
    TextButton(p, "Claim", {0.5f, 0.0f}, {-190, 50}, {340, 110}, Rgb(0x2e7d32), "Claim")
        .AddListener([ref] {
            if (ref) ref->Claim();
        });
    Button& ad = AdButton(p, {0.5f, 0.0f}, {190, 50}, {340, 110}, "x3");
    // Here the offer component sits on the panel and adBtn points at the button, unlike the
    // level-up panel above, where both are the same object.
    auto& offer = p.AddComponent<UpgradeBtns>();
    offer.buttonType = ButtonUpgradeType::HappinessX3;
    offer.adBtnName = "HappinessX3";
    offer.adBtn = ad.gameObject();
    Ref<UpgradeBtns> offerRef(offer);
    ad.AddListener([offerRef] {
        if (offerRef) offerRef->ShowAd();
    });
    h.UI_LevelUP_Panel = p;
}

// A tab page: the rival rows' container and the player's own row below them.
GameObject& BuildListPage(GameObject& board, const std::string& name, Ref<GameObject>& container,
                          Ref<LeaderboardPanelInfo>& you, bool population) {
    GameObject& page = Widget(board, name, {0.5f, 1.0f}, {0, -260}, {860, 800});
    // With no height, the container's top and bottom are one line, so the rows' y counts from
    // kRowsTop wherever they are anchored vertically.
    GameObject& rows = Widget(page, "Rows", {0.5f, 1.0f}, {0, kRowsTop}, {860, 0});
    // The container and the player's row go back through reference parameters, which are fields of
    // HappinessManager; the page itself is the return value.
    container = rows;
    // Puts the player's row in the seventh place, under six rival rows: -10 - 60 - 110 * 6 + 50 =
    // -680, where the 50 is half a row's height. The row ends at 780 of the page's 800 units. The
    // 6 must match UI_VisibleRows.
    const float youTop = kRowsTop + kFirstRowY - kRowPitch * 6 + kRowSize.y * 0.5f;
    GameObject& own = Widget(page, "You", {0.5f, 1.0f}, {0, youTop}, kRowSize);
    LeaderboardPanelInfo& info = FillRow(own, Rgb(0xc43e00));
    info.displayName->text = "You";
    if (population) {
        // The names must stay the ones FillRow gives the icons, since the results are used without
        // a check.
        own.FindChild("ScoreIcon")->SetActive(false);
        own.FindChild("ScoreIconPop")->SetActive(true);
    }
    you = info;
    return page;
}

// Returns the tab's image, not its button, because the manager keeps the image to change its
// sprite; the click action is already attached. Both tabs start with the "button" sprite, the one
// for an activated tab.
Image& Tab(GameObject& board, const std::string& name, float x, const std::string& text,
           std::function<void()> click) {
    GameObject& tab = Widget(board, name, {0.5f, 1.0f}, {x, -130}, {400, 100});
    Image& image = AddImage(tab, Rgb(0xc43e00), "button");
    Label(tab, "Label", {0.5f, 0.5f}, {0, 0}, {380, 80}, text, 46);
    tab.AddComponent<Button>().AddListener(std::move(click));
    return image;
}

void BuildLeaderboard(GameObject& hud, HappinessManager& h) {
    GameObject& p = Panel(hud, "Leaderboard", {0, 0}, {920, 1320}, "Leaderboard");
    Ref<HappinessManager> ref(h);
    h.UI_Happiness_Tab = Tab(p, "HappinessTab", -210, "Happiness", [ref] {
        if (ref) ref->ToggleTabs(true);
    });
    h.UI_Population_Tab = Tab(p, "PopulationTab", 210, "Population", [ref] {
        if (ref) ref->ToggleTabs(false);
    });
    h.UI_Activated_Tab_Sprite = "button";
    h.UI_Deactivated_Tab_Sprite = "outline";
    // Both pages lie at the same place on the board, and ToggleTabs is what the two tab buttons
    // call to choose between them.
    h.UI_Leaderboard_Happiness =
        BuildListPage(p, "HappinessPage", h.UI_LeaderboardParent, h.UI_YourPanel, false);
    h.UI_Leaderboard_Population = BuildListPage(
        p, "PopulationPage", h.UI_LeaderboardParentPopulation, h.UI_YourPanelPop, true);
    // The manager gets the same numbers that placed the player's own row, so that the rival rows
    // and that row line up. Change them through the constants, not here.
    h.UI_StartinY = kFirstRowY;
    h.UI_InfoPanel_Height = kRowPitch;
    h.UI_VisibleRows = 6;
    h.UI_PlayerPanel = RowTemplate();
    GameObject& close = Widget(p, "Close", {1.0f, 1.0f}, {-20, -20}, {90, 90});
    AddImage(close, glm::vec4(1.0f), "close");
    close.AddComponent<Button>().AddListener([ref] {
        if (ref) ref->CloseLeaderboard();
    });
    Button& ad = AdButton(p, {0.5f, 0.0f}, {0, 40}, {520, 110}, "+5 satisfaction");
    auto& offer = p.AddComponent<UpgradeBtns>();
    offer.buttonType = ButtonUpgradeType::Happiness;
    offer.adBtnName = "Happiness";
    offer.adBtn = ad.gameObject();
    Ref<UpgradeBtns> offerRef(offer);
    ad.AddListener([offerRef] {
        if (offerRef) offerRef->ShowAd();
    });
    h.UI_HappinessLeaderboard = p;
}

}  // namespace

// Does nothing without a PlayerLevelManager, so call it after BuildProgressHud and once the
// lockers are in the world. It appends, so a second call would list each locker twice.
void LinkLevelLocks(World& world) {
    PlayerLevelManager* level = PlayerLevelManager::instance;
    if (!level) return;
    for (int i = 0; i < world.rootCount(); ++i)
        for (LevelLocker* lock : world.root(i).GetComponentsInChildren<LevelLocker>(true))
            level->LevelLockers.emplace_back(lock);
}

void BuildProgressHud(GameObject& hud, const ProgressData& data) {
    GameObject& levelObject = hud.CreateChild("PlayerLevelManager");
    auto& level = levelObject.AddComponent<PlayerLevelManager>();
    // The file's values go in right after the component is added, before any widget refers to the
    // manager.
    level.orders_Start = data.orders_Start;
    level.order_MultiplyFactor = data.order_MultiplyFactor;
    level.capacity_Increase = data.capacity_Increase;
    BuildLevelBar(hud, level);

    GameObject& happinessObject = hud.CreateChild("HappinessManager");
    auto& h = happinessObject.AddComponent<HappinessManager>();
    h.starting_Satisfaction = data.starting_Satisfaction;
    h.levelIncrease_SatisfactionMultiplier = data.levelIncrease_SatisfactionMultiplier;
    h.bonusScore = data.bonusScore;
    h.levelIncrease_BonusScoreMultiplier = data.levelIncrease_BonusScoreMultiplier;
    h.usedCanvas = hud;
    h.hapinessIcon_Prefab = FlyingIcon("HappinessIcon", "smile");
    h.populationIcon_Prefab = FlyingIcon("PopulationIcon", "population");
    BuildHappinessButton(hud, h);
    // Panels last: they show over the rest of the HUD.
    BuildLevelUpPanel(hud, level);
    BuildHappinessLevelUpPanel(hud, h);
    BuildLeaderboard(hud, h);
}

}  // namespace sy
