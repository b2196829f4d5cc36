/*
 * Follows the new player's guide through the default level: which goal is current, where its
 * marker, floor arrow and hint panel are, and which goals are stored as done. One test places the
 * avatar by hand and checks geometry; the other lets an Autopilot play until enough goals are
 * complete. Progress passes between launches through the shared store, while completedThisRun()
 * starts empty with each LevelPlay.
 */
#include <gtest/gtest.h>

#include "level/LevelParser.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/LevelPlay.h"
#include "ui/Guidance.h"

namespace sy {
namespace {

using Goals = std::vector<GuideGoal>;

class GuidanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto parsed = ParseLevelFile(test::DefaultLevelPath());
        ASSERT_TRUE(parsed.level) << parsed.error;
        level = std::move(*parsed.level);
    }
    // Lets the bot play until `count` goals are done in this run (or time is up).
    static void PlayUntilDone(test::LevelPlay& play, size_t count, double seconds) {
        // The bot acts before each frame. Running out of time raises no failure here, so callers
        // must check the completed goals themselves.
        Autopilot bot(*play.world);
        play.RunUntil([&] { return Guidance::Instance->completedThisRun().size() >= count; },
                      seconds, [&] { bot.BeforeFrame(); });
    }

    LevelData level;
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
};

TEST_F(GuidanceTest, ANewPlayerIsPointedAtTheFirstSpotWithTheArrowBetweenThem) {
    test::LevelPlay play(level, store);
    play.world->StepFrames(2);
    Guidance& guide = *Guidance::Instance;
    EXPECT_EQ(guide.current(), GuideGoal::FirstSpot);
    std::optional<glm::vec3> goal = guide.GoalPosition();
    ASSERT_TRUE(goal);
    glm::vec3 spot = play.Find("Spot_burgerSpot").transform().position();
    EXPECT_LT(glm::distance(*goal, spot), 0.01f);
    EXPECT_TRUE(guide.hintPanel->activeInHierarchy());
    EXPECT_TRUE(guide.marker->activeInHierarchy());
    // The marker floats over the goal.
    glm::vec3 marker = guide.marker->transform().position();
    EXPECT_LT(glm::length(glm::vec2(marker.x - spot.x, marker.z - spot.z)), 0.01f);
    EXPECT_GT(marker.y, spot.y + 2.0f);
    // Far from the goal, the floor arrow lies on the way there.
    play.player().transform().setPosition(spot + glm::vec3(6.0f, 0.0f, 0.0f));
    // The avatar now stands 6 units from the spot along +x, so the way to the goal is purely -x.
    // One step lets the guide place the arrow for the new position.
    play.world->Step();
    ASSERT_TRUE(guide.floorArrow->activeInHierarchy());
    glm::vec3 arrow = guide.floorArrow->transform().position();
    glm::vec3 avatar = play.player().transform().position();
    // Distance is measured on the floor plane, leaving the heights of the arrow and the avatar out
    // of it.
    EXPECT_NEAR(glm::distance(glm::vec2(arrow.x, arrow.z), glm::vec2(avatar.x, avatar.z)),
                Guidance::kArrowDistance, 0.01f);
    EXPECT_LT(arrow.x, avatar.x);  // towards the spot, which is to the avatar's -x
    // The arrow's +Z points at the goal.
    glm::vec3 forward = guide.floorArrow->transform().rotation() * glm::vec3(0, 0, 1);
    // For a unit vector, x below -0.99 means the arrow is within about 8 degrees of -x.
    EXPECT_LT(forward.x, -0.99f);
}

TEST_F(GuidanceTest, GoalsComeInOrderEachOnceAndDoneOnesStayDoneAfterARelaunch) {
    {
        // The inner scope destroys this play before the next one is built on the same store, as a
        // real relaunch would.
        test::LevelPlay play(level, store);
        play.Tap();
        PlayUntilDone(play, 2, 120);
        EXPECT_EQ(Guidance::Instance->completedThisRun(),
                  (Goals{GuideGoal::FirstSpot, GuideGoal::Station}));
        EXPECT_EQ(Guidance::Instance->current(), GuideGoal::Counter);
    }
    test::LevelPlay play(level, store);
    play.world->Step();
    // Counter is already current after a single step, so the guide resumed from the store instead
    // of replaying the first two goals.
    EXPECT_EQ(Guidance::Instance->current(), GuideGoal::Counter);
    EXPECT_EQ(PlayerPrefs::GetInt(Guidance::KeyOf(GuideGoal::FirstSpot)), 1);
    play.Tap();
    // The count covers this run alone: 3 means the remaining goals, not the third of all five.
    PlayUntilDone(play, 3, 300);
    EXPECT_EQ(Guidance::Instance->completedThisRun(),
              (Goals{GuideGoal::Counter, GuideGoal::MoneySpot, GuideGoal::NextSpot}));
    EXPECT_EQ(Guidance::Instance->current(), GuideGoal::Done);
    // Two more frames give the guide time to put its hint, arrow and marker away after the last
    // goal.
    play.world->StepFrames(2);
    EXPECT_FALSE(Guidance::Instance->hintPanel->activeSelf());
    EXPECT_FALSE(Guidance::Instance->floorArrow->activeSelf());
    EXPECT_FALSE(Guidance::Instance->marker->activeSelf());
}

}  // namespace
}  // namespace sy
