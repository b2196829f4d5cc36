#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/HappinessComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/tween/TweenHandle.h"

namespace sy {

class Image;
class Text;
class NameGenerator;
class LeaderboardPanelInfo;

// Satisfaction, population and the happiness level, fed by every first purchase; a level-up
// opens the coin bonus panel, whose claim opens the leaderboard of generated rivals with the
// player's climb. Ranks are positive, 1 is best. Bonuses are in shown money (coins x the
// money divisor). Every field is set in the scene; transforms are held as their objects.
class HappinessManager : public Component {
  public:
    static inline HappinessManager* instance = nullptr;

    static constexpr float kButtonSeconds = 0.3f;
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kOpenSeconds = 1.0f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kClimbDelay = 1.0f;
    static constexpr float kClimbGrowSeconds = 0.5f;
    static constexpr float kClimbSeconds = 5.0f;
    static constexpr int kFreshRank = 20000;
    static constexpr int kPopulationRankBase = 40000;
    static constexpr int kPopulationRankFloor = 10;
    static constexpr int kClimbMin = 50;  // ranks climbed per claim, both included
    static constexpr int kClimbMax = 149;
    static constexpr int kSatisfactionPerIcon = 5;
    static constexpr float kIconGap = 0.2f;

    // Satisfaction needed at level 0, and the requirement's growth per level.
    int starting_Satisfaction = 50;
    float levelIncrease_SatisfactionMultiplier = 0.5f;
    // The level-up bonus at level 0 (shown money), and its growth per level.
    int bonusScore = 100;
    float levelIncrease_BonusScoreMultiplier = 0.5f;
    // Each shows satisfaction "/" requirement.
    std::vector<Ref<Text>> UI_Satisfacion;
    std::vector<Ref<Text>> UI_Population;
    // Shown by scaling its X to 1, hidden by scaling it to 0.
    Ref<GameObject> UI_HappinessButton;
    std::vector<Ref<Image>> UI_Satisfaction_Filler;
    // The level-up panel; carries the UpgradeBtns of its advertisement offer.
    Ref<GameObject> UI_LevelUP_Panel;
    Ref<Text> UI_Bonus_Score;
    // The leaderboard's two tab pages and tab images.
    Ref<GameObject> UI_Leaderboard_Happiness;
    Ref<Image> UI_Happiness_Tab;
    Ref<GameObject> UI_Leaderboard_Population;
    Ref<Image> UI_Population_Tab;
    std::string UI_Activated_Tab_Sprite;
    std::string UI_Deactivated_Tab_Sprite;
    std::vector<Ref<Text>> UI_Scores;
    // The leaderboard panel; carries the UpgradeBtns of its advertisement offer.
    Ref<GameObject> UI_HappinessLeaderboard;
    // Containers of the rival rows.
    Ref<GameObject> UI_LeaderboardParent;
    Ref<GameObject> UI_LeaderboardParentPopulation;
    // Local Y of the first rival row, and the row pitch, in canvas units.
    float UI_StartinY = 0.0f;
    float UI_InfoPanel_Height = 80.0f;
    // How many row places the list shows; rows scrolled outside are hidden.
    int UI_VisibleRows = 6;
    // The rival row: a LeaderboardPanelInfo with "ScoreIcon" and "ScoreIconPop" children.
    Template UI_PlayerPanel;
    // The player's own rows, outside the containers.
    Ref<LeaderboardPanelInfo> UI_YourPanel;
    Ref<LeaderboardPanelInfo> UI_YourPanelPop;
    float animationSpeed = 1.0f;  // unused
    // Parent of the flying icons, their templates and their targets.
    Ref<GameObject> usedCanvas;
    Template hapinessIcon_Prefab;
    Template populationIcon_Prefab;
    Ref<GameObject> happinessBar_Location;
    Ref<GameObject> popularBar_Location;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Info: what a first purchase adds. With ShowUIPopup, icons fly from WorldPosition.
    void AddHappiness(HappinessComponent Info, bool ShowUIPopup,
                      std::optional<glm::vec3> WorldPosition = std::nullopt);
    // The rewarded satisfaction: SatisfactionValue satisfaction, no population, no icons.
    void AddVideoSatisfaction(int SatisfactionValue);
    void ToggleHappinessButton(bool Activate);
    void CalculateRequiredSatisfactionLevel();
    void SetPopSatUI();
    void GeneratePopups(bool FromHappiness, int Value, glm::vec3 WorldPosition);
    // The development key's action: 10 satisfaction and 100 population.
    void DevHappinessKey();

    // The level-up panel and the leaderboard.
    void OpenLevelUPPanel();
    void Claim();
    // Multiplier times the bonus, for the rewarded claim.
    void ClaimAD(int Multiplier);
    void ShowLeaderboard(bool Animate);
    void CloseLeaderboard();
    void ToggleTabs(bool ActivateHappiness);
    void AnimateLeaderBoard();

    int satisfactionRequirement() const { return satisfaction_Level_Requirement; }
    int happinessLevel() const { return currentHappinessLevel; }
    int satisfaction() const { return currentSatisfaction; }
    int population() const { return currentPopulation; }
    int score() const { return currentScore; }
    int lastBonus() const { return lastBonusScore; }
    bool climbing() const { return updatingRanks; }
    int shownPlayerRank() const { return currentPlayerRank; }
    int populationRank() const { return currentPlayerRankPop; }
    // Requirement and bonus of a happiness level.
    int RequirementForLevel(int level) const;
    int BonusForLevel(int level) const;

  private:
    float SatisfactionFill() const;
    void ShowFillsAtOnce();
    void HidePanel(GameObject* panel);
    void ClosePanel(GameObject* panel, float seconds, std::function<void()> then);
    void SuggestOfferOf(GameObject* panel);
    void ClaimCoins(std::int64_t shownMoney);
    void ClearRows(GameObject* container);
    LeaderboardPanelInfo* AddRow(GameObject& container, float y, int rank);
    void FillRivalRows(int playerRank, int populationRank);
    void ClipClimbRows();
    void StartClimb(int reduction);
    Routine PopupIcons(bool FromHappiness, int count, glm::vec3 WorldPosition);
    void FlyIcon(bool FromHappiness, glm::vec3 WorldPosition);

    int satisfaction_Level_Requirement = 0;
    int currentHappinessLevel = 0;
    int currentSatisfaction = 0;
    int currentPopulation = 0;
    int currentScore = 0;
    int lastBonusScore = 0;
    NameGenerator* pGen = nullptr;
    bool updatingRanks = false;
    int numberOfAIPanels = 6;
    int highestRank = 0;
    int currentPlayerRank = 0;
    int currentPlayerRankPop = 0;
    int newPlayerRank = 0;
    // The bonus of the open level-up panel is still to be claimed.
    bool bonusClaimable_ = false;
    TweenHandle climbTween_;
};

}  // namespace sy
