/*
 * Feeds satisfaction and population into the progress HUD and checks what is stored, what the
 * labels and panels show, and what a claim pays. Adding enough satisfaction opens the level-up
 * panel; claiming it credits coins, closes it and opens the leaderboard, where the rank then
 * climbs. The preference store outlives each world, so launching again acts as a restart with
 * saved progress. Panels and bars are animated, so tests step past an animation before reading its
 * result. Two smaller fixtures check the happiness earned by purchase spots and the rewards of the
 * panels' advertisement buttons.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "core/PlayerLevelManager.h"
#include "happiness/HappinessManager.h"
#include "happiness/LeaderboardPanelInfo.h"
#include "level/LevelBuilders.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/SpotScene.h"

namespace sy {
namespace {

using GP = GamePreferences;

// The game's own progress HUD (level bar, happiness numbers, the two panels, the leaderboard)
// over the minimal scene: 50 satisfaction at level 0 growing by half of it per level, a bonus of
// 100 shown money growing likewise, a money divisor of 10.
class HappinessManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Launch(); }
    // May be called again within a test. The old world is destroyed before the new one is built,
    // so the two never overlap, and pointers taken from the old one, including h, are no longer
    // valid. The store is not cleared: values put into it beforehand are what the new world starts
    // from.
    void Launch() {
        world.reset();
        world = std::make_unique<World>();
        test::UseStore(*world, store);
        test::InstallClock(*world);
        GameObject& hud = world->CreateObject("HUD");
        hud.AddComponent<Canvas>();
        ProgressData data;
        data.starting_Satisfaction = starting;
        data.levelIncrease_SatisfactionMultiplier = 0.5f;
        data.bonusScore = 100;
        data.levelIncrease_BonusScoreMultiplier = 0.5f;
        BuildProgressHud(hud, data);
        BuildMinimalScene(*world);
        // Comes after the minimal scene is built, since it goes through the game manager's
        // instance.
        GameManager::instance->baseGameMoneyDevisor = 10;
        h = HappinessManager::instance;
        world->Step();
    }
    // The added half rounds to the nearest frame at 60 per second. Plain truncation could lose a
    // frame when a product such as 0.35 x 60 lands just below 21.
    void StepSeconds(float s) { world->StepFrames(int(s * 60.0f + 0.5f)); }
    void Add(int satisfaction, int population = 0) {
        h->AddHappiness({satisfaction, population}, false);
    }
    GameObject& LevelUpPanel() { return *h->UI_LevelUP_Panel; }
    GameObject& Leaderboard() { return *h->UI_HappinessLeaderboard; }
    // The rank labels of a list's rows that are not being destroyed, top row first.
    static std::vector<int> Ranks(GameObject& container) {
        // The height is negated so that an ascending sort puts the highest row first, whatever the
        // order of the children. Rows awaiting destruction are skipped because a reopened list can
        // still hold its old ones.
        std::vector<std::pair<float, int>> rows;
        for (int i = 0; i < container.childCount(); ++i) {
            GameObject& row = container.child(i);
            if (row.destroyPending()) continue;
            auto* info = row.GetComponent<LeaderboardPanelInfo>();
            rows.emplace_back(-row.transform().localPosition().y, std::stoi(info->rank->text));
        }
        std::sort(rows.begin(), rows.end());
        std::vector<int> ranks;
        for (auto& [y, rank] : rows)
            ranks.push_back(rank);
        return ranks;
    }
    static std::vector<int> Run(int from, int count) {
        // Gives consecutive ranks: Run(4, 6) is 4, 5, 6, 7, 8, 9.
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(from + i);
        return out;
    }
    // Looks only at direct children of the canvas; each name match adds one.
    int IconsUnderTheHud() {
        int n = 0;
        GameObject& hud = *h->usedCanvas;
        for (int i = 0; i < hud.childCount(); ++i)
            n += hud.child(i).name() == "HappinessIcon" || hud.child(i).name() == "PopulationIcon";
        return n;
    }
    // Claims plainly and waits until the leaderboard's climb is over.
    void ClaimAndClimb() {
        h->Claim();
        // The terms are closing, opening, pause, grow and the five-second climb with a tenth to
        // spare, 7.95 seconds in all.
        StepSeconds(0.35f + 1.0f + 1.0f + 0.5f + 5.1f);
    }

    // Read by Launch, so a changed value takes effect only at the next launch.
    int starting = 50;
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    test::LogCapture log;
    // Declared after the store and the log, so it is destroyed before them.
    std::unique_ptr<World> world;
    HappinessManager* h = nullptr;
};

TEST_F(HappinessManagerTest, RequirementAndBonusGrowByHalfTheFirstPerLevel) {
    // Each level adds half the base: 25 to the requirement and 50 to the bonus.
    const int requirements[] = {50, 75, 100, 125};
    const int bonuses[] = {100, 150, 200, 250};
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(h->RequirementForLevel(level), requirements[level]) << level;
        EXPECT_EQ(h->BonusForLevel(level), bonuses[level]) << level;
    }
    // Halves go to the even neighbour, as single-precision rounding does.
    h->starting_Satisfaction = 5;
    EXPECT_EQ(h->RequirementForLevel(1), 8);   // 7.5
    EXPECT_EQ(h->RequirementForLevel(3), 12);  // 12.5
    // Far levels of a large bonus stay at the end of the integer range instead of wrapping.
    h->bonusScore = 100000000;
    // 100,000,000 plus 50 times 50,000,000 is 2.6 billion, more than an int can hold.
    EXPECT_EQ(h->BonusForLevel(50), INT_MAX);
}

TEST_F(HappinessManagerTest, ReachingTheRequirementGainsOneLevelAndCarriesTheOverflow) {
    struct Case {
        const char* what;
        int stored, added;
        int level, satisfaction;
    } cases[] = {
        {"below", 10, 15, 0, 25},
        {"past it", 40, 15, 1, 5},
        {"exactly", 40, 10, 1, 0},
        {"far past it: one level, the rest stays", 0, 200, 1, 150},
    };
    for (const Case& c : cases) {
        // A level gained in one case would raise the requirement of the next, so each starts from
        // an empty store.
        store->DeleteAll();
        store->SetInt("satisfaction", c.stored);
        Launch();
        // In the second case 40 + 15 makes 55, which pays the 50 and carries 5. In the last, 200
        // leaves 150; that already exceeds the new requirement of 75, yet one addition gains just
        // one level.
        Add(c.added);
        EXPECT_EQ(GP::GetHappinessLevel(), c.level) << c.what;
        EXPECT_EQ(GP::GetSatisfaction(), c.satisfaction) << c.what;
        EXPECT_EQ(LevelUpPanel().activeSelf(), c.level == 1) << c.what;
        EXPECT_EQ(h->satisfactionRequirement(), c.level == 1 ? 75 : 50) << c.what;
    }
    // 150 of 75 stored: the next addition of any size gains the next level.
    Add(1);
    // 150 + 1 - 75 leaves 76, short of the 100 that level 2 asks for.
    EXPECT_EQ(GP::GetHappinessLevel(), 2);
    EXPECT_EQ(GP::GetSatisfaction(), 76);
}

TEST_F(HappinessManagerTest, TheNumbersScoreAndBarFollowTheStore) {
    store->SetInt("satisfaction", 10);
    store->SetInt("population", 200);
    store->SetInt("happinessLevel", 2);
    Launch();
    EXPECT_EQ(h->score(), 1830);  // 3 x (10 + 200 x 3)
    for (auto& label : h->UI_Satisfacion)
        EXPECT_EQ(label->text, "10/100");
    for (auto& label : h->UI_Population)
        EXPECT_EQ(label->text, "200");
    for (auto& label : h->UI_Scores)
        EXPECT_EQ(label->text, "1830");
    // The bar glides to its value, so it is read only once the glide is over: 10 of 100 is 0.1.
    StepSeconds(0.35f);
    for (auto& bar : h->UI_Satisfaction_Filler)
        EXPECT_FLOAT_EQ(bar->fillAmount, 0.1f);

    // Satisfaction from a video leaves the population alone and sends no icons flying.
    h->AddVideoSatisfaction(5);
    EXPECT_EQ(GP::GetSatisfaction(), 15);
    EXPECT_EQ(GP::GetPopulation(), 200);
    EXPECT_EQ(IconsUnderTheHud(), 0);

    // The Space key adds 10 satisfaction and 100 population, taking 15 to 25 and 200 to 300.
    world->input().PressKey(Key::Space);
    world->Step();
    EXPECT_EQ(GP::GetSatisfaction(), 25);
    EXPECT_EQ(GP::GetPopulation(), 300);
}

TEST_F(HappinessManagerTest, ARequirementOfZeroIsAlreadyMet) {
    starting = 0;
    Launch();
    EXPECT_EQ(h->satisfactionRequirement(), 0);
    StepSeconds(0.35f);
    // With nothing required the bar counts as full, where a plain division would be zero by zero.
    EXPECT_FLOAT_EQ(h->UI_Satisfaction_Filler[0]->fillAmount, 1.0f);
    // Even an addition of no satisfaction gains a level here. Half of zero is zero, so the next
    // requirement is zero as well.
    Add(0, 3);
    EXPECT_EQ(GP::GetHappinessLevel(), 1);
    EXPECT_EQ(h->UI_Satisfacion[0]->text, "0/0");
}

TEST_F(HappinessManagerTest, IconsFlyOnePerFiveFifthOfASecondApart) {
    // One icon stands for up to five points, so a remainder still gets its own: 12 gives 3, and 1
    // gives 1.
    struct Case {
        int value, icons;
    } cases[] = {{12, 3}, {5, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        // A fresh world leaves no icons over from the case before.
        Launch();
        h->GeneratePopups(true, c.value, glm::vec3(0.0f));
        // The first icon is there at once. For 12, the passes at 0.2 and 0.4 seconds add one each,
        // making 3.
        int seen = IconsUnderTheHud();
        for (int i = 1; i < 4; ++i) {
            StepSeconds(0.2f);
            seen += IconsUnderTheHud() > 0 && i < c.icons;  // a new one each 0.2 s
        }
        EXPECT_EQ(seen, c.icons) << c.value;
    }
    // Each icon grows, flies into the smile and is gone; the smile gets its punch.
    StepSeconds(2.0f);
    EXPECT_EQ(IconsUnderTheHud(), 0);
    EXPECT_EQ(h->happinessBar_Location->childCount(), 0);
}

TEST_F(HappinessManagerTest, LevelUpsOfferTheBonusOfTheCompletedLevelOncePerPanel) {
    struct Case {
        bool advertisement;
        // The bonus is divided by 10: 100, 150 and 200 give 10, 15 and 20. The advertisement pays
        // three times as much.
        int coins[3];  // credited for the level-ups from levels 0, 1 and 2
    } cases[] = {{false, {10, 15, 20}}, {true, {30, 45, 60}}};
    for (const Case& c : cases) {
        store->DeleteAll();
        Launch();
        for (int level = 0; level < 3; ++level) {
            // Adding exactly the requirement leaves no overflow, so each round gains one level
            // from zero.
            Add(h->satisfactionRequirement());
            StepSeconds(1.1f);
            // The level has already risen by now, but the bonus shown is still that of the level
            // just completed.
            EXPECT_EQ(h->UI_Bonus_Score->text, std::to_string(100 + 50 * level));
            const int before = GP::GetGameCoins();
            if (c.advertisement) {
                h->ClaimAD(3);
                h->ClaimAD(3);  // a reward delivered twice pays once
            } else {
                h->Claim();
                // The second claim on the same panel must add nothing to the coins.
                h->Claim();
            }
            EXPECT_EQ(GP::GetGameCoins() - before, c.coins[level]) << level;
            StepSeconds(0.35f);
            EXPECT_FALSE(LevelUpPanel().activeSelf());
            EXPECT_TRUE(Leaderboard().activeSelf());
            // Outlasts the opening, pause, grow and climb, 7.5 seconds together, so the next
            // level-up does not meet a running climb.
            StepSeconds(8.0f);
        }
    }
    // A bonus below the divisor credits nothing.
    h->bonusScore = 9;
    // Without growth the bonus stays 9 at the level reached by now, and 9 / 10 is 0 in whole
    // coins.
    h->levelIncrease_BonusScoreMultiplier = 0.0f;
    Add(h->satisfactionRequirement());
    const int before = GP::GetGameCoins();
    h->Claim();
    EXPECT_EQ(GP::GetGameCoins(), before);
}

TEST_F(HappinessManagerTest, AFreshLeaderboardShowsSixRivalsRightAboveThePlayer) {
    h->ShowLeaderboard(false);
    world->Step();
    // With nothing stored the player is at 20000, so the rows run from 19994 to 19999. The
    // population list does the same from 40000.
    EXPECT_EQ(Ranks(*h->UI_LeaderboardParent), Run(19994, 6));
    EXPECT_EQ(Ranks(*h->UI_LeaderboardParentPopulation), Run(39994, 6));
    EXPECT_EQ(h->UI_YourPanel->rank->text, "20000");
    EXPECT_EQ(h->UI_YourPanelPop->rank->text, "40000");
    EXPECT_TRUE(h->UI_Leaderboard_Happiness->activeSelf());
    EXPECT_FALSE(h->UI_Leaderboard_Population->activeSelf());

    // Rival rows have names, and the population list shows the population icon.
    GameObject& popRow = h->UI_LeaderboardParentPopulation->child(0);
    EXPECT_FALSE(popRow.GetComponent<LeaderboardPanelInfo>()->displayName->text.empty());
    // A row carries both icons, and its list decides which one is switched on.
    EXPECT_FALSE(popRow.FindChild("ScoreIcon")->activeSelf());
    EXPECT_TRUE(popRow.FindChild("ScoreIconPop")->activeSelf());

    // Passing false picks the population tab. Only the lists and tab sprites swap; opening the
    // leaderboard again returns to the happiness tab, as checked at the end.
    h->ToggleTabs(false);
    EXPECT_FALSE(h->UI_Leaderboard_Happiness->activeSelf());
    EXPECT_TRUE(h->UI_Leaderboard_Population->activeSelf());
    EXPECT_EQ(h->UI_Population_Tab->sprite, h->UI_Activated_Tab_Sprite);
    EXPECT_EQ(h->UI_Happiness_Tab->sprite, h->UI_Deactivated_Tab_Sprite);

    // A second opening replaces the rows.
    h->ShowLeaderboard(false);
    world->Step();
    // Six and not twelve: the rows of the first opening must be gone or on their way out.
    EXPECT_EQ(Ranks(*h->UI_LeaderboardParent).size(), 6u);
    EXPECT_EQ(Ranks(*h->UI_LeaderboardParentPopulation).size(), 6u);
    EXPECT_TRUE(h->UI_Leaderboard_Happiness->activeSelf());
}

TEST_F(HappinessManagerTest, ThePopulationRankStopsAtTen) {
    // The rank is 40000 less the population: 39990 gives exactly 10, while 45000 would give -5000
    // and is held at 10.
    for (int population : {39990, 45000}) {
        store->SetInt("population", population);
        Launch();
        h->ShowLeaderboard(false);
        world->Step();
        EXPECT_EQ(h->populationRank(), 10) << population;
        EXPECT_EQ(Ranks(*h->UI_LeaderboardParentPopulation), Run(4, 6)) << population;
    }
}

TEST_F(HappinessManagerTest, AClaimClimbsFiftyToAHundredFortyNineRanksOverFiveSeconds) {
    // Collects the distinct climbs of the eight claims, to show at the end that they vary.
    std::set<int> climbs;
    for (int claim = 0; claim < 8; ++claim) {
        const int before = GP::GetRank();
        Add(h->satisfactionRequirement());
        StepSeconds(1.1f);
        h->Claim();
        StepSeconds(0.35f + 1.0f + 1.0f + 0.5f);  // closing, opening, pause, grow
        // The new rank is stored as soon as the climb starts, while the label still has to count
        // towards it.
        const int after = GP::GetRank();
        climbs.insert(before - after);
        ASSERT_GE(before - after, 50);
        ASSERT_LE(before - after, 149);
        EXPECT_TRUE(h->climbing());
        // Halfway through, the label must lie strictly between the two ranks, which shows that it
        // counts rather than jumps.
        StepSeconds(2.5f);
        const int halfway = std::stoi(h->UI_YourPanel->rank->text);
        EXPECT_LT(halfway, before);
        EXPECT_GT(halfway, after);
        // Together with the 2.5 seconds above this makes 5.1, just past the end of the climb.
        StepSeconds(2.6f);
        EXPECT_FALSE(h->climbing());
        EXPECT_EQ(h->UI_YourPanel->rank->text, std::to_string(after));
        // The six rows right above the player are the six ranks above the new one.
        std::vector<int> shown;
        for (int i = 0; i < h->UI_LeaderboardParent->childCount(); ++i) {
            GameObject& row = h->UI_LeaderboardParent->child(i);
            // After a climb the list can also hold inactive rows, so only active ones are compared
            // here.
            if (row.activeSelf())
                shown.push_back(std::stoi(row.GetComponent<LeaderboardPanelInfo>()->rank->text));
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, Run(after - 6, 6));
        // Closed and given time to shut, so the next claim opens it afresh.
        h->CloseLeaderboard();
        StepSeconds(0.35f);
        EXPECT_FALSE(Leaderboard().activeSelf());
    }
    // Eight draws from a hundred values are all but certain to differ somewhere.
    EXPECT_GT(climbs.size(), 1u);  // drawn, not fixed
}

TEST_F(HappinessManagerTest, RanksNeverFallBelowOne) {
    // From 30 even the smallest climb of 50 would end at -20. A stored 0 or -5 is out of range
    // from the start and must come out as 1 too.
    for (int stored : {30, 1, 0, -5}) {
        store->DeleteAll();
        store->SetInt("rank", stored);
        Launch();
        Add(50);
        StepSeconds(1.1f);
        ClaimAndClimb();
        EXPECT_EQ(GP::GetRank(), 1) << stored;
        EXPECT_EQ(h->UI_YourPanel->rank->text, "1") << stored;
        for (int rank : Ranks(*h->UI_LeaderboardParent))
            EXPECT_GE(rank, 1) << stored;
    }
    // At 4 only three rivals are above.
    store->SetInt("rank", 4);
    Launch();
    h->ShowLeaderboard(false);
    world->Step();
    // Ranks 1, 2 and 3 are all there is above 4, so the list is shorter than six.
    EXPECT_EQ(Ranks(*h->UI_LeaderboardParent), Run(1, 3));
}

// A purchase spot's first acquisition adds its happiness; the restore of a bought spot does not.
class SpotHappinessTest : public test::SpotScene {
  protected:
    // Can be called twice in a test. The scene is built anew with one line spot priced at 40, and
    // the pointer is replaced along with it.
    void LaunchWithHappiness() {
        Launch({{.type = LockerType::Que, .scenePrice = 40}});
        GameObject& o = world->CreateObject("Happiness");
        happiness = &o.AddComponent<HappinessManager>();
        happiness->starting_Satisfaction = 50;
    }
    HappinessManager* happiness = nullptr;
};

TEST_F(SpotHappinessTest, OnlyTheFirstAcquisitionCounts) {
    LaunchWithHappiness();
    Step();
    // Pays the full price at once, which acquires the spot and brings 5 satisfaction and 50
    // population.
    spot(0).RemoveRequired(40);
    EXPECT_EQ(GP::GetSatisfaction(), 5);
    EXPECT_EQ(GP::GetPopulation(), 50);

    // The second launch finds the spot already bought. Were the restore counted as a purchase, the
    // totals would read 10 and 100.
    LaunchWithHappiness();
    Step(3);
    EXPECT_TRUE(spot(0).buildingAquired);
    EXPECT_EQ(GP::GetSatisfaction(), 5);
    EXPECT_EQ(GP::GetPopulation(), 50);
}

// The progress HUD over the minimal scene with the advertisement manager and a ready SDK: the
// panels' advertisement buttons pay through the shop buttons' reward path.
class RewardedPanelsTest : public test::SpotScene {
  protected:
    void LaunchWithProgress() {
        Launch({});
        // Uses the default progress numbers, not those of the first fixture, so the expected
        // rewards differ.
        BuildProgressHud(ui->gameObject(), ProgressData{});
        Step();
    }
    void TapAd(GameObject& panel) {
        // A failed assertion here ends only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(panel.FindChild("AdButton")->GetComponent<Button>()->Click());
        StepSeconds(16.0f);  // the simulated advertisement's countdown
    }
};

TEST_F(RewardedPanelsTest, EachPanelsAdvertisementGivesItsReward) {
    LaunchWithProgress();
    HappinessManager& h = *HappinessManager::instance;
    h.AddHappiness({h.satisfactionRequirement(), 0}, false);
    StepSeconds(1.1f);
    const int coins = GP::GetGameCoins();
    TapAd(*h.UI_LevelUP_Panel);
    // Three times the first bonus of 500, at a divisor of 20, makes 75 coins.
    EXPECT_EQ(GP::GetGameCoins() - coins, 3 * 500 / 20);
    EXPECT_FALSE(h.UI_LevelUP_Panel->activeSelf());
    EXPECT_TRUE(h.UI_HappinessLeaderboard->activeSelf());

    // Read after the level-up took its share, so the difference is the leaderboard's reward alone.
    const int satisfaction = GP::GetSatisfaction();
    TapAd(*h.UI_HappinessLeaderboard);
    EXPECT_EQ(GP::GetSatisfaction(), satisfaction + 5);

    PlayerLevelManager& level = *PlayerLevelManager::instance;
    // Called directly, so the panel opens without earning the level in play.
    level.LevelUp();
    StepSeconds(0.6f);
    // Read after the level-up itself, so the 2 counted below come from the advertisement alone.
    const int capacity = GP::GetPlayerCapLevel();
    TapAd(*level.panel_LevelUp);
    EXPECT_EQ(GP::GetPlayerCapLevel(), capacity + 2);
    EXPECT_FALSE(level.panel_LevelUp->activeSelf());
}

}  // namespace
}  // namespace sy
