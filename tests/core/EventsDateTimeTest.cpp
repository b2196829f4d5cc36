/*
 * Checks how EventsDateTime turns a simulated clock and stored dates into time since the first
 * launch and into play time. Play time is banked: a read adds the whole seconds since the stored
 * login date to the stored total and moves that date up to now. Focus loss and quitting bank as
 * well, while time in the background or between runs is left out. Each Launch builds a world on a
 * store held outside it, so a second launch finds what the first one saved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/EventsDateTime.h"
#include "core/GamePreferences.h"
#include "core/GameTestSupport.h"
#include "platform/clock/LocalZone.h"

namespace sy {
namespace {

using GP = GamePreferences;
using std::chrono::hours;
using std::chrono::seconds;

// Reads the play clock several times every frame, as busy callers do.
struct PlayTimeReader : Component {
    int readsPerFrame = 3;
    void Update() override {
        for (int i = 0; i < readsPerFrame; ++i)
            EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds);
    }
};

// One launch of the game on a store that outlives it.
struct Launch {
    // The clock and the store have to be in place before the component is added and the first
    // frame runs, because the component works from both.
    explicit Launch(std::shared_ptr<MemoryPrefs> store, DateTime start = test::TestStart())
        : clock(test::InstallClock(world, start)) {
        test::UseStore(world, std::move(store));
        GameObject& o = world.CreateObject("Clock");
        clock_ = &o.AddComponent<EventsDateTime>();
        o.AddComponent<PlayTimeReader>();
        world.Step();
    }
    EventsDateTime& events() { return *clock_; }

    // Must be declared before clock: members are initialised in declaration order, and the clock
    // is installed into this world.
    World world;
    SimulatedClock& clock;

  private:
    EventsDateTime* clock_ = nullptr;
};

class EventsDateTimeTest : public ::testing::Test {
  protected:
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
    test::LogCapture log;
};

TEST_F(EventsDateTimeTest, FirstLaunchMomentIsStoredOnceForever) {
    {
        Launch first(store);
        EXPECT_EQ(GP::GetFirstTimeEntry(), 1);
        EXPECT_EQ(GP::GetFirstLoginDate(), test::TestStart());
    }
    // Thirty hours on, one whole day has passed, and the stored first date has not moved with the
    // new start.
    Launch later(store, test::TestStart() + hours(30));
    EXPECT_EQ(GP::GetFirstLoginDate(), test::TestStart());
    EXPECT_EQ(later.events().GetTimeSinceStart(DateTimeFormat::Days), 1);
    EXPECT_EQ(later.events().GetTimeSinceStart(DateTimeFormat::Hours), 30);
}

TEST_F(EventsDateTimeTest, TimeSinceStartCountsWholeUnits) {
    Launch run(store);
    struct Case {
        seconds since;
        DateTimeFormat unit;
        int expected;
    };
    // Units are cut off, not rounded: 172799 s is one second short of two days and gives 1, and
    // six days give 0 weeks. The last row casts a plain number to a unit and expects 0.
    const Case cases[] = {
        {seconds(86399), DateTimeFormat::Days, 0},
        {seconds(86400), DateTimeFormat::Days, 1},
        {seconds(172799), DateTimeFormat::Days, 1},
        {seconds(172800), DateTimeFormat::Days, 2},
        {seconds(3599), DateTimeFormat::Hours, 0},
        {seconds(7200), DateTimeFormat::Hours, 2},
        {seconds(119), DateTimeFormat::Minutes, 1},
        {seconds(121), DateTimeFormat::Seconds, 121},
        {seconds(6 * 86400), DateTimeFormat::Weeks, 0},
        {seconds(14 * 86400), DateTimeFormat::Weeks, 2},
        {seconds(500), static_cast<DateTimeFormat>(9), 0},
    };
    for (const Case& c : cases) {
        // Moves the stored date back instead of the clock forward, which keeps the cases
        // independent. The store drops fractions of a second, so the elapsed time may grow by less
        // than a second and the whole count stays the same.
        GP::SetFirstLoginDate(run.clock.Now() - c.since);
        EXPECT_EQ(run.events().GetTimeSinceStart(c.unit), c.expected)
            << c.since.count() << " s in " << NameOf(c.unit);
    }
    GP::SetFirstLoginDate(run.clock.Now() + hours(5));  // the clock was set back
    EXPECT_EQ(run.events().GetTimeSinceStart(DateTimeFormat::Seconds), 0);
}

TEST_F(EventsDateTimeTest, PlayTimeCountsEachSecondOnceHoweverOftenItIsRead) {
    Launch run(store);
    // No time passes between these reads, so rounding each one up would show as a total above 0.
    for (int i = 0; i < 1000; ++i)
        run.events().GetGameplayTime(DateTimeFormat::Seconds);
    EXPECT_EQ(GP::GetPlayTimeSeconds(), 0);
    run.world.StepSeconds(10.0);
    EXPECT_NEAR(GP::GetPlayTimeSeconds(), 10, 1);
    run.world.StepSeconds(50.0);
    EXPECT_NEAR(run.events().GetGameplayTime(DateTimeFormat::Seconds), 60, 1);
    EXPECT_EQ(run.events().GetGameplayTime(DateTimeFormat::Minutes), GP::GetPlayTimeSeconds() / 60);
}

// The stored login moment is local date text; where the clocks go back it is read back as
// written, so play time keeps to the clock through the repeated hour in every zone.
TEST_F(EventsDateTimeTest, PlayTimeKeepsToTheClockWhenDaylightSavingTimeEnds) {
    for (const test::ZoneChange& zone : test::AutumnChanges()) {
        LocalZone local(zone.rule);
        // From an hour and a half before the change, before the repeated hour begins.
        Launch run(std::make_shared<MemoryPrefs>(), zone.change - std::chrono::minutes(90));
        // Three hours in steps of ten seconds are 1080 reads, from ninety minutes before the
        // change to ninety after it. An hour counted twice or lost would put the total 3600 s off.
        const int played = 3 * 3600;
        for (int t = 0; t < played; t += 10) {
            run.clock.Advance(10.0);
            run.events().GetGameplayTime(DateTimeFormat::Seconds);
        }
        EXPECT_NEAR(GP::GetPlayTimeSeconds(), played, 1) << zone.rule;
        EXPECT_EQ(run.events().GetTimeSinceStart(DateTimeFormat::Hours), 3) << zone.rule;
    }
}

TEST_F(EventsDateTimeTest, PlayTimeAnswersInWholeUnits) {
    Launch run(store);
    struct Case {
        int stored;
        DateTimeFormat unit;
        int expected;
    };
    const Case cases[] = {
        {179, DateTimeFormat::Minutes, 2},        {180, DateTimeFormat::Minutes, 3},
        {3599, DateTimeFormat::Hours, 0},         {3600, DateTimeFormat::Hours, 1},
        {86399, DateTimeFormat::Days, 0},         {172800, DateTimeFormat::Days, 2},
        {6 * 86400, DateTimeFormat::Weeks, 0},    {7 * 86400, DateTimeFormat::Weeks, 1},
        {42, static_cast<DateTimeFormat>(-1), 0},
    };
    for (const Case& c : cases) {
        // Each case stores its own total and reads it back with the clock standing still, so
        // nothing is added in between.
        GP::SetPlayTimeSeconds(c.stored);
        EXPECT_EQ(run.events().GetGameplayTime(c.unit), c.expected)
            << c.stored << " s in " << NameOf(c.unit);
    }
}

TEST_F(EventsDateTimeTest, NoPlayTimeIsCountedOutOfFocus) {
    Launch run(store);
    run.world.StepSeconds(5.0);
    const int before = GP::GetPlayTimeSeconds();
    EXPECT_NEAR(before, 5, 1);

    run.world.SetApplicationFocus(false);
    EXPECT_FALSE(run.events().inFocus());
    run.world.StepSeconds(30.0);  // frames keep running and the clock is read every frame
    // Together with the frames above, 3630 s pass in the background, none of which may be banked.
    run.clock.Advance(3600.0);
    run.world.Quit();  // quitting from the background counts nothing either
    EXPECT_EQ(GP::GetPlayTimeSeconds(), before);

    run.world.SetApplicationFocus(true);
    // A repeated focus event must neither bank the time away nor disturb the count that has just
    // resumed.
    run.world.SetApplicationFocus(true);
    run.world.StepSeconds(4.0);
    EXPECT_NEAR(GP::GetPlayTimeSeconds(), before + 4, 1);
}

TEST_F(EventsDateTimeTest, FocusLossBanksTheRunningSeconds) {
    Launch run(store);
    GP::SetPlayTimeSeconds(100);
    // Pretends the running stretch began seven seconds ago; losing focus adds them to the 100 and
    // moves the login date to now, so they cannot be banked twice.
    GP::SetLoginDate(run.clock.Now() - seconds(7));
    run.world.SetApplicationFocus(false);
    EXPECT_EQ(GP::GetPlayTimeSeconds(), 107);
    EXPECT_EQ(GP::GetLoginDate(), std::chrono::floor<seconds>(run.clock.Now()));
}

TEST_F(EventsDateTimeTest, QuitBanksAndTimeBetweenRunsNeverCounts) {
    {
        Launch first(store);
        first.world.StepSeconds(5.0);
        first.clock.Advance(2.5);  // between the last frame and the quit
        first.world.Quit();
        // 5 s of frames and 2.5 s without one make 7.5 s, of which whole seconds are kept.
        EXPECT_NEAR(GP::GetPlayTimeSeconds(), 7, 1);
    }
    const int banked = store->GetInt("playTimeSeconds", 0);
    Launch second(store, test::TestStart() + hours(3));
    second.world.StepSeconds(2.0);
    EXPECT_NEAR(GP::GetPlayTimeSeconds(), banked + 2, 1);
}

// The login moment is kept with its text; a login date written to the store by anything else is
// the one banked from.
TEST_F(EventsDateTimeTest, AChangedStoredLoginDateIsSeen) {
    Launch run(store);
    run.world.StepSeconds(5.0);
    const int before = GP::GetPlayTimeSeconds();
    // Written past GamePreferences, so a remembered moment that was not compared with its text
    // would miss the change.
    store->SetString("loginDate", DateText::Format(run.clock.Now() - seconds(100)));
    EXPECT_EQ(run.events().GetGameplayTime(DateTimeFormat::Seconds), before + 100);
    EXPECT_EQ(GP::GetLoginDate(), std::chrono::floor<seconds>(run.clock.Now()));
}

TEST_F(EventsDateTimeTest, ClockSetBackCountsNothing) {
    Launch run(store);
    GP::SetPlayTimeSeconds(50);
    // A login date ahead of the clock counts as nothing and has to be replaced by now; otherwise
    // the three seconds stepped below would not be counted.
    GP::SetLoginDate(run.clock.Now() + hours(2));
    EXPECT_EQ(run.events().GetGameplayTime(DateTimeFormat::Seconds), 50);
    run.world.StepSeconds(3.0);
    EXPECT_NEAR(GP::GetPlayTimeSeconds(), 53, 1);
}

TEST_F(EventsDateTimeTest, UnreadableStoredDatesAreReplacedWithAWarning) {
    // The marker makes this store look used, so the dates are not simply written as on a first
    // launch.
    store->SetInt("firstTimeEntry", 1);
    store->SetString("firstLoginDate", "31/31/2024 25:61");
    store->SetString("loginDate", "");
    store->SetInt("playTimeSeconds", 40);
    Launch run(store);
    EXPECT_TRUE(log.AnyProblemMentions("first-launch"));
    EXPECT_EQ(GP::GetFirstLoginDate(), test::TestStart());
    EXPECT_EQ(run.events().GetTimeSinceStart(DateTimeFormat::Seconds), 0);
    run.world.StepSeconds(3.0);
    // The 40 s saved earlier survive the unreadable login date.
    EXPECT_NEAR(GP::GetPlayTimeSeconds(), 43, 1);
}

}  // namespace
}  // namespace sy
