#include "platform/clock/WrittenDates.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/LocalZone.h"

namespace sy {
namespace {

using namespace std::chrono;

// Around each zone's autumn change (both occurrences of the repeated hour included), a text
// written from a moment and read back at any time reads as a full parse reads it: the known
// moment inside its minute, the parse's choice outside it (an hour later, or a clock set back).
TEST(WrittenDates, ReadsBackAsAFullParse) {
    for (const test::ZoneChange& zone : test::AutumnChanges()) {
        LocalZone local(zone.rule);
        WrittenDates dates;
        for (seconds offset = -hours(2); offset <= hours(2); offset += minutes(10)) {
            DateTime moment = zone.change + offset + milliseconds(250);
            std::string text = DateText::Format(moment);
            dates.Wrote(text, moment);
            for (seconds later : std::vector<seconds>{seconds(-1), seconds(0), seconds(1),
                                                      seconds(59), seconds(60), minutes(30),
                                                      hours(1), hours(2)}) {
                DateTime near = moment + later;
                EXPECT_EQ(dates.Parse(text, near), DateText::Parse(text, near))
                    << zone.rule << " " << text << " read " << later.count() << " s on";
            }
        }
        EXPECT_EQ(dates.Parse("not a date", zone.change), std::nullopt);
    }
}

// A text the store now holds in place of the one written is parsed, not taken for the old one.
TEST(WrittenDates, AnotherTextIsParsed) {
    LocalZone local(test::kBerlin);
    WrittenDates dates;
    DateTime moment = floor<seconds>(system_clock::from_time_t(1'780'000'000));
    dates.Wrote(DateText::Format(moment), moment);
    std::string earlier = DateText::Format(moment - minutes(5));
    EXPECT_EQ(dates.Parse(earlier, moment), moment - minutes(5));
}

}  // namespace
}  // namespace sy
