#include "platform/clock/DateText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock/Clock.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

using namespace std::chrono;

// Runs with a chosen local time zone, given as a POSIX rule so that no zone files are needed.
class LocalZone {
  public:
    explicit LocalZone(const char* rule) {
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~LocalZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(DateText, WritesLocalDateThenTimeOfDayToTheSecond) {
    {
        LocalZone utc("UTC0");
        EXPECT_EQ(DateText::Format(system_clock::from_time_t(0)), "1970-01-01 00:00:00");
    }
    LocalZone berlin(kBerlin);
    EXPECT_EQ(DateText::Format(system_clock::from_time_t(0) + milliseconds(999)),
              "1970-01-01 01:00:00");
    EXPECT_TRUE(test::HasShape(DateText::Format(system_clock::now()), "dddd-dd-dd dd:dd:dd"));
}

TEST(DateText, ARoundTripDropsTheFractionOfASecond) {
    LocalZone berlin(kBerlin);
    DateTime base = system_clock::from_time_t(1'780'000'000);  // a summer afternoon in 2026
    for (nanoseconds fraction : std::vector<nanoseconds>{
             nanoseconds(0), nanoseconds(1), milliseconds(500), nanoseconds(999'999'999)}) {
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
    LocalZone berlin(kBerlin);
    // 2026-10-25: 03:00 summer time becomes 02:00 winter time, so 02:00-02:59 happens twice.
    DateTime night = system_clock::from_time_t(1'792'880'000);  // 2026-10-25 00:13:20 local
    int twice = 0;
    for (DateTime m = night; m < night + hours(4); m += minutes(7)) {
        std::string text = DateText::Format(m);
        SCOPED_TRACE(text);
        std::optional<DateTime> back = DateText::Parse(text, m + seconds(1));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, floor<seconds>(m));
        std::optional<DateTime> noHint = DateText::Parse(text);
        ASSERT_TRUE(noHint);
        if (*noHint != *back) {
            ++twice;
            EXPECT_EQ(*back - *noHint, hours(1)) << "without a hint the earlier one is read";
        }
    }
    EXPECT_GT(twice, 0);
    EXPECT_FALSE(DateText::Parse("2026-03-29 02:30:00")) << "a skipped spring hour never was";
}

TEST(DateText, TextsNotInTheFormDoNotParse) {
    LocalZone utc("UTC0");
    EXPECT_TRUE(DateText::Parse("2024-02-29 23:59:59")) << "leap day";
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
    world.AddSystem<ClockSystem>(std::make_unique<SimulatedClock>(start));
    EXPECT_EQ(DateText::ReadOrNow("yesterday"), start);
    EXPECT_EQ(DateText::ReadOrNow("yesterday"), start);
    EXPECT_EQ(log.Count("\"yesterday\""), 1) << log.All();
    EXPECT_EQ(DateText::ReadOrNow(DateText::Format(start - seconds(90))), start - seconds(90));
}

}  // namespace
}  // namespace sy
