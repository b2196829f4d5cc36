/*
 * Checks what the analytics component sends and when, by running a minimal scene on a simulated
 * clock and reading the captured log and the SDK counters. Launch is one run of the game, while
 * the fixture keeps the preference store outside it, so a second Launch on the same store acts as
 * a restart. Several tests seed the play time just below a three-minute boundary, so that a few
 * simulated seconds cross it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/Analytics.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "core/MinimalScene.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Mernix.h"

namespace sy {
namespace {

using GP = GamePreferences;
using std::chrono::hours;

constexpr const char* kTimeStep = "W0:TimeStep:Minutes_Total_Money:";

// One launch of the game in the minimal scene, on a store that outlives it.
struct Launch {
    // The clock and the store are in place before the scene loads, so its components find both
    // from their first frame on.
    explicit Launch(std::shared_ptr<MemoryPrefs> store, DateTime start = test::TestStart())
        : clock(test::InstallClock(world, start)) {
        test::UseStore(world, std::move(store));
        world.RegisterScene("Main", BuildMinimalScene);
        world.LoadScene("Main");
        world.Step();
    }
    Analytics& analytics() { return *Analytics::instance; }

    // Must stay declared before clock: members are initialised in declaration order, and the
    // clock's initialiser uses the world.
    World world;
    SimulatedClock& clock;
};

class AnalyticsTest : public ::testing::Test {
  protected:
    std::vector<test::SentEvent> TimeSteps() const {
        std::vector<test::SentEvent> out;
        // A backward search starting at position 0 can match only there, which makes this a prefix
        // test.
        for (const auto& e : log.DesignEvents())
            if (e.name.rfind(kTimeStep, 0) == 0) out.push_back(e);
        return out;
    }

    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    test::LogCapture log;
};

TEST_F(AnalyticsTest, EventsAreLoggedAndSentWithOrWithoutANumber) {
    Launch run(store);
    // The SDK object is shared by the whole process and its counter may carry over from other
    // tests, so only the difference is checked.
    const int before = Mernix::Instance().designEventCount();
    run.analytics().TrackEvent("W0:Usage:trash:used");
    run.analytics().TrackEvent("W0:IS:firstwatched", 12.5f);
    run.analytics().TrackEvent("W1:Waiter:0first_hired", 600.0f);

    // One log line each, the SDK's.
    auto linesWith = [&](std::string_view part) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_EQ(linesWith("W0:Usage:trash:used"), 1);
    EXPECT_EQ(linesWith("W0:IS:firstwatched"), 1);
    EXPECT_TRUE(log.Has("design event W0:IS:firstwatched 12.5"));
    EXPECT_TRUE(log.Has("design event W1:Waiter:0first_hired 600"));
    EXPECT_EQ(Mernix::Instance().designEventCount(), before + 3);
    std::vector<test::SentEvent> sent = log.DesignEvents();
    // The capture began before the launch, so a size of 3 also shows that starting up sent no
    // design event.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, "W0:Usage:trash:used");
    EXPECT_EQ(sent[0].value, 0.0f);  // no number: the value 0
    EXPECT_EQ(sent[1].value, 12.5f);
    EXPECT_EQ(sent[2].value, 600.0f);
}

TEST_F(AnalyticsTest, DevelopmentModeSendsNothingButTheMarkerStillAdvances) {
    // 175 s plus the 10 s stepped below passes 180 s, so the time step for minute 3 falls due in
    // development mode.
    store->SetInt("playTimeSeconds", 175);
    Launch run(store);
    run.analytics().developmentMode = true;
    const int before = Mernix::Instance().designEventCount();
    // Drops whatever the launch logged before developmentMode was set.
    log.Clear();
    run.analytics().TrackEvent("W0:Usage:trash:used");
    run.analytics().TrackEvent("W0:IS:firstwatched", 3.0f);
    run.world.StepSeconds(10.0);

    EXPECT_EQ(GP::GetTrackTimer(), 3);
    EXPECT_EQ(Mernix::Instance().designEventCount(), before);
    EXPECT_TRUE(log.DesignEvents().empty());
    EXPECT_FALSE(log.Has("W0:Usage:trash:used"));
    EXPECT_FALSE(log.Has("design event W0:IS:firstwatched 3"));
}

TEST_F(AnalyticsTest, TimeStepIsSentOncePerThreeMinutesAcrossRestarts) {
    // 170 s plus 20 s ends near 190 s, past minute 3 and well short of minute 6, so exactly one
    // event is due.
    store->SetInt("playTimeSeconds", 170);
    {
        Launch first(store);
        first.world.StepSeconds(20.0);
        std::vector<test::SentEvent> steps = TimeSteps();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].name, "W0:TimeStep:Minutes_Total_Money:3");
        EXPECT_EQ(steps[0].value, 600.0f);  // 30 coins earned, shown x 20
        EXPECT_TRUE(log.Has("design event W0:TimeStep:Minutes_Total_Money:3 600"));
        EXPECT_EQ(GP::GetTrackTimer(), 3);
        first.world.Quit();
    }
    // TimeSteps reads the whole capture, so the first run's event has to go before the second run
    // is counted.
    log.Clear();
    {
        Launch second(store, test::TestStart() + hours(1));  // still within minute 3
        // Around 190 s plus 20 s is still minute 3; the hour between the launches must not count
        // as play time.
        second.world.StepSeconds(20.0);
        EXPECT_TRUE(TimeSteps().empty());

        // 355 s plus 10 s passes 360 s, which is minute 6, and 1000 coins shown x 20 give the
        // expected 20000.
        GP::SetPlayTimeSeconds(355);
        GP::SetAnalyticsCoins(1000);
        second.world.StepSeconds(10.0);
        std::vector<test::SentEvent> steps = TimeSteps();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].name, "W0:TimeStep:Minutes_Total_Money:6");
        EXPECT_EQ(steps[0].value, 20000.0f);
    }
}

TEST_F(AnalyticsTest, SceneReloadDuringMinuteThreeSendsNoSecondTimeStep) {
    // 178 s plus 5 s crosses the boundary, and the 5 s after the reload stay within minute 3.
    store->SetInt("playTimeSeconds", 178);
    Launch run(store);
    run.world.StepSeconds(5.0);
    ASSERT_EQ(TimeSteps().size(), 1u);
    run.world.LoadScene("Main");
    run.world.StepSeconds(5.0);
    EXPECT_EQ(TimeSteps().size(), 1u);
}

TEST_F(AnalyticsTest, NoTimeStepBeforeTheThirdMinute) {
    Launch run(store);
    run.world.StepSeconds(5.0);
    // 150 s plus 5 s ends inside minute 2, so the marker keeps its initial 0.
    GP::SetPlayTimeSeconds(150);
    run.world.StepSeconds(5.0);
    EXPECT_TRUE(TimeSteps().empty());
    EXPECT_EQ(GP::GetTrackTimer(), 0);
}

TEST_F(AnalyticsTest, ProgressionEventsGoToTheAnalyticsSdk) {
    Launch run(store);
    EXPECT_TRUE(AnalyticsSdk::Instance().initialized());
    const int before = AnalyticsSdk::Instance().progressionEventCount();
    run.analytics().GameStartLevel(2);
    run.analytics().GameEndLevel(2, 50);
    // A retry reaches the SDK as a failure of that level, not as a new start.
    run.analytics().GameRetryLevel(3);
    EXPECT_EQ(AnalyticsSdk::Instance().progressionEventCount(), before + 3);
    EXPECT_TRUE(log.Has("progression start Level2"));
    EXPECT_TRUE(log.Has("progression complete Level2 50"));
    EXPECT_TRUE(log.Has("progression fail Level3"));
}

}  // namespace
}  // namespace sy
