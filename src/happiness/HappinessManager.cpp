/*
 * Turns added satisfaction and population into saved progress, and drives the screens that follow
 * a level-up. AddHappiness writes the new totals to GamePreferences, opens the bonus panel when
 * the requirement is met, then reloads the fields and redraws the labels and bars from what was
 * saved. Claiming the bonus pays coins and closes that panel, whose completion opens the
 * leaderboard with a climb. The climb is saved before it is animated, and Update keeps the rank
 * label and the visible rows current while it plays. Tween callbacks hold Refs and test them, as
 * objects may be gone by then.
 */
#include "happiness/HappinessManager.h"

#include <algorithm>
#include <cmath>

#include "ads/ZelvoAdsManager.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/Money.h"
#include "happiness/LeaderboardPanelInfo.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/names/NameGenerator.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/UpgradeBtns.h"

namespace sy {
namespace {

using GP = GamePreferences;

// base + multiplier x (base x level), rounded half to even, in single precision; a value past
// the integer range stays at its end.
int Grown(int base, float multiplier, int level) {
    // The product is formed in 64 bits so that a high level cannot overflow int. With base 50 and
    // multiplier 0.5, levels 0, 1 and 2 give 50, 75 and 100; with base 25, level 1 gives 37.5,
    // rounded to 38, and level 3 gives 62.5, rounded to 62.
    float value = multiplier * float(std::int64_t(level) * base) + float(base);
    return Money::Clamp(double(std::nearbyint(value)));
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

void HappinessManager::Awake() {
    BindSingleton(instance);
}

void HappinessManager::Start() {
    pGen = &NameGenerator::Instance();
    HidePanel(UI_LevelUP_Panel.get());
    HidePanel(UI_HappinessLeaderboard.get());
    CalculateRequiredSatisfactionLevel();
    ToggleHappinessButton(false);
    // The game manager's first frame discards the tweens started before it: the first drawing
    // is set at once.
    ShowFillsAtOnce();
    // ToggleHappinessButton only started a tween, so the hidden state is also written directly. Y
    // and Z are kept because showing the button later animates X alone.
    if (GameObject* button = UI_HappinessButton.get()) {
        glm::vec3 scale = button->transform().localScale();
        button->transform().setLocalScale({0.0f, scale.y, scale.z});
    }
}

float HappinessManager::SatisfactionFill() const {
    // A requirement of 0 is met by any satisfaction: the bar shows full.
    if (satisfaction_Level_Requirement <= 0) return 1.0f;
    // Both operands are converted first, since integer division would give 0 until the bar is
    // full; 25 of 50 gives 0.5. The clamp covers satisfaction that still exceeds the new
    // requirement after a level-up.
    float fill = float(currentSatisfaction) / float(satisfaction_Level_Requirement);
    return std::clamp(fill, 0.0f, 1.0f);
}

void HappinessManager::ShowFillsAtOnce() {
    for (auto& filler : UI_Satisfaction_Filler)
        if (Image* image = filler.get()) image->setFillAmount(SatisfactionFill());
}

void HappinessManager::Update() {
    // The climb tween changes only currentPlayerRank; this line is what makes the changing number
    // visible.
    if (updatingRanks && UI_YourPanel) Write(UI_YourPanel->rank, std::to_string(currentPlayerRank));
    // A climb moves the row container, so which rows fall inside the list has to be decided again
    // each frame while the board is open.
    if (GameObject* board = UI_HappinessLeaderboard.get(); board && board->activeSelf())
        ClipClimbRows();
    if (Input::GetKeyDown(Key::Space)) DevHappinessKey();
}

void HappinessManager::DevHappinessKey() {
    AddHappiness({10, 100}, false);
}

void HappinessManager::HidePanel(GameObject* panel) {
    if (!panel) return;
    // Zero scale is also the starting point of the opening animation, so a hidden panel grows from
    // nothing.
    panel->transform().setLocalScale(glm::vec3(0.0f));
    panel->SetActive(false);
}

// ---- satisfaction, population, level ------------------------------------------------------

int HappinessManager::RequirementForLevel(int level) const {
    return Grown(starting_Satisfaction, levelIncrease_SatisfactionMultiplier, level);
}

int HappinessManager::BonusForLevel(int level) const {
    return Grown(bonusScore, levelIncrease_BonusScoreMultiplier, level);
}

void HappinessManager::ToggleHappinessButton(bool Activate) {
    GameObject* button = UI_HappinessButton.get();
    if (!button) return;
    // The button object stays active in both states; only its X scale tells shown from hidden.
    Tween::ScaleX(button->transform(), Activate ? 1.0f : 0.0f, kButtonSeconds)
        .SetEase(Ease::Linear);
}

// Reloads the saved values over the fields, so a change must be written to GamePreferences before
// this is called or it is lost. The requirement is derived from the level and is not read from the
// preferences.
void HappinessManager::CalculateRequiredSatisfactionLevel() {
    currentHappinessLevel = GP::GetHappinessLevel();
    satisfaction_Level_Requirement = RequirementForLevel(currentHappinessLevel);
    currentSatisfaction = GP::GetSatisfaction();
    currentPopulation = GP::GetPopulation();
    // Population weighs more with each level: satisfaction 20, population 100 and level 1 give 3 *
    // (20 + 100 * 2) = 660.
    currentScore = 3 * (currentSatisfaction + currentPopulation * (currentHappinessLevel + 1));
    SetPopSatUI();
}

void HappinessManager::SetPopSatUI() {
    const std::string satisfaction =
        std::to_string(currentSatisfaction) + "/" + std::to_string(satisfaction_Level_Requirement);
    for (auto& label : UI_Satisfacion)
        Write(label, satisfaction);
    for (auto& label : UI_Population)
        Write(label, GP::FormatNumberText(currentPopulation));
    for (auto& filler : UI_Satisfaction_Filler)
        if (Image* image = filler.get())
            Tween::Fill(*image, SatisfactionFill(), kBarSeconds).SetEase(Ease::Linear);
    for (auto& label : UI_Scores)
        Write(label, std::to_string(currentScore));
}

void HappinessManager::AddHappiness(HappinessComponent Info, bool ShowUIPopup,
                                    std::optional<glm::vec3> WorldPosition) {
    currentPopulation += Info.population;
    GP::SetPopulation(currentPopulation);
    currentSatisfaction += Info.satisfaction;
    // Icons fly only when no level is completed; otherwise the bonus panel takes their place.
    if (currentSatisfaction < satisfaction_Level_Requirement) {
        if (ShowUIPopup && WorldPosition) {
            if (Info.satisfaction > 0) GeneratePopups(true, Info.satisfaction, *WorldPosition);
            if (Info.population > 0) GeneratePopups(false, Info.population, *WorldPosition);
        }
        GP::SetSatisfaction(currentSatisfaction);
    } else {
        // One call raises the level by one at most. The surplus carries over: 45 plus 10 against a
        // requirement of 50 saves the next level with satisfaction 5. A surplus beyond the next
        // requirement stays saved and is tested again on the next call.
        GP::SetHappinessLevel(currentHappinessLevel + 1);
        GP::SetSatisfaction(std::abs(satisfaction_Level_Requirement - currentSatisfaction));
        // The bonus is the one of the level just completed: currentHappinessLevel still holds it.
        OpenLevelUPPanel();
    }
    CalculateRequiredSatisfactionLevel();
}

void HappinessManager::AddVideoSatisfaction(int SatisfactionValue) {
    AddHappiness({SatisfactionValue, 0}, false);
}

// ---- flying icons -------------------------------------------------------------------------

void HappinessManager::GeneratePopups(bool FromHappiness, int Value, glm::vec3 WorldPosition) {
    // Rounding up gives even a value of 1 an icon, and 12 gives three. Zero or a negative value
    // starts no coroutine.
    const int count = int(std::ceil(float(Value) / float(kSatisfactionPerIcon)));
    if (count <= 0) return;
    StartCoroutine(PopupIcons(FromHappiness, count, WorldPosition));
}

// The parameters are taken by value because the coroutine outlives its caller, resuming after each
// gap to launch the next icon.
Routine HappinessManager::PopupIcons(bool FromHappiness, int count, glm::vec3 WorldPosition) {
    for (int i = 0; i < count; ++i) {
        FlyIcon(FromHappiness, WorldPosition);
        co_await WaitForSeconds{kIconGap};
    }
}

// Flies one icon in two stages. It grows and rises for half a second near the world position, then
// moves under the target bar, pauses briefly, flies to the bar's origin and is destroyed there.
void HappinessManager::FlyIcon(bool FromHappiness, glm::vec3 WorldPosition) {
    const Template& tmpl = FromHappiness ? hapinessIcon_Prefab : populationIcon_Prefab;
    GameObject* canvas = usedCanvas.get();
    Ref<GameObject> target = FromHappiness ? happinessBar_Location : popularBar_Location;
    if (!tmpl || !canvas) return;
    const glm::vec2 screen = world().input().screenSize();
    Camera* camera = Camera::main();
    // Without a main camera the icons start from the middle of the screen. The random offset of up
    // to 50 added below keeps the icons of one burst from covering each other.
    glm::vec2 at = camera ? glm::vec2(camera->WorldToScreenPoint(WorldPosition)) : screen * 0.5f;
    GameObject& icon = world().Instantiate(tmpl, canvas);
    PlaceAtScreenPoint(icon, *canvas, at + Random::insideUnitCircle() * 50.0f, screen);
    Transform& t = icon.transform();
    t.setLocalScale(glm::vec3(0.0f));
    Tween::LocalMoveY(t, t.localPosition().y + 100.0f, 0.5f).SetEase(Ease::Linear);
    Ref<GameObject> iconRef(icon);
    Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([iconRef, target, screen] {
        GameObject* i = iconRef.get();
        GameObject* to = target.get();
        if (!i) return;
        if (!to) return i->world().Destroy(*i);
        // Re-parented under the target where it shows now, then flown into it.
        glm::vec2 shown = ScreenPointOf(*i, screen);
        // Local coordinates change meaning with the parent, so the screen point is taken before
        // this and applied again after it; otherwise the icon would jump. Under the new parent,
        // local zero is the target itself, which is what the next tween aims for.
        i->SetParent(to, false);
        PlaceAtScreenPoint(*i, *to, shown, screen);
        Tween::LocalMove(i->transform(), glm::vec3(0.0f), 0.5f)
            .SetEase(Ease::InQuint)
            .SetDelay(0.3f)
            .OnComplete([iconRef, target] {
                if (GameObject* bar = target.get()) {
                    // Icons of one burst arrive 0.2 seconds apart but a punch lasts 0.3, so the
                    // scale is reset first; otherwise each punch would start from the swollen
                    // scale of the one before and the bar could drift in size.
                    bar->transform().setLocalScale(glm::vec3(1.0f));
                    Tween::PunchScale(bar->transform(), glm::vec3(0.25f), 0.3f, 10, 1.0f);
                }
                if (GameObject* done = iconRef.get()) done->world().Destroy(*done);
            });
    });
}

// ---- level-up panel -----------------------------------------------------------------------

void HappinessManager::SuggestOfferOf(GameObject* panel) {
    UpgradeBtns* offer = panel ? panel->GetComponent<UpgradeBtns>() : nullptr;
    if (offer && ZelvoAdsManager::Instance)
        ZelvoAdsManager::Instance->SuggestRewardedAd(offer->adBtnName);
}

void HappinessManager::ClosePanel(GameObject* panel, float seconds, std::function<void()> then) {
    // A missing panel still runs the continuation at once, so a claim reaches the leaderboard even
    // when there is nothing to animate.
    if (!panel) {
        if (then) then();
        return;
    }
    // An opening tween may still be running, and would pull the same scale the other way.
    Tween::Kill(panel->transform());
    Ref<GameObject> ref(panel);
    Tween::Scale(panel->transform(), 0.0f, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([ref, then = std::move(then)] {
            // Switched off only after shrinking, so the closing animation can be seen.
            if (ref) ref->SetActive(false);
            if (then) then();
        });
}

void HappinessManager::OpenLevelUPPanel() {
    if (GameObject* board = UI_HappinessLeaderboard.get(); board && board->activeSelf())
        ClosePanel(board, kCloseSeconds, nullptr);
    ToggleHappinessButton(false);
    // Must be read before the fields are reloaded for the new level. With the default settings,
    // completing level 0 pays 100 and level 1 pays 150.
    lastBonusScore = BonusForLevel(currentHappinessLevel);
    bonusClaimable_ = true;
    Write(UI_Bonus_Score, GP::FormatNumberText(lastBonusScore));
    GameObject* panel = UI_LevelUP_Panel.get();
    if (!panel) return;
    // A closing tween left running would shrink the panel again and switch it off when it
    // completes.
    Tween::Kill(panel->transform());
    panel->transform().setLocalScale(glm::vec3(0.0f));
    panel->SetActive(true);
    Ref<HappinessManager> self(this);
    Ref<GameObject> ref(panel);
    Tween::Scale(panel->transform(), 1.0f, kOpenSeconds)
        .SetEase(Ease::OutBounce)
        .OnComplete([self, ref] {
            if (self) self->SuggestOfferOf(ref.get());
        });
}

void HappinessManager::Claim() {
    ClaimCoins(lastBonusScore);
}

void HappinessManager::ClaimAD(int Multiplier) {
    // Widened before multiplying, so a large bonus times the multiplier cannot overflow int; the
    // clamp to int comes only after the division in ClaimCoins.
    ClaimCoins(std::int64_t(Multiplier) * lastBonusScore);
}

void HappinessManager::ClaimCoins(std::int64_t shownMoney) {
    // One claim per level-up: a second tap while the panel closes would pay the bonus twice.
    if (!bonusClaimable_) return;
    // Cleared before anything is paid. OpenLevelUPPanel sets it again, so Claim and ClaimAD share
    // a single payment per opening.
    bonusClaimable_ = false;
    int devisor = GameManager::instance ? GameManager::instance->baseGameMoneyDevisor : 1;
    if (devisor <= 0) devisor = 1;
    // Whole coins only: a shown 255 with a divisor of 10 pays 25. A missing game manager or a
    // divisor of 0 or less counts as 1, which also prevents division by zero.
    const int coins = Money::Clamp(shownMoney / devisor);
    // With a UI controller the payment goes through it; without one, the balance and the analytics
    // total are both written here.
    if (UIController* ui = UIController::Instance) {
        ui->AddMoneyToGame(coins);
    } else {
        GP::AddGameCoins(coins);
        GP::AddAnalyticsGameCoins(coins);
    }
    Ref<HappinessManager> self(this);
    ClosePanel(UI_LevelUP_Panel.get(), kCloseSeconds, [self] {
        if (self) self->ShowLeaderboard(true);
    });
}

// ---- leaderboard --------------------------------------------------------------------------

void HappinessManager::ToggleTabs(bool ActivateHappiness) {
    if (Image* tab = UI_Happiness_Tab.get())
        tab->sprite = ActivateHappiness ? UI_Activated_Tab_Sprite : UI_Deactivated_Tab_Sprite;
    if (Image* tab = UI_Population_Tab.get())
        tab->sprite = ActivateHappiness ? UI_Deactivated_Tab_Sprite : UI_Activated_Tab_Sprite;
    if (GameObject* page = UI_Leaderboard_Happiness.get()) page->SetActive(ActivateHappiness);
    if (GameObject* page = UI_Leaderboard_Population.get()) page->SetActive(!ActivateHappiness);
}

void HappinessManager::ClearRows(GameObject* container) {
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i)
        world().Destroy(container->child(i));
}

LeaderboardPanelInfo* HappinessManager::AddRow(GameObject& container, float y, int rank) {
    if (!UI_PlayerPanel) return nullptr;
    GameObject& row = world().Instantiate(UI_PlayerPanel, &container);
    row.transform().setLocalPosition({0.0f, y, 0.0f});
    auto* info = row.GetComponent<LeaderboardPanelInfo>();
    if (!info) return nullptr;
    Write(info->rank, std::to_string(rank));
    // The name generator is set in Start; a row added before that gets an empty name.
    Write(info->displayName, pGen ? pGen->GetRandomFirstName() : std::string());
    return info;
}

void HappinessManager::FillRivalRows(int playerRank, int populationRank) {
    GameObject* happiness = UI_LeaderboardParent.get();
    GameObject* population = UI_LeaderboardParentPopulation.get();
    for (int i = 0; i < numberOfAIPanels; ++i) {
        const float y = UI_StartinY - UI_InfoPanel_Height * float(i);
        // The top row is the farthest above the player. With six rows and player rank 100 the
        // ranks run from 94 down to 99; with rank 4 the first three places stay empty and the last
        // three show 1, 2 and 3.
        const int above = numberOfAIPanels - i;
        // Near the top there are fewer rivals above than rows: ranks start at 1.
        if (happiness && playerRank - above >= 1) AddRow(*happiness, y, playerRank - above);
        if (population && populationRank - above >= 1) {
            if (LeaderboardPanelInfo* row = AddRow(*population, y, populationRank - above)) {
                GameObject& o = row->gameObject();
                // Both lists share one row template, so population rows swap the happiness icon
                // for the population one.
                if (GameObject* icon = o.FindChild("ScoreIcon")) icon->SetActive(false);
                if (GameObject* icon = o.FindChild("ScoreIconPop")) icon->SetActive(true);
            }
        }
    }
}

// Resets everything an earlier opening may have left behind, fills both lists around the current
// ranks, then optionally starts a climb. Clipping comes last so that rows added for the climb are
// hidden before they can be seen.
void HappinessManager::ShowLeaderboard(bool Animate) {
    // A climb still running belongs to the last opening.
    climbTween_.Kill();
    updatingRanks = false;
    ToggleTabs(true);
    if (GameObject* rows = UI_LeaderboardParent.get()) {
        Tween::Kill(rows->transform());
        // The previous climb leaves the container scrolled down, while FillRivalRows places its
        // rows for an unscrolled one.
        rows->transform().setLocalPosition(glm::vec3(0.0f));
    }
    if (GameObject* board = UI_HappinessLeaderboard.get()) {
        Tween::Kill(board->transform());
        board->transform().setLocalScale(glm::vec3(0.0f));
        board->SetActive(true);
        Ref<HappinessManager> self(this);
        Ref<GameObject> ref(board);
        Tween::Scale(board->transform(), 1.0f, kOpenSeconds)
            .SetEase(Ease::OutBounce)
            .OnComplete([self, ref] {
                if (self) self->SuggestOfferOf(ref.get());
            });
    }
    ToggleHappinessButton(false);
    ClearRows(UI_LeaderboardParent.get());
    ClearRows(UI_LeaderboardParentPopulation.get());
    currentPlayerRank = std::max(1, GP::GetRank());
    // A larger population gives a better rank: 1500 gives 38500, and from 39990 upwards the rank
    // stays at 10.
    currentPlayerRankPop = std::max(kPopulationRankBase - currentPopulation, kPopulationRankFloor);
    FillRivalRows(currentPlayerRank, currentPlayerRankPop);
    // The rank belonging to the top place, 94 for player rank 100. It may be below 1 near the top,
    // where that place has no row; AnimateLeaderBoard counts on from it.
    highestRank = currentPlayerRank - numberOfAIPanels;
    if (LeaderboardPanelInfo* you = UI_YourPanel.get()) {
        // The growth that precedes a climb may still be waiting or running, and its completion
        // would start a climb from the earlier opening.
        Tween::Kill(you->transform());
        you->transform().setLocalScale(glm::vec3(1.0f));
        Write(you->rank, std::to_string(currentPlayerRank));
        Write(you->score, std::to_string(currentScore));
    }
    if (LeaderboardPanelInfo* you = UI_YourPanelPop.get()) {
        Write(you->rank, std::to_string(currentPlayerRankPop));
        Write(you->score, std::to_string(currentPopulation));
    }
    if (Animate) AnimateLeaderBoard();
    ClipClimbRows();
}

void HappinessManager::AnimateLeaderBoard() {
    currentPlayerRank = std::max(1, GP::GetRank());
    // The upper bound of the range is exclusive for integers, hence the + 1 to include kClimbMax.
    const int reduction = Random::Range(kClimbMin, kClimbMax + 1);
    // Rank 1 is the top: a climb stops there.
    GP::SetRank(std::max(1, currentPlayerRank - reduction));
    // The result is already saved, so closing the board during the animation loses no progress.
    // The real distance can be shorter than the draw: from rank 100 a draw of 120 ends at rank 1,
    // a climb of 99.
    newPlayerRank = GP::GetRank();
    const int climbed = currentPlayerRank - newPlayerRank;
    if (GameObject* rows = UI_LeaderboardParent.get()) {
        for (int k = 1; k <= climbed; ++k) {
            // Counted down even where no row is added, to keep rank and position paired. From rank
            // 100, k = 1 puts rank 93 one pitch above the top place, k = 2 puts rank 92 two above,
            // and so on.
            --highestRank;
            if (highestRank >= 1)
                AddRow(*rows, UI_StartinY + UI_InfoPanel_Height * float(k), highestRank);
        }
    }
    StartClimb(climbed);
}

void HappinessManager::StartClimb(int climbed) {
    LeaderboardPanelInfo* you = UI_YourPanel.get();
    if (!you) return;
    Ref<HappinessManager> self(this);
    // The player's row swells after a delay, and the climb itself begins only when that is
    // complete.
    Tween::Scale(you->transform(), 1.1f, kClimbGrowSeconds)
        .SetEase(Ease::OutElastic)
        .SetDelay(kClimbDelay)
        .OnComplete([self, climbed] {
            HappinessManager* m = self.get();
            if (!m) return;
            m->updatingRanks = true;
            // Moving the container down brings the better ranks into view. A climb of 50 from rank
            // 100 at a pitch of 80 moves it 4000 units, leaving ranks 44 to 49 in the six places
            // above the player's new rank 50.
            if (GameObject* rows = m->UI_LeaderboardParent.get())
                Tween::LocalMoveY(rows->transform(), -(m->UI_InfoPanel_Height * float(climbed)),
                                  kClimbSeconds)
                    .SetEase(Ease::OutCubic);
            // Uses the same duration and easing as the scroll, so the number keeps pace with the
            // passing rows. The handle is kept for ShowLeaderboard to stop a climb still running.
            m->climbTween_ = Tween::IntTo([m] { return m->currentPlayerRank; },
                                          [m](int v) { m->currentPlayerRank = v; },
                                          m->newPlayerRank, kClimbSeconds)
                                 .SetEase(Ease::OutCubic)
                                 .SetTarget(*m)
                                 .OnComplete([self] {
                                     HappinessManager* done = self.get();
                                     if (!done) return;
                                     done->updatingRanks = false;
                                     if (LeaderboardPanelInfo* row = done->UI_YourPanel.get()) {
                                         // Update no longer writes the label once updatingRanks is
                                         // false, so the final rank is written here.
                                         Write(row->rank, std::to_string(done->currentPlayerRank));
                                         Tween::Scale(row->transform(), 1.0f, kClimbGrowSeconds)
                                             .SetEase(Ease::OutElastic);
                                     }
                                 });
        });
}

// The list has no mask: rows scrolled out of its places are switched off.
void HappinessManager::ClipClimbRows() {
    GameObject* rows = UI_LeaderboardParent.get();
    if (!rows) return;
    // The limits lie half a pitch beyond the first and last places. With start 0, pitch 80 and six
    // places they are 40 and -440, which admits rows at 0 to -400 and rejects those at 80 and
    // -480.
    const float top = UI_StartinY + UI_InfoPanel_Height * 0.5f;
    const float bottom = UI_StartinY - UI_InfoPanel_Height * (float(UI_VisibleRows) - 0.5f);
    const float scrolled = rows->transform().localPosition().y;
    for (int i = 0; i < rows->childCount(); ++i) {
        GameObject& row = rows->child(i);
        const float y = scrolled + row.transform().localPosition().y;
        const bool inside = y <= top && y >= bottom;
        // Hidden rows are tested too, so they come back on when the climb scrolls them in;
        // SetActive is called only for a change.
        if (row.activeSelf() != inside) row.SetActive(inside);
    }
}

void HappinessManager::CloseLeaderboard() {
    Ref<HappinessManager> self(this);
    // The button returns only after the board has shrunk away. A running climb is not stopped
    // here; the next ShowLeaderboard does that.
    ClosePanel(UI_HappinessLeaderboard.get(), kCloseSeconds, [self] {
        if (self) self->ToggleHappinessButton(true);
    });
}

}  // namespace sy
