/*
 * Checks that moments are written as local date texts and read back to the same second, including
 * through the hour that repeats when clocks go back. LocalZone changes the time zone of the whole
 * process until it is destroyed, so it must stay alive across both the writing and the reading.
 * Reading takes an optional hint, a moment near which the text is read, to settle which of two
 * equal local times was meant.
 */
#include "platform/clock/DateText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock/Clock.h"
#include "platform/clock/LocalZone.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

using namespace std::chrono;


TEST(DateText, WritesLocalDateThenTimeOfDayToTheSecond) {
    {
        LocalZone utc("UTC0");
        EXPECT_EQ(DateText::Format(system_clock::from_time_t(0)), "1970-01-01 00:00:00");
    }
    LocalZone berlin(test::kBerlin);
    // Berlin is an hour ahead of UTC in winter, and the 999 milliseconds are dropped, not rounded
    // up.
    EXPECT_EQ(DateText::Format(system_clock::from_time_t(0) + milliseconds(999)),
              "1970-01-01 01:00:00");
    EXPECT_TRUE(test::HasShape(DateText::Format(system_clock::now()), "dddd-dd-dd dd:dd:dd"));
}

TEST(DateText, ARoundTripDropsTheFractionOfASecond) {
    LocalZone berlin(test::kBerlin);
    DateTime base = system_clock::from_time_t(1'780'000'000);  // a summer afternoon in 2026
    for (nanoseconds fraction : std::vector<nanoseconds>{
             nanoseconds(0), nanoseconds(1), milliseconds(500), nanoseconds(999'999'999)}) {
        // The second moment, 150 days earlier, falls in late December, so both summer and winter
        // offsets are covered.
        for (DateTime moment :
             std::vector<DateTime>{base + fraction, base - hours(24 * 150) + fraction}) {
            SCOPED_TRACE(DateText::Format(moment));
            std::optional<DateTime> back = DateText::Parse(DateText::Format(moment));
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, floor<seconds>(moment));
        }
    }
}

TEST(DateText, TheRepeatedAutumnHourReadsBackAsTheMomentWritten) {
    // Every zone's repeated hour, read back a second and two thirds of the shift after it was
    // written (the latter is where the nearest occurrence would be the wrong one).
    for (const test::ZoneChange& zone : test::AutumnChanges()) {
        LocalZone local(zone.rule);
        DateTime night = zone.change - hours(2);
        int twice = 0;
        // The uneven step of 433 seconds varies minutes and seconds across the four hours centred
        // on the change.
        for (DateTime m = night; m < night + hours(4); m += minutes(7) + seconds(13)) {
            std::string text = DateText::Format(m);
            SCOPED_TRACE(std::string(zone.rule) + " " + text);
            // With a one-hour shift the second hint is 40 minutes after the moment written. For a
            // text from the first pass, its twin in the second pass is then only 20 minutes away,
            // yet the first must be chosen, since the twin still lies ahead of the hint.
            for (seconds later : {seconds(1), zone.shift * 2 / 3}) {
                std::optional<DateTime> back = DateText::Parse(text, m + later);
                ASSERT_TRUE(back);
                EXPECT_EQ(*back, floor<seconds>(m));
            }
            std::optional<DateTime> noHint = DateText::Parse(text);
            ASSERT_TRUE(noHint);
            if (*noHint != floor<seconds>(m)) {
                ++twice;
                // Only texts from the second pass may differ, and by exactly the shift.
                EXPECT_EQ(floor<seconds>(m) - *noHint, zone.shift) << "without a hint the earlier";
            }
        }
        // Proves that the window really met the repeated hour; otherwise the checks above could
        // pass without testing it.
        EXPECT_GT(twice, 0) << zone.rule;
    }
    LocalZone berlin(test::kBerlin);
    EXPECT_FALSE(DateText::Parse("2026-03-29 02:30:00")) << "a skipped spring hour never was";
}

TEST(DateText, TextsNotInTheFormDoNotParse) {
    LocalZone utc("UTC0");
    EXPECT_TRUE(DateText::Parse("2024-02-29 23:59:59")) << "leap day";
    // Some texts break the layout and others name impossible times. Relying on mktime alone would
    // not do, as it turns February 30 into March 1.
    for (const char* text : {"", "2024-01-01", "2024-1-01 00:00:00", " 2024-01-01 00:00:00",
                             "2024-01-01 00:00:00 ", "2024-01-01T00:00:00", "2024/01/01 00:00:00",
                             "+024-01-01 00:00:00", "2024-02-30 12:00:00", "2023-02-29 00:00:00",
                             "2024-13-01 00:00:00", "2024-00-10 00:00:00", "2024-01-01 24:00:00",
                             "2024-01-01 23:60:00", "2024-01-01 00:00:60", "2024-01-01 00:00:0x",
                             "01/02/2024 10:00:00", "2024-01-01 00:00:00.5"}) {
        EXPECT_FALSE(DateText::Parse(text)) << '"' << text << '"';
    }
}

TEST(DateText, AnUnreadableTextReadsAsNowAndIsLoggedOnce) {
    test::LogCapture log;
    World world;
    DateTime start = system_clock::from_time_t(1'780'000'000);
    // A simulated clock stands still between frames, so "now" can be compared exactly.
    world.AddSystem<ClockSystem>(std::make_unique<SimulatedClock>(start));
    EXPECT_EQ(DateText::ReadOrNow("yesterday"), start);
    EXPECT_EQ(DateText::ReadOrNow("yesterday"), start);
    EXPECT_EQ(log.Count("\"yesterday\""), 1) << log.All();
    EXPECT_EQ(DateText::ReadOrNow(DateText::Format(start - seconds(90))), start - seconds(90));
}

}  // namespace
}  // namespace sy
